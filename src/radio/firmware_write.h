#pragma once

#include <cstdint>
#include <span>

namespace tamberlin {

class RadioLink;

// Replaces the radio's firmware with the one in a whole firmware file: checks
// the container, then erases the nine firmware sectors and writes the
// firmware into them. The radio must be open and in its bootloader. Nothing
// is erased unless every check has passed.
bool WriteFirmware(RadioLink& link, std::span<const uint8_t> file);

}  // namespace tamberlin
