/*
 * Tests CCommon's codeplug slots: placing raw bytes, creating blank codeplugs from model
 * templates, tracking dirty state, saving and loading .rdt files, and the code and message each
 * load failure gives. The Slots fixture holds one CCommon, a ScriptedPrompt that records messages
 * instead of showing them, and a temporary folder for files. File access is swapped through
 * setFileAccess with CodeplugFileAccess hooks. FaultyStream and OwningStream supply an input
 * stream whose seek or read fails, and a write hook fails halfway through to check that saving
 * keeps the old file. Most load tests build their files from a blank codeplug whose type string
 * has been rewritten by withType.
 */
#include "session/ccommon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "codeplug/codeplug_file.h"
#include "codeplug/codeplug_layout.h"
#include "editors/general/general_model.h"
#include "support/codeplug_fixtures.h"
#include "support/crc32.h"
#include "support/endian.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace tamberlin {
namespace {

using test::ScriptedPrompt;
using test::TempDir;

class Slots : public ::testing::Test {
 protected:
  CCommon common{"/opt/tamberlin"};
  ScriptedPrompt prompt;
  TempDir dir;

  std::vector<uint8_t> blank(int model) const { return test::blankCodeplug(common, model); }
  std::string fileWith(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return dir.write(name, bytes);
  }
  // The whole type field is filled with 0xFF first, and the type is copied without a terminator,
  // so a shorter type leaves 0xFF padding after it.
  std::vector<uint8_t> withType(std::vector<uint8_t> bytes, const std::string& type) const {
    std::memset(bytes.data() + layout::kTypeString, 0xFF, layout::kTypeStringSize);
    std::memcpy(bytes.data() + layout::kTypeString, type.data(), type.size());
    return bytes;
  }
};

TEST_F(Slots, PlaceRefusesBadIndexSizeAndFamily) {
  const auto small = blank(kModelMd390);
  const auto uv = blank(kModelUv390);
  struct Case {
    const char* what;
    int slot;
    int model;
    std::vector<uint8_t> bytes;
    int expected;
  };
  // Slots run from 0 to 3, and the buffer size must match the model's family (the 256 KiB models
  // versus the UV models). kModelNone is refused when bytes are given. Compared as an int, the
  // result is -1 when refused and 0 when placed.
  const std::vector<Case> cases = {
      {"slot -1", -1, kModelMd390, small, -1},
      {"slot 4", 4, kModelMd390, small, -1},
      {"odd size", 0, kModelMd390, std::vector<uint8_t>(1000, 0), -1},
      {"UV model in a 256 KiB buffer", 0, kModelUv390, small, -1},
      {"MD390 model in a UV buffer", 0, kModelMd390, uv, -1},
      {"no model for the bytes", 0, kModelNone, small, -1},
      {"MD390", 0, kModelMd390, small, 0},
      {"TP660", 1, kModelTp660, small, 0},
      {"DM1701", 2, kModelDm1701, uv, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(common.place(c.slot, c.model, "f.rdt", c.bytes)), c.expected) << c.what;
}

TEST_F(Slots, PlaceFillsTheSectionTableByFamily) {
  ASSERT_EQ(common.place(0, kModelMd380, "a.rdt", blank(kModelMd380)), PlaceResult::Placed);
  ASSERT_EQ(common.place(1, kModelMd2017, "b.rdt", blank(kModelMd2017)), PlaceResult::Placed);
  // The two families share the offsets checked in the loop below. The small family has no zone
  // extension and no VFOs, so those fields are 0.
  const SectionTable& small = common.slot(0)->sections;
  const SectionTable& uv = common.slot(1)->sections;
  EXPECT_EQ(small.contacts, 0x61A5u);
  EXPECT_EQ(small.contactCount, 1000);
  EXPECT_EQ(small.channels, 0x1F025u);
  EXPECT_EQ(small.channelsPerZone, 16);
  EXPECT_EQ(small.zoneExtension, 0u);
  EXPECT_EQ(small.vfoCount, 0);
  EXPECT_EQ(uv.contacts, 0x70235u);
  EXPECT_EQ(uv.contactCount, 10000);
  EXPECT_EQ(uv.channels, 0x40235u);
  EXPECT_EQ(uv.channelCount, 3000);
  EXPECT_EQ(uv.channelsPerZone, 64);
  EXPECT_EQ(uv.zoneExtension, 0x31225u);
  EXPECT_EQ(uv.vfoCount, 2);
  EXPECT_EQ(uv.vfo, 0x2F125u);
  for (const SectionTable* t : {&small, &uv}) {
    EXPECT_EQ(t->radioInfo, 0x135u);
    EXPECT_EQ(t->textMessages, 0x23A5u);
    EXPECT_EQ(t->emergency, 0x5C95u);
    EXPECT_EQ(t->groupLists, 0xEE45u);
    EXPECT_EQ(t->zones, 0x14C05u);
    EXPECT_EQ(t->scanLists, 0x18A85u);
    EXPECT_EQ(t->dtmf, 0x30225u);
    EXPECT_EQ(t->gps, 0x3EE65u);
  }
  // The last record of every section ends inside the buffer.
  EXPECT_EQ(common.slot(1)->channel(2999).size(), 64u);
  EXPECT_EQ(common.slot(1)->contact(9999).size(), 36u);
  // An index past the family's count (1000 channels in the small family) gives an empty span
  // instead of a record. So does any zone extension in a family whose zoneExtension offset is 0.
  EXPECT_TRUE(common.slot(0)->channel(1000).empty());
  EXPECT_TRUE(common.slot(0)->zoneExtension(0).empty());
}

TEST_F(Slots, PlacingIdenticalContentKeepsTheBufferAndCloseEmptiesIt) {
  auto bytes = blank(kModelMd390);
  ASSERT_EQ(common.place(0, kModelMd390, "a.rdt", bytes), PlaceResult::Placed);
  // The pointer check shows that placing equal bytes keeps the held buffer instead of replacing
  // it.
  const uint8_t* held = common.slot(0)->buffer.data();
  ASSERT_EQ(common.place(0, kModelMd390, "a.rdt", bytes), PlaceResult::Placed);
  EXPECT_EQ(common.slot(0)->buffer.data(), held);

  bytes[0x3000] ^= 1;
  ASSERT_EQ(common.place(0, kModelMd390, "a.rdt", bytes), PlaceResult::Placed);
  EXPECT_EQ(common.slot(0)->buffer, bytes);

  // kModelNone with empty bytes closes the slot, whereas kModelNone with bytes is refused. Closing
  // resets every field and leaves the slot clean.
  ASSERT_EQ(common.place(0, kModelNone, "", {}), PlaceResult::Placed);
  const c_codeplug& closed = *common.slot(0);
  EXPECT_EQ(closed.modelCode, 0);
  EXPECT_TRUE(closed.fileName.empty());
  EXPECT_TRUE(closed.buffer.empty());
  EXPECT_TRUE(closed.snapshot.empty());
  EXPECT_EQ(closed.sections, SectionTable{});
  EXPECT_FALSE(common.isDirty(0));
}

TEST_F(Slots, DirtyFollowsNameAndSnapshot) {
  EXPECT_FALSE(common.isDirty(0));
  // A slot outside the valid range reports not dirty.
  EXPECT_FALSE(common.isDirty(7));
  ASSERT_EQ(common.newCodeplug(0, kModelMd390, prompt), PlaceResult::Placed);
  EXPECT_TRUE(common.isDirty(0)) << "a new codeplug has no file name";
  c_codeplug& s = *common.slot(0);
  s.fileName = "a.rdt";
  // A slot is dirty when it has no file name or when its buffer differs from its snapshot. Naming
  // the new codeplug leaves buffer and snapshot equal, so it reads as clean.
  EXPECT_FALSE(common.isDirty(0));
  s.buffer[0x2300] ^= 0x01;
  EXPECT_TRUE(common.isDirty(0));
  // markClean makes the edited buffer the clean state again.
  common.markClean(0);
  EXPECT_FALSE(common.isDirty(0));
}

TEST_F(Slots, NewCopiesTheModelsTemplate) {
  for (const RadioModel& model : radioModels()) {
    ASSERT_EQ(common.newCodeplug(1, model.code, prompt), PlaceResult::Placed) << model.typeString;
    const c_codeplug& s = *common.slot(1);
    EXPECT_EQ(s.modelCode, model.code);
    EXPECT_TRUE(s.fileName.empty());
    EXPECT_EQ(s.buffer, common.blankTemplate(model.blankTemplate));
  }
  EXPECT_TRUE(prompt.shown.empty());
  const auto before = common.slot(1)->buffer;
  // Code 9 is no model: the call returns a result below Placed, shows exactly one message, and
  // leaves slot 1's previous buffer untouched.
  EXPECT_LT(common.newCodeplug(1, 9, prompt), PlaceResult::Placed);
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Unknown radio type."});
  EXPECT_EQ(common.slot(1)->buffer, before);
}

TEST_F(Slots, NewSaveOpenGivesACleanSlot) {
  for (int model :
       {kModelMd380, kModelMd390, kModelUv380, kModelUv390, kModelMd9600, kModelMd2017, kModelDm1701}) {
    ASSERT_EQ(common.newCodeplug(0, model, prompt), PlaceResult::Placed);
    const std::string path = dir.file("new" + std::to_string(model) + ".rdt");
    // save reports the number of bytes written, which equals the buffer size.
    ASSERT_EQ(common.save(0, path).value, static_cast<int>(common.slot(0)->buffer.size()));
    ASSERT_EQ(common.load(2, path, true, prompt), LoadResult::Loaded) << model;
    // MD380 and UV380 share the MD390 and UV390 templates, whose type strings
    // name those models: the file reopens as them, with the same layout.
    EXPECT_EQ(common.slot(2)->modelCode, model == kModelMd380   ? kModelMd390
                                         : model == kModelUv380 ? kModelUv390
                                                                : model);
    EXPECT_FALSE(common.isDirty(2)) << "loading a saved blank codeplug changed bytes, model " << model;
    EXPECT_EQ(common.slot(2)->buffer, TempDir::read(path));
  }
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Slots, SaveRewritesTheTrailerCrcOnlyFor256Kib) {
  auto small = blank(kModelMd390);
  writeLe32(small, small.size() - 4, 0x12345678);  // wrong CRC: still loads
  ASSERT_EQ(common.load(0, fileWith("wrong-crc.rdt", small), true, prompt), LoadResult::Loaded);
  const std::string saved = dir.file("fixed.rdt");
  // 262709 is 0x40235, the 256 KiB file size. Saving recomputes the trailer, so trailerCrcIsValid
  // holds even though the loaded file's CRC was wrong.
  ASSERT_EQ(common.save(0, saved).value, 262709);
  EXPECT_TRUE(trailerCrcIsValid(TempDir::read(saved)));

  auto uv = blank(kModelUv390);
  // The UV file's last 16 bytes get arbitrary values, and the saved file keeps them, so no CRC is
  // rewritten at the UV size.
  for (size_t i = uv.size() - 16; i < uv.size(); ++i) uv[i] = static_cast<uint8_t>(i * 7);
  ASSERT_EQ(common.load(1, fileWith("uv.rdt", uv), true, prompt), LoadResult::Loaded);
  const std::string uvSaved = dir.file("uv-saved.rdt");
  ASSERT_EQ(common.save(1, uvSaved).value, 852533);
  const auto written = TempDir::read(uvSaved);
  EXPECT_TRUE(std::equal(uv.end() - 16, uv.end(), written.end() - 16));
}

TEST_F(Slots, SaveFailures) {
  // The checks follow this order: slot range, then an empty slot, then a path of spaces only, then
  // file creation.
  EXPECT_EQ(common.save(5, dir.file("x.rdt")).error(), SaveError::InvalidSlot);
  EXPECT_EQ(common.save(0, dir.file("x.rdt")).error(), SaveError::EmptySlot);
  ASSERT_EQ(common.newCodeplug(0, kModelMd390, prompt), PlaceResult::Placed);
  EXPECT_EQ(common.save(0, "   ").error(), SaveError::EmptyPath);
  EXPECT_EQ(common.save(0, dir.file("missing/x.rdt")).error(), SaveError::CannotCreate);
  // None of the failures leaves an x.rdt behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.rdt")));
}

TEST_F(Slots, AFailedSaveLeavesThePreviousFileExactly) {
  const std::vector<uint8_t> previous(262709, 0x42);
  const std::string path = fileWith("keep.rdt", previous);
  CodeplugFileAccess diskFull = defaultCodeplugFileAccess();
  // The write hook makes writeFileAtomically fail after half the bytes.
  diskFull.write = [](const std::string& target, std::span<const uint8_t> bytes) {
    AtomicWriteOptions options;
    options.failAfterBytes = bytes.size() / 2;
    return writeFileAtomically(target, bytes, options);
  };
  common.setFileAccess(diskFull);
  ASSERT_EQ(common.newCodeplug(0, kModelMd390, prompt), PlaceResult::Placed);
  EXPECT_EQ(common.save(0, path).error(), SaveError::ShortWrite);
  // The old file's bytes survive, and the folder still holds only that file, so no partial
  // temporary file is left.
  EXPECT_EQ(TempDir::read(path), previous);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A stream whose seek or read fails in one of the ways a disk or network share can.
class FaultyStream : public std::streambuf {
 public:
  // SeekFails makes a seek return -1, while SeekThrows and ReadThrows throw. ShortRead lets seeks
  // succeed and the read come up short.
  enum class Fault { SeekFails, SeekThrows, ShortRead, ReadThrows };
  FaultyStream(Fault fault, std::streamoff size) : fault_(fault), size_(size) {}

 protected:
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    if (fault_ == Fault::SeekFails) return pos_type(off_type(-1));
    if (fault_ == Fault::SeekThrows) throw std::runtime_error("device gone");
    // The position is tracked for the end, start and current origins, so a seek to the end reports
    // size_, which the loader takes as the file length.
    position_ = dir == std::ios_base::end ? size_ + off : dir == std::ios_base::beg ? off : position_ + off;
    return pos_type(position_);
  }
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
    return seekoff(off_type(pos), std::ios_base::beg, which);
  }
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    if (fault_ == Fault::ReadThrows) throw std::runtime_error("read error");
    // Any read returns at most half the declared size, all zeros. Reading a 262709-byte file
    // therefore gets only 131354 bytes.
    const std::streamsize some = std::min<std::streamsize>(n, size_ / 2);
    std::memset(s, 0, static_cast<size_t>(some));
    return some;
  }
  // underflow reports end of file at once, so no character-level read can make up the shortfall.
  int_type underflow() override { return traits_type::eof(); }

