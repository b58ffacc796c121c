/*
 * Holds file-level checks and names. validateCodeplug runs the size and DfuSe header checks in a
 * fixed order and returns the first failure. readTypeString and modelCodeForTypeString turn the
 * radio info block into a model code. The trailer CRC functions act only on the 256 KiB-family
 * file size, and saveAsFileName settles the extension.
 */
#include "codeplug/codeplug_file.h"

#include <array>
#include <cctype>
#include <cstring>

#include "codeplug/codeplug_layout.h"
#include "codeplug/radio_models.h"
#include "support/crc32.h"
#include "support/endian.h"

namespace tamberlin {

ValidateResult validateCodeplug(std::span<const uint8_t> bytes) {
  using enum ValidateResult;
  if (bytes.empty()) return NoData;
  const size_t size = bytes.size();
  if (size == kKib256ImageSize) return Valid;  // a bare memory image has no header to check
  if (size != kKib256FileSize && size != kUvFileSize) return NotACodeplugSize;
  // The size check comes first, so every header offset read below lies inside the bytes.
  if (std::memcmp(bytes.data() + layout::kDfuSignature, "DfuSe", 5) != 0) return NoDfuSeSignature;
  if (bytes[layout::kDfuFormatVersion] != 1) return FormatVersionNot1;
  if (readLe32(bytes, layout::kDfuImageSize) != 0x40125) return ImageSizeNot0x40125;
  if (bytes[layout::kDfuTargetCount] != 1) return NotOneTarget;
  return Valid;
}

std::string readTypeString(std::span<const uint8_t> bytes) {
  std::string text;
  for (size_t i = 0; i < layout::kTypeStringSize; ++i) {
    const size_t at = layout::kTypeString + i;
    if (at >= bytes.size()) break;
    const uint8_t b = bytes[at];
    if (b == 0x00 || b == 0xFF) break;
    // Control bytes are dropped without ending the string, unlike 0x00 and 0xFF.
    if (b < 0x20) continue;
    text += static_cast<char>(b);
  }
  return text;
}

int modelCodeForTypeString(std::string_view typeString) {
  std::string upper(typeString);
  // Upper-casing first makes the prefix test ignore case.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // First match wins, in this order; a longer name never hides behind a shorter one.
  static constexpr std::array<std::pair<std::string_view, int>, 7> kPrefixes = {{
      {"DR780", kModelMd380},
      {"MD390", kModelMd390},
      {"MD-UV380", kModelUv380},
      {"MD-UV390", kModelUv390},
      {"MD9600", kModelMd9600},
      {"2017", kModelMd2017},
      {"DM-1701", kModelDm1701},
  }};
  for (const auto& [prefix, code] : kPrefixes) {
    if (std::string_view(upper).starts_with(prefix)) return code;
  }
  return kModelNone;
}

void updateTrailerCrc(std::span<uint8_t> bytes) {
  if (bytes.size() != kKib256FileSize) return;
  // The CRC covers every byte before the last four and is stored little-endian in them.
  const size_t crcAt = bytes.size() - 4;
  writeLe32(bytes, crcAt, codeplugCrc32(bytes.first(crcAt)));
}

bool trailerCrcIsValid(std::span<const uint8_t> bytes) {
  if (bytes.size() != kKib256FileSize) return false;
  const size_t crcAt = bytes.size() - 4;
  return readLe32(bytes, crcAt) == codeplugCrc32(bytes.first(crcAt));
}

std::string saveAsFileName(const std::string& chosenName) {
  std::string lower = chosenName;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Only the first ".rdt" counts: in "a.rdt.rdt" it is found at 1, and 1 + 4 != 9, so the name
  // becomes "a.rdt.rdt.rdt".
  const size_t at = lower.find(".rdt");
  if (at != std::string::npos && at + 4 == lower.size()) return chosenName;
  return chosenName + ".rdt";
}

}  // namespace tamberlin
