#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tamberlin {

class RadioLink;

// The radio's SPI NOR flash, reached through radio commands with block
// number 1 while the radio runs its normal firmware. Each procedure logs its
// lines and ends at the first failure.

inline constexpr uint32_t kSpiSectorSize = 0x10000;
// Below this address the chip holds what the radio's firmware keeps there;
// the user database lives from here to the end of the chip.
inline constexpr uint32_t kUserDatabaseAddress = 0x100000;

// One block read at `address` into `buffer` (its whole size).
bool ReadFlashBlock(RadioLink& link, uint32_t address, std::span<uint8_t> buffer);
// Erases the 64 KiB sector at `address` and waits until the chip is done.
bool EraseFlashSector(RadioLink& link, uint32_t address);
// Writes `data` at `address`; a block that is all 0xFF succeeds without being sent.
bool WriteFlashBlock(RadioLink& link, uint32_t address, std::span<const uint8_t> data);

// `destination` receives `length` bytes from `start`.
bool ReadFlash(RadioLink& link, uint32_t start, size_t length, std::span<uint8_t> destination);
bool EraseFlash(RadioLink& link, uint32_t start, size_t length);
// Erases the whole user-database area, then writes `data` at `address`.
bool WriteFlash(RadioLink& link, uint32_t address, std::span<const uint8_t> data);

}  // namespace tamberlin
