#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tamberlin {

// Before a codeplug goes to a radio, the codeplug the radio held is kept in
// a file of its own, so a write that went wrong (or was simply a mistake)
// can be taken back by writing that file.
inline constexpr size_t kBackupsKept = 20;

// "MD390-20261212-203855.rdt": the model, then the date and time (UTC).
std::string backupFileName(const std::string& model, std::chrono::system_clock::time_point when);

// The model a backup is named after: that of the codeplug about to be
// written (its radio info block), since the radio takes only codeplugs of its
// own model; "codeplug" for a bare memory image.
std::string backupModelName(std::span<const uint8_t> written);

// The backup as a codeplug file that opens and writes like any other: the
// file about to be written, with the radio's memory image in place of its
// own. A bare memory image is kept as it is.
std::vector<uint8_t> backupFileBytes(std::span<const uint8_t> written, std::span<const uint8_t> radioImage);

// Saves `bytes` in `folder` (made when missing) under backupFileName, with
// "-2", "-3" .. added when a backup of that second exists, then deletes all
// but the newest `keep` backups there. Other files in the folder are left
// alone. The path of the new file, or nothing when it could not be written
// (nothing is deleted then).
std::optional<std::filesystem::path> saveCodeplugBackup(const std::filesystem::path& folder,
                                                        const std::string& model,
                                                        std::chrono::system_clock::time_point when,
                                                        std::span<const uint8_t> bytes,
                                                        size_t keep = kBackupsKept);

// The backups in `folder`, oldest first.
std::vector<std::filesystem::path> codeplugBackups(const std::filesystem::path& folder);

// The first block (numbered as the transfer numbers them, from `firstBlock`)
// where the two images differ, or nothing when they are equal.
std::optional<int> firstDifferingBlock(std::span<const uint8_t> expected, std::span<const uint8_t> actual,
                                       size_t blockSize, int firstBlock);

}  // namespace tamberlin
