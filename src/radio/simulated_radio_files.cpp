/*
 * Loads the simulated radio's three memories from raw files in a folder and saves them back.
 * Loading reads each file through readMemoryFile, which accepts only an exact size, and passes
 * non-empty contents to the radio's setters. Saving pulls each memory from the radio and writes it
 * with writeFileAtomically. The SPI flash file is sized by radio.flashSize() at load time, so the
 * chip size has to be set on the radio before loading.
 */
#include "radio/simulated_radio_files.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "radio/simulated_radio.h"
#include "support/atomic_file.h"

namespace tamberlin {

namespace {

namespace fs = std::filesystem;

// The file's bytes when it is there and of `size` bytes; nothing when it is
// absent. false when it is there but unusable.
bool readMemoryFile(const fs::path& path, size_t size, std::vector<uint8_t>& bytes, std::string& error) {
  // Cleared first so that an absent file leaves `bytes` empty, which the caller reads as "keep the
  // radio's memory as it is".
  bytes.clear();
  std::error_code ec;
  // With the error_code overload a failed check returns false, so it is handled like an absent
  // file.
  if (!fs::exists(path, ec)) return true;
  const auto fileSize = fs::file_size(path, ec);
  // The size must match exactly; a 0x3FFFF-byte codeplug file, for example, is refused rather than
  // padded.
  if (ec || fileSize != size) {
    error = path.string() + ": expected " + std::to_string(size) + " bytes";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.resize(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = path.string() + ": cannot be read";
    return false;
  }
  return true;
}

}  // namespace

bool loadSimulatedRadio(SimulatedRadio& radio, const fs::path& folder, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readMemoryFile(folder / kSimulatedCodeplugFile, SimulatedRadio::kCodeplugSize, bytes, error))
    return false;
  if (!bytes.empty()) radio.setCodeplug(bytes);
  if (!readMemoryFile(folder / kSimulatedMcuFlashFile, SimulatedRadio::kInternalFlashSize, bytes, error))
    return false;
  if (!bytes.empty()) radio.setInternalFlash(SimulatedRadio::kInternalFlashBase, bytes);
  // The expected size comes from the radio's current chip, so a file saved with a different chip
  // size is refused.
  if (!readMemoryFile(folder / kSimulatedSpiFlashFile, radio.flashSize(), bytes, error)) return false;
  if (!bytes.empty()) radio.setFlashBytes(0, bytes);
  return true;
}

bool saveSimulatedRadio(const SimulatedRadio& radio, const fs::path& folder, std::string& error) {
  std::error_code ec;
  // The error is not checked here; a folder that cannot be created shows up as the first write
  // failing.
  fs::create_directories(folder, ec);
  // Each memory is produced by a lambda only when its file is written, so only one image is held
  // at a time.
  const std::pair<const char*, std::function<std::vector<uint8_t>()>> files[] = {
      {kSimulatedCodeplugFile, [&] { return radio.codeplug(); }},
      {kSimulatedMcuFlashFile,
       [&] {
         return radio.internalFlash(SimulatedRadio::kInternalFlashBase, SimulatedRadio::kInternalFlashSize);
       }},
      {kSimulatedSpiFlashFile, [&] { return radio.flashBytes(0, radio.flashSize()); }},
  };
  for (const auto& [name, bytes] : files) {
    // Stops at the first failure; files written before it stay replaced.
    if (writeFileAtomically(folder / name, bytes()) != WriteStatus::Ok) {
      error = (folder / name).string() + ": cannot be written";
      return false;
    }
  }
  return true;
}

}  // namespace tamberlin
