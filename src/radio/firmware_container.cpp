/*
 * Checks a vendor firmware container before an update. Its 256-byte header and 256-byte footer are
 * compared against fixed bytes and 0xFF fill. The header's radio model, base address and length
 * are then checked against the flash layout and the file's size. The first failing check stops the
 * run, records which check it was and appends its log line after the header lines, so callers get
 * both the verdict and what to show.
 */
#include "radio/firmware_container.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "support/endian.h"

namespace tamberlin {

namespace {

constexpr uint8_t kHeaderMagic[16] = {'O', 'u', 't', 'S', 'e', 'c', 'u', 'r',
                                      'i', 't', 'y', 'B', 'i', 'n', 0,   0};
constexpr uint8_t kJstString[16] = {'J',  'S',  'T',  '5',  '1',  0,    0,    0xFF,
                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr uint8_t kFooValue[16] = {0x30, 0x02, 0x00, 0x30, 0x00, 0x40, 0x00, 0x47, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr char kFooterMagic[] = "OutputBinDataEnd";
constexpr uint32_t kAnyRadioModel = 0xFFFFFFFF;

// Callers must keep offset plus length inside the file; the size check in checkFirmwareContainer
// guarantees this for every call made there.
bool matches(std::span<const uint8_t> file, size_t offset, const uint8_t* expected, size_t length) {
  return std::memcmp(file.data() + offset, expected, length) == 0;
}

bool allFf(std::span<const uint8_t> file, size_t offset, size_t length) {
  const auto range = file.subspan(offset, length);
  return std::all_of(range.begin(), range.end(), [](uint8_t b) { return b == 0xFF; });
}

template <typename T>
std::string formatted(const char* format, T value) {
  // snprintf truncates to 63 characters plus the terminator, a length the fixed formats used here
  // never reach.
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

const char* firmwareCheckLine(FirmwareCheck check) {
  switch (check) {
    case FirmwareCheck::Ok: return "";
    case FirmwareCheck::TooSmall: return " error: firmware file is too small ";
    case FirmwareCheck::TooLarge: return " error: firmware file is too large ";
    case FirmwareCheck::HeaderMagic: return " error: invalid firmware header magic string ";
    case FirmwareCheck::JstString: return " error: invalid firmware header jst string ";
    case FirmwareCheck::FooValue: return " error: invalid firmware header foo value ";
    case FirmwareCheck::HeaderFf1: return " error: invalid firmware header ff-1 ";
    case FirmwareCheck::HeaderFf2: return " error: invalid firmware header ff-2 ";
    case FirmwareCheck::FooterFf: return " error: invalid firmware footer ff ";
    case FirmwareCheck::FooterMagic: return " error: invalid firmware footer magic string ";
    case FirmwareCheck::RadioModel: return " error: invalid firmware radio model ";
    case FirmwareCheck::BaseAddress: return " error: invalid firmware base address ";
    case FirmwareCheck::Size: return " error: invalid firmware size ";
  }
  // Reached only by a value outside the enumerators, which yields an empty line.
  return "";
}

FirmwareCheckResult checkFirmwareContainer(std::span<const uint8_t> file, size_t blockSize) {
  FirmwareCheckResult result;
  // Returns a copy of result with the check set and its error line added after any header lines,
  // so a failure before the header is read carries only the error line.
  auto fail = [&result](FirmwareCheck check) {
    result.check = check;
    result.lines.push_back(firmwareCheckLine(check));
    return result;
  };
  // The checks read the first and the last 256 bytes: a file that cannot hold
  // both and a block of firmware is refused before anything is read.
  if (file.size() <= kFirmwareContainerOverhead + blockSize) return fail(FirmwareCheck::TooSmall);

  // The three header numbers sit little-endian at bytes 124, 128 and 132, between the two
  // stretches of 0xFF fill checked below.
  const FirmwareHeader header{readLe32(file, 124), readLe32(file, 128), readLe32(file, 132)};
  result.lines = {formatted("  radio model: %08X ", header.radioModel),
                  formatted(" base address: %08X ", header.baseAddress),
                  formatted("         size: %d ", static_cast<int>(header.length)), ""};

  // The footer is the last 256 bytes: 240 bytes of 0xFF, then a 16-byte end marker.
  const size_t footer = file.size() - kFirmwareHeaderSize;
  if (!matches(file, 0, kHeaderMagic, 16)) return fail(FirmwareCheck::HeaderMagic);
  if (!matches(file, 16, kJstString, 16)) return fail(FirmwareCheck::JstString);
  if (!matches(file, 32, kFooValue, 16)) return fail(FirmwareCheck::FooValue);
  // Bytes 48 to 80 are not checked; bytes 81 to 123 and 136 to 255 must all be 0xFF.
  if (!allFf(file, 81, 43)) return fail(FirmwareCheck::HeaderFf1);
  if (!allFf(file, 136, 120)) return fail(FirmwareCheck::HeaderFf2);
  if (!allFf(file, footer, 240)) return fail(FirmwareCheck::FooterFf);
  if (!matches(file, footer + 240, reinterpret_cast<const uint8_t*>(kFooterMagic), 16))
    return fail(FirmwareCheck::FooterMagic);

  // The firmware is the file minus its header and footer. 0xF4000 is the sum of all nine sector
  // sizes, so anything longer cannot fit.
  const size_t firmwareLength = file.size() - kFirmwareContainerOverhead;
  // Anything past the ninth sector would never be written, yet the update
  // would report success.
  if (firmwareLength > kFirmwareAreaSize) return fail(FirmwareCheck::TooLarge);
  // The model must be 1 or all ones, the base address must be the first sector's start, and the
  // stated length must match the bytes between header and footer.
  if (header.radioModel != 1 && header.radioModel != kAnyRadioModel) return fail(FirmwareCheck::RadioModel);
  if (header.baseAddress != kFirmwareSectors[0].start) return fail(FirmwareCheck::BaseAddress);
  if (header.length != firmwareLength) return fail(FirmwareCheck::Size);
  return result;
}

}  // namespace tamberlin
