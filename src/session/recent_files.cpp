/*
 * Keeps the recent-file list newest first, capped at kLimit; removal goes by sameFile, so two
 * spellings of one file count once.
 */
#include "session/recent_files.h"

#include <algorithm>
#include <filesystem>

#include "session/file_identity.h"

namespace tamberlin {

RecentFiles::RecentFiles(const std::vector<std::string>& paths) {
  // Added oldest first, so the first stays first.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    if (!it->empty()) add(*it);
  }
}

void RecentFiles::add(const std::string& path) {
  if (path.empty()) return;
  remove(path);
  paths_.insert(paths_.begin(), path);
  // Trimming drops the oldest at the tail: built from 12 stored paths, the constructor keeps the
  // first 10.
  if (paths_.size() > kLimit) paths_.resize(kLimit);
}

void RecentFiles::remove(const std::string& path) {
  std::erase_if(paths_, [&](const std::string& listed) { return sameFile(listed, path); });
}

std::vector<RecentFiles::Entry> RecentFiles::entries() const {
  std::vector<Entry> all;
  for (const std::string& path : paths_) {
    std::error_code error;
    // A failed check reads as missing.
    all.push_back({path, std::filesystem::is_regular_file(path, error)});
  }
  return all;
}

}  // namespace tamberlin
