// The firmware container check over files of any shape: it must only read
// inside the file, and what it accepts must really be a container the radio
// can take. Random bytes rarely pass the magic strings, so each input is
// also tried dressed in a correct header and footer, with the header's
// numbers and the firmware taken from the input.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "radio/firmware_container.h"
#include "support/endian.h"

namespace {

using namespace tamberlin;

void check(std::span<const uint8_t> file, size_t blockSize) {
  const FirmwareCheckResult result = checkFirmwareContainer(file, blockSize);
  if (result.lines.empty()) __builtin_trap();
  if (result.check == FirmwareCheck::TooSmall && result.lines.size() != 1) __builtin_trap();
  if (!result.ok()) {
    if (result.lines.back() != firmwareCheckLine(result.check)) __builtin_trap();
    return;
  }
  // Accepted: the numbers the write relies on hold.
  if (file.size() <= kFirmwareContainerOverhead + blockSize) __builtin_trap();
  const size_t length = file.size() - kFirmwareContainerOverhead;
  if (length > kFirmwareAreaSize || readLe32(file, 132) != length) __builtin_trap();
  if (readLe32(file, 128) != 0x0800C000) __builtin_trap();
  if (std::memcmp(file.data() + file.size() - 16, "OutputBinDataEnd", 16) != 0) __builtin_trap();
}

std::vector<uint8_t> dressed(std::span<const uint8_t> input) {
  std::vector<uint8_t> file(256, 0xFF);
  std::memcpy(file.data(), "OutSecurityBin\0\0JST51\0\0", 23);
  const uint8_t foo[16] = {0x30, 0x02, 0x00, 0x30, 0x00, 0x40, 0x00, 0x47};
  std::memcpy(file.data() + 32, foo, 16);
  // The first twelve input bytes are the model, base address and length.
  const size_t numbers = std::min<size_t>(12, input.size());
  std::memcpy(file.data() + 124, input.data(), numbers);
  file.insert(file.end(), input.begin() + static_cast<long>(numbers), input.end());
  file.insert(file.end(), 240, 0xFF);
  const char* end = "OutputBinDataEnd";
  file.insert(file.end(), end, end + 16);
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  for (size_t blockSize : {0, 1024, 2048}) check(bytes, blockSize);
  const std::vector<uint8_t> file = dressed(bytes);
  check(file, 16);
  return 0;
}
