#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// File-level rules of a codeplug that need no slot.
namespace tamberlin {

// What validateCodeplug finds, first failing check first.
enum class ValidateResult {
  Valid = 0,
  NoData = -1,
  NotACodeplugSize = -2,
  NoDfuSeSignature = -3,
  FormatVersionNot1 = -4,
  ImageSizeNot0x40125 = -5,
  NotOneTarget = -6,
};

// A bare 0x40000-byte memory image is valid without further checks.
ValidateResult validateCodeplug(std::span<const uint8_t> bytes);

// The type string of the radio info block as read: up to 16 bytes ended by
// 0x00 or 0xFF, with bytes below 0x20 skipped.
std::string readTypeString(std::span<const uint8_t> bytes);

// The model a type string names (prefix match on its upper-cased form), or 0.
// TP660 is never returned: it needs the keyboard rule of Load.
int modelCodeForTypeString(std::string_view typeString);

// Stores the trailer CRC of a 256 KiB-family buffer; other sizes are left alone.
void updateTrailerCrc(std::span<uint8_t> bytes);
// Whether the stored trailer CRC of a 256 KiB-family buffer is right.
bool trailerCrcIsValid(std::span<const uint8_t> bytes);

// The name Save As uses: ".rdt" appended unless the first ".rdt" in the
// lower-cased name ends it.
std::string saveAsFileName(const std::string& chosenName);

}  // namespace tamberlin
