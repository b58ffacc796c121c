/*
 * Builds firmware container files for the firmware tests. The header is 256 bytes and holds the
 * magic strings, the table at 32, the model at 124, the base address at 128 and the firmware
 * length at 132. The firmware follows, then a 256-byte tail ending in the footer magic. All other
 * bytes stay 0xFF, and the container checks test the 0xFF fill, so the spoiling cases change those
 * bytes.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/endian.h"

namespace tamberlin::test {

// A firmware file in the maker's container around `firmware`.
inline std::vector<uint8_t> firmwareFile(const std::vector<uint8_t>& firmware, uint32_t radioModel = 1) {
  // 256 header bytes plus 256 tail bytes give the 512. The whole file starts as 0xFF.
  std::vector<uint8_t> file(512 + firmware.size(), 0xFF);
  std::memcpy(file.data(), "OutSecurityBin\0\0", 16);
  std::memcpy(file.data() + 16, "JST51\0\0", 7);
  // Only the first 8 of the 16 bytes are given. The rest are zero by aggregate initialisation and
  // are copied as well.
  const uint8_t foo[16] = {0x30, 0x02, 0x00, 0x30, 0x00, 0x40, 0x00, 0x47};
  std::memcpy(file.data() + 32, foo, 16);
  std::memset(file.data() + 48, 0x5A, 33);  // not examined
  writeLe32(file, 124, radioModel);
  writeLe32(file, 128, 0x0800C000);
  writeLe32(file, 132, static_cast<uint32_t>(firmware.size()));
  // memcpy is skipped for empty firmware, where data() may be null.
  if (!firmware.empty()) std::memcpy(file.data() + 256, firmware.data(), firmware.size());
  std::memcpy(file.data() + file.size() - 16, "OutputBinDataEnd", 16);
  return file;
}

inline std::vector<uint8_t> randomFirmware(size_t size, unsigned seed = 1) {
  // A fixed seed makes the same size and seed always give the same bytes, so tests can build the
  // expected firmware again.
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

}  // namespace tamberlin::test
