/*
 * Tests codeplug files held as byte vectors: header validation and the order of its checks, the
 * model type string, the trailer CRC and the name a file is saved under. Blank MD390 and UV390
 * templates are the starting data; each test changes a few bytes and checks how the functions read
 * them.
 */
#include "codeplug/codeplug_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "codeplug/codeplug_layout.h"
#include "codeplug/radio_models.h"
#include "session/templates.h"
#include "support/crc32.h"
#include "support/endian.h"

namespace tamberlin {
namespace {

// Overwrites the type-string field with 0xFF, then copies in at most kTypeStringSize bytes of
// type, so a longer type is cut and a shorter one is followed by 0xFF padding.
std::vector<uint8_t> withTypeString(std::vector<uint8_t> bytes, const std::string& type) {
  std::memset(bytes.data() + layout::kTypeString, 0xFF, layout::kTypeStringSize);
  std::memcpy(bytes.data() + layout::kTypeString, type.data(),
              std::min(type.size(), layout::kTypeStringSize));
  return bytes;
}

TEST(Validate, ChecksSizeAndHeaderInOrder) {
  const std::vector<uint8_t> good = buildBlankTemplate(TemplateId::BlankMd390);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    ValidateResult expected;
  };
  // Returns a copy of the good template with one byte changed, so each case breaks exactly one
  // header field.
  auto broken = [&](size_t offset, uint8_t value) {
    std::vector<uint8_t> b = good;
    b[offset] = value;
    return b;
  };
  // Each expected result names the first check that fails: a 1000-byte buffer fails on size before
  // any header field is read, while a zeroed 0x40000 buffer passes because a bare memory image
  // needs no header.
  const std::vector<Case> cases = {
      {"template", good, ValidateResult::Valid},
      {"UV template", buildBlankTemplate(TemplateId::BlankUv390), ValidateResult::Valid},
      {"no data", {}, ValidateResult::NoData},
      {"odd size", std::vector<uint8_t>(1000, 0), ValidateResult::NotACodeplugSize},
      {"bare memory image, no header needed", std::vector<uint8_t>(0x40000, 0), ValidateResult::Valid},
      {"signature", broken(0, 'd'), ValidateResult::NoDfuSeSignature},
      {"format version", broken(layout::kDfuFormatVersion, 2), ValidateResult::FormatVersionNot1},
      {"image size field", broken(layout::kDfuImageSize, 0x26), ValidateResult::ImageSizeNot0x40125},
      {"target count", broken(layout::kDfuTargetCount, 2), ValidateResult::NotOneTarget},
  };
  for (const Case& c : cases) EXPECT_EQ(validateCodeplug(c.bytes), c.expected) << c.what;
}

TEST(TypeString, NamesTheModelByPrefix) {
  const std::vector<uint8_t> blank = buildBlankTemplate(TemplateId::BlankMd390);
  struct Case {
    std::string type;
    int model;
  };
  // Matching is by prefix and ignores case, so "MD390X" and "md390" both name the MD390, while
  // "MD-380" and "TP660" match no model.
  const Case cases[] = {
      {"DR780", kModelMd380},    {"MD390", kModelMd390},    {"md390", kModelMd390},   {"MD390X", kModelMd390},
      {"MD-UV380", kModelUv380}, {"MD-UV390", kModelUv390}, {"MD9600", kModelMd9600}, {"2017", kModelMd2017},
      {"DM-1701", kModelDm1701}, {"TP660", kModelNone},     {"MD-380", kModelNone},   {"", kModelNone},
  };
  for (const Case& c : cases) {
    const std::string read = readTypeString(withTypeString(blank, c.type));
    // The 0xFF padding written by withTypeString is not part of what is read back.
    EXPECT_EQ(read, c.type);
    EXPECT_EQ(modelCodeForTypeString(read), c.model) << c.type;
  }
}

TEST(TypeString, StopsAtTheEndMarkersAndSkipsControlBytes) {
  std::vector<uint8_t> bytes = buildBlankTemplate(TemplateId::BlankMd390);
  const uint8_t raw[16] = {'M', 0x01, 'D', '3', '9', '0', 0x00, 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z'};
  std::memcpy(bytes.data() + layout::kTypeString, raw, sizeof raw);
  // The 0x01 control byte is skipped and the 0x00 ends the string, so the Z bytes after it are
  // ignored.
  EXPECT_EQ(readTypeString(bytes), "MD390");
  std::memset(bytes.data() + layout::kTypeString, 'A', 16);
  bytes[layout::kTypeString + 16] = 'B';  // the variant byte is not part of it
  // All 16 field bytes are read when no end marker appears.
  EXPECT_EQ(readTypeString(bytes), std::string(16, 'A'));
}

TEST(TrailerCrc, IsWrittenOnlyForThe256KibFamily) {
  std::vector<uint8_t> small = buildBlankTemplate(TemplateId::BlankMd390);
  // Flipping bits in the last byte breaks the stored CRC; updateTrailerCrc then writes a fresh
  // one.
  small[small.size() - 1] ^= 0x5A;
  EXPECT_FALSE(trailerCrcIsValid(small));
  updateTrailerCrc(small);
  EXPECT_TRUE(trailerCrcIsValid(small));
  // The last four bytes hold, little-endian, the codeplugCrc32 of every byte before them.
  EXPECT_EQ(readLe32(small, small.size() - 4), codeplugCrc32(std::span(small).first(small.size() - 4)));

  std::vector<uint8_t> uv = buildBlankTemplate(TemplateId::BlankUv390);
  const std::vector<uint8_t> before = uv;
  // For the UV390 template the update leaves every byte as it was.
  updateTrailerCrc(uv);
  EXPECT_EQ(uv, before);
}

TEST(SaveAsFileName, AppendsRdtUnlessTheNameEndsInIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"a.rdt", "a.rdt"},
      {"/home/x/A.RDT", "/home/x/A.RDT"},
      {"plain", "plain.rdt"},
      {"x.rdt.bak", "x.rdt.bak.rdt"},
      {"a.rdt.rdt", "a.rdt.rdt.rdt"},  // the first ".rdt" decides
      {"dir.rdt/file", "dir.rdt/file.rdt"},
  };
  // A name is kept only when its first ".rdt", in any case, ends it; otherwise ".rdt" is appended.
  for (const auto& [chosen, saved] : cases) EXPECT_EQ(saveAsFileName(chosen), saved) << chosen;
}

}  // namespace
}  // namespace tamberlin