 private:
  Fault fault_;
  std::streamoff size_;
  std::streamoff position_ = 0;
};

// std::istream does not own its streambuf, so this class keeps the FaultyStream alive as long as
// the stream the open hook returns. Moving the unique_ptr after passing get() to the base keeps
// the same object, so the base's pointer stays valid.
class OwningStream : public std::istream {
 public:
  explicit OwningStream(std::unique_ptr<std::streambuf> buffer)
      : std::istream(buffer.get()), buffer_(std::move(buffer)) {}

 private:
  std::unique_ptr<std::streambuf> buffer_;
};

TEST_F(Slots, EveryLoadFailureHasItsCodeAndMessage) {
  const std::string path = fileWith("some.rdt", blank(kModelMd390));
  const auto faulty = [](FaultyStream::Fault fault) {
    CodeplugFileAccess access = defaultCodeplugFileAccess();
    access.open = [fault](const std::string&) -> std::unique_ptr<std::istream> {
      // 262709 is the 256 KiB file size, so when seeking succeeds the size check passes and
      // ShortRead fails at the read itself.
      return std::make_unique<OwningStream>(std::make_unique<FaultyStream>(fault, 262709));
    };
    return access;
  };
  CodeplugFileAccess cannotOpen = defaultCodeplugFileAccess();
  cannotOpen.open = [](const std::string&) { return std::unique_ptr<std::istream>(); };
  CodeplugFileAccess noMemory = defaultCodeplugFileAccess();
  // allocate throws bad_alloc to reach the not-enough-memory path.
  noMemory.allocate = [](size_t) -> std::vector<uint8_t> { throw std::bad_alloc(); };

  auto brokenSignature = blank(kModelMd390);
  // Only the first byte differs from a valid blank file, and the loader reports the file as
  // invalid with code -10.
  brokenSignature[0] = 'X';
  struct Case {
    const char* what;
    int slot;
    std::string path;
    CodeplugFileAccess access;
    int code;
    std::string message;  // empty: nothing is shown
  };
  // Each message is its text, "\n\n", then the path, and some texts have a space before the
  // newlines. A folder path fails like an open with -3, and an empty file gives -4 with the
  // seek-to-end message. A bare 0x40000-byte image is a size error, -5, since the file is 0x40235
  // bytes. In the unknown-type message, byte 0x80 appears as U+20AC, followed by the list of
  // accepted models.
  const std::vector<Case> cases = {
      {"slot outside 0-3", 4, path, defaultCodeplugFileAccess(), -1, ""},
      {"no such file", 0, dir.file("nothing.rdt"), defaultCodeplugFileAccess(), -2, ""},
      {"open fails", 0, path, cannotOpen, -3, "Could not open the code plug file ..\n\n" + path},
      {"a folder", 0, dir.path().string(), defaultCodeplugFileAccess(), -3,
       "Could not open the code plug file ..\n\n" + dir.path().string()},
      {"seek fails", 0, path, faulty(FaultyStream::Fault::SeekFails), -4,
       "Could not seek code plug file ..\n\n" + path},
      {"seek throws", 0, path, faulty(FaultyStream::Fault::SeekThrows), -4,
       "Could not open/seek code plug file ..\n\n" + path},
      {"empty file", 0, fileWith("empty.rdt", {}), defaultCodeplugFileAccess(), -4,
       "Could not seek to the end of the code plug file ..\n\n" + dir.file("empty.rdt")},
      {"bare memory image", 0, fileWith("image.bin", std::vector<uint8_t>(0x40000, 0xFF)),
       defaultCodeplugFileAccess(), -5, "Code plug file size error ..\n\n" + dir.file("image.bin")},
      {"no memory", 0, path, noMemory, -6, "error: not enough memory ..\n\n" + path},
      {"short read", 0, path, faulty(FaultyStream::Fault::ShortRead), -8,
       "error: reading file ..\n\n" + path},
      {"read throws", 0, path, faulty(FaultyStream::Fault::ReadThrows), -8,
       "error: reading file ..\n\n" + path},
      {"unknown type", 0, fileWith("t.rdt", withType(blank(kModelMd390), "XYZ\x80")),
       defaultCodeplugFileAccess(), -9,
       "Unknown codeplug type (XYZ\u20AC) ..\n\n" + dir.file("t.rdt") +
           "\n\nMD380, MD390, UV380, UV390, MD9600 & MD2017 only. "},
      {"not DfuSe", 0, fileWith("sig.rdt", brokenSignature), defaultCodeplugFileAccess(), -10,
       "Invalid code plug file .. \n\n" + dir.file("sig.rdt")},
      {"MD390 type in a UV-size file", 0, fileWith("mix.rdt", withType(blank(kModelUv390), "MD390")),
       defaultCodeplugFileAccess(), -11, "Failed to set codeplug .. \n\n" + dir.file("mix.rdt")},
  };
  for (const Case& c : cases) {
    // Each case runs with messages on and off. With messages off nothing may be shown, and an
    // empty expected message means nothing is shown either way.
    for (bool showMessages : {true, false}) {
      CCommon fresh;
      fresh.setFileAccess(c.access);
      ScriptedPrompt shown;
      // The codes are the numbers scripts and callers were given: pin them.
      EXPECT_EQ(static_cast<int>(fresh.load(c.slot, c.path, showMessages, shown)), c.code) << c.what;
      if (showMessages && !c.message.empty()) {
        ASSERT_EQ(shown.shown.size(), 1u) << c.what;
        EXPECT_EQ(shown.shown[0].text, c.message) << c.what;
        EXPECT_EQ(shown.shown[0].icon, PromptIcon::Error) << c.what;
      } else {
        EXPECT_TRUE(shown.shown.empty()) << c.what;
      }
      // A failed load into a fresh CCommon leaves slot 0 without a codeplug, including the slot-4
      // case.
      EXPECT_FALSE(fresh.slot(0)->holdsCodeplug()) << c.what;
    }
  }
}

