#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tamberlin {

class Prompt;

// Reads a firmware file chosen by the user, whole, as Write Firmware needs
// it. Every problem is shown through `prompt` (error box, no beep) and gives
// nothing.
std::optional<std::vector<uint8_t>> readFirmwareFile(const std::string& path, Prompt& prompt);

}  // namespace tamberlin
