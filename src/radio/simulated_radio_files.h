#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tamberlin {

class SimulatedRadio;

// The simulated radio's memories kept as raw files in a folder, so that what
// one run of the command line writes into the radio the next run reads back:
// "codeplug.bin" (the 0x40000-byte codeplug memory), "mcu-flash.bin" (the
// microcontroller flash from 0x08000000) and "spi-flash.bin" (the whole SPI
// flash chip).
inline constexpr const char* kSimulatedCodeplugFile = "codeplug.bin";
inline constexpr const char* kSimulatedMcuFlashFile = "mcu-flash.bin";
inline constexpr const char* kSimulatedSpiFlashFile = "spi-flash.bin";

// Fills the radio from the files in `folder`. A missing file leaves that
// memory as the radio has it; a file of another size than its memory is
// refused. false with `error` set when a file cannot be used.
bool loadSimulatedRadio(SimulatedRadio& radio, const std::filesystem::path& folder, std::string& error);
// Writes all three files (atomically), creating the folder when needed.
bool saveSimulatedRadio(const SimulatedRadio& radio, const std::filesystem::path& folder, std::string& error);

}  // namespace tamberlin