TEST_F(Slots, AFailedLoadKeepsTheSlotsContent) {
  ASSERT_EQ(common.newCodeplug(0, kModelUv390, prompt), PlaceResult::Placed);
  const auto before = common.slot(0)->buffer;
  // Ten bytes fail the size check, and slot 0 keeps its UV buffer and model: the failed load does
  // not clear what was there.
  EXPECT_EQ(common.load(0, fileWith("bad.rdt", std::vector<uint8_t>(10, 0)), true, prompt),
            LoadResult::WrongSize);
  EXPECT_EQ(common.slot(0)->buffer, before);
  EXPECT_EQ(common.slot(0)->modelCode, kModelUv390);
}

TEST_F(Slots, Tp660LoadsOnlyWithCtrlAndAltHeld) {
  const std::string path = fileWith("tp.rdt", withType(blank(kModelMd390), "TP660"));
  bool held = false;
  // The callback is read at load time, so flipping held between the two loads changes the outcome.
  common.setCtrlAndAltHeld([&] { return held; });
  EXPECT_EQ(common.load(0, path, true, prompt), LoadResult::UnknownType);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text.rfind("Unknown codeplug type (TP660) ..", 0), 0u);
  held = true;
  EXPECT_EQ(common.load(0, path, true, prompt), LoadResult::Loaded);
  EXPECT_EQ(common.slot(0)->modelCode, kModelTp660);
  // TP660 gets the small family's channel offset, 0x1F025.
  EXPECT_EQ(common.slot(0)->sections.channels, 0x1F025u);
}

