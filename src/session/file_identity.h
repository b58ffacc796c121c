#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tamberlin {

// Whether two names lead to the same file: the same file on disk when both
// exist (links and "..", whatever the spelling), else the same absolute path.
bool sameFile(const std::string& a, const std::string& b);

// What a file looked like when this program last read or wrote it, to tell
// later whether something else has changed it since.
struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified;
  uint32_t crc = 0;
};

// Nothing when the file cannot be read.
std::optional<FileStamp> fileStampOf(const std::string& path);

// Whether the file now holds other bytes than at `stamp`. A size and time
// that still match count as unchanged; a file only touched (new time, same
// bytes) is unchanged too. A file that is gone has nothing to lose: unchanged.
bool changedOnDisk(const FileStamp& stamp, const std::string& path);

}  // namespace tamberlin
