#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tamberlin {

// The codeplug files last opened or saved, most recent first, each once.
class RecentFiles {
 public:
  static constexpr size_t kLimit = 10;

  RecentFiles() = default;
  // As the settings file kept them: blanks and repeats dropped, at most kLimit.
  explicit RecentFiles(const std::vector<std::string>& paths);

  // Puts the file first (moving it up when it is already listed).
  void add(const std::string& path);
  void remove(const std::string& path);
  const std::vector<std::string>& paths() const { return paths_; }

  struct Entry {
    std::string path;
    bool exists;  // a file that is gone is still listed (its drive may come back), but cannot be opened
  };
  // The list as a menu shows it, with each file looked for now.
  std::vector<Entry> entries() const;

 private:
  std::vector<std::string> paths_;
};

}  // namespace tamberlin