TEST_F(Slots, LoadRecognisesTheModelAndKeepsThePath) {
  const std::pair<std::string, int> cases[] = {
      {"md390", kModelMd390}, {"MD390X", kModelMd390}, {"DR780", kModelMd380}, {"DM-1701", kModelDm1701}};
  for (const auto& [type, model] : cases) {
    const bool uv = modelFamily(model) == ModelFamily::Uv;
    // The blank comes from the expected model's family, so only the type string decides which
    // model is recognised.
    const std::string path = fileWith(type + ".rdt", withType(blank(uv ? kModelUv390 : kModelMd390), type));
    ASSERT_EQ(common.load(3, path, true, prompt), LoadResult::Loaded) << type;
    EXPECT_EQ(common.slot(3)->modelCode, model) << type;
    EXPECT_EQ(common.slot(3)->fileName, path);
  }
}

TEST_F(Slots, PasswordsAndDtmfGoThroughTheSlot) {
  // With no codeplug in slot 0, hasPasswords is false for slots 0 and -1. packDtmf returns a
  // negative value and leaves the array unwritten, and unpackDtmf returns an empty string.
  EXPECT_FALSE(common.hasPasswords(0));
  EXPECT_FALSE(common.hasPasswords(-1));
  std::array<uint8_t, 15> dtmf{};
  EXPECT_LT(common.packDtmf(dtmf, "123", 16), 0);
  EXPECT_EQ(dtmf[0], 0);
  EXPECT_EQ(common.unpackDtmf(std::array<uint8_t, 1>{0x21}, 2), "");

  ASSERT_EQ(common.newCodeplug(0, kModelMd390, prompt), PlaceResult::Placed);
  // "123" packs as 3 digits with a limit of 16, and unpacking 3 digits gives it back.
  EXPECT_EQ(common.packDtmf(dtmf, "123", 16), 3);
  EXPECT_EQ(common.unpackDtmf(dtmf, 3), "123");
  // A '1' at the PC programming password offset is enough for hasPasswords to report true.
  common.slot(0)->buffer[general_layout::kPcProgramPassword] = '1';
  EXPECT_TRUE(common.hasPasswords(0));
}

TEST(ProgramDirectory, DropsDotFoldersAndTrailingSeparators) {
  EXPECT_EQ(normalisedProgramDirectory("/opt/./tamberlin/"), "/opt/tamberlin");
  EXPECT_EQ(normalisedProgramDirectory("C:\\Tools\\.\\Tamberlin\\\\"), "C:\\Tools\\Tamberlin");
  EXPECT_EQ(normalisedProgramDirectory("/"), "/");
  EXPECT_EQ(CCommon("/usr/./bin/").programDirectory(), "/usr/bin");
}

}  // namespace
}  // namespace tamberlin
