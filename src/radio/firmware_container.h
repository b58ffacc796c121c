#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tamberlin {

// The microcontroller flash that firmware is written into, in write order.
struct FirmwareSector {
  uint32_t start;
  uint32_t size;
  // Data blocks are numbered from 2 within each sector.
  int highestBlock() const { return 1 + static_cast<int>(size / 1024); }
};

inline constexpr std::array<FirmwareSector, 9> kFirmwareSectors{{{0x0800C000, 0x4000},
                                                                 {0x08010000, 0x10000},
                                                                 {0x08020000, 0x20000},
                                                                 {0x08040000, 0x20000},
                                                                 {0x08060000, 0x20000},
                                                                 {0x08080000, 0x20000},
                                                                 {0x080A0000, 0x20000},
                                                                 {0x080C0000, 0x20000},
                                                                 {0x080E0000, 0x20000}}};
inline constexpr size_t kFirmwareAreaSize = 0xF4000;
// The maker's container: a 256-byte header and a 256-byte footer around the firmware.
inline constexpr size_t kFirmwareHeaderSize = 256;
inline constexpr size_t kFirmwareContainerOverhead = 512;

// What the container check found; the first failing check wins.
enum class FirmwareCheck {
  Ok,
  TooSmall,  // no more than one block of firmware, or not even a header and footer
  TooLarge,  // more than the nine sectors hold
  HeaderMagic,
  JstString,
  FooValue,
  HeaderFf1,
  HeaderFf2,
  FooterFf,
  FooterMagic,
  RadioModel,
  BaseAddress,
  Size,
};

// The three numbers of the header that the log shows.
struct FirmwareHeader {
  uint32_t radioModel = 0;
  uint32_t baseAddress = 0;
  uint32_t length = 0;
};

struct FirmwareCheckResult {
  FirmwareCheck check = FirmwareCheck::Ok;
  // The log lines: the header lines (when the file holds a header) and, on a
  // failure, its error line.
  std::vector<std::string> lines;
  bool ok() const { return check == FirmwareCheck::Ok; }
};

// The log line of a failed check (empty for Ok).
const char* firmwareCheckLine(FirmwareCheck check);

// Checks a whole firmware file in the order the radio's update expects.
// `blockSize` is the radio's transfer size: the firmware must be longer than
// one block. Never reads outside `file`.
FirmwareCheckResult checkFirmwareContainer(std::span<const uint8_t> file, size_t blockSize);

}  // namespace tamberlin
