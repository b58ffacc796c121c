/*
 * Decides whether two path names reach one file, and whether a file's bytes changed since a stamp
 * was taken. fileStampOf records the size, the last write time and a CRC of the whole content.
 * changedOnDisk compares a fresh size and time with that stamp, and reads the content again only
 * when the size matches but the time has moved.
 */
#include "session/file_identity.h"

#include <fstream>
#include <vector>

#include "support/crc32.h"

namespace tamberlin {

namespace fs = std::filesystem;

namespace {

// Keeps the name as given when it cannot be made absolute; lexically_normal then folds
// "a/./b/../c" to "a/c" without touching the disk.
std::string absoluteName(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return (error ? fs::path(path) : absolute).lexically_normal().string();
}

std::optional<uint32_t> contentCrc(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return codeplugCrc32(bytes);
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  const bool equivalent = fs::equivalent(a, b, error);
  if (!error) return equivalent;
  return absoluteName(a) == absoluteName(b);
}

std::optional<FileStamp> fileStampOf(const std::string& path) {
  std::error_code error;
  FileStamp stamp;
  stamp.size = fs::file_size(path, error);
  if (error) return std::nullopt;
  stamp.modified = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  const auto crc = contentCrc(path);
  if (!crc) return std::nullopt;
  stamp.crc = *crc;
  return stamp;
}

bool changedOnDisk(const FileStamp& stamp, const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return false;
  const fs::file_time_type modified = fs::last_write_time(path, error);
  if (error) return false;
  if (size != stamp.size) return true;
  if (modified == stamp.modified) return false;
  // Only the time moved: the bytes decide.
  const std::optional<uint32_t> crc = contentCrc(path);
  // A file that cannot be read now counts as unchanged.
  return crc && *crc != stamp.crc;
}

}  // namespace tamberlin
