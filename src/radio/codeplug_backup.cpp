/*
 * Keeps timestamped backups of a radio's codeplug in one folder and finds them again.
 * saveCodeplugBackup names a file from the model and the UTC second and adds a sequence suffix on
 * a clash. It writes the file atomically and only then prunes the oldest backups. backupEntries
 * parses and sorts the names for both pruning and codeplugBackups, so the two agree on what is
 * oldest. backupModelName and backupFileBytes turn the file about to be written into the name and
 * bytes of its backup.
 */
#include "radio/codeplug_backup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <regex>
#include <tuple>

#include "codeplug/codeplug_file.h"
#include "codeplug/radio_models.h"
#include "support/atomic_file.h"

namespace tamberlin {

namespace fs = std::filesystem;

namespace {

// Model, date, time and the optional "-N" of a second backup in one second.
const std::regex& backupNamePattern() {
  // Group 1 is the model, 2 the date, 3 the time and 4 the optional sequence; a file that does not
  // match is never listed or deleted.
  static const std::regex pattern(R"(^(.+)-(\d{8})-(\d{6})(?:-(\d+))?\.rdt$)");
  return pattern;
}

bool isWholeKib256File(std::span<const uint8_t> bytes) {
  // A whole file is told by its exact size and its five-byte leading signature; anything else is
  // handled as a bare memory image.
  return bytes.size() == kKib256FileSize && std::memcmp(bytes.data(), "DfuSe", 5) == 0;
}

// Letters, digits, '-' and '_' only: the name comes from a file's bytes.
std::string fileNameSafe(const std::string& text) {
  std::string safe;
  for (const char c : text) {
    const bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    // Every other byte, including each byte of a multi-byte character, becomes one '_'.
    safe += plain ? c : '_';
  }
  return safe;
}

struct BackupEntry {
  fs::path path;
  std::string stamp;  // date and time, sortable as text
  long sequence = 1;
};

std::vector<BackupEntry> backupEntries(const fs::path& folder) {
  std::vector<BackupEntry> entries;
  std::error_code error;
  // A missing or unreadable folder yields no entries rather than an error, and iteration stops at
  // the first error.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    std::smatch match;
    if (!std::regex_match(name, match, backupNamePattern())) continue;
    BackupEntry entry{it->path(), match[2].str() + match[3].str()};
    // At most nine digits are parsed, so stol cannot overflow: "-1234567890" reads as 123456789. A
    // name without a suffix counts as 1, so it sorts before its "-2".
    if (match[4].matched) entry.sequence = std::min(std::stol(match[4].str().substr(0, 9)), 999999999L);
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
    // The model is not part of the key, so backups of different models interleave by time; the
    // path breaks ties, so the order is total.
    return std::tie(a.stamp, a.sequence, a.path) < std::tie(b.stamp, b.sequence, b.path);
  });
  return entries;
}

}  // namespace

std::string backupFileName(const std::string& model, std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const auto second = floor<seconds>(when);
  const auto day = floor<days>(second);
  const year_month_day date{day};
  const hh_mm_ss time{second - day};
  char stamp[32];
  // The digits run year, month and day, then hour, minute and second, each zero-padded, so names
  // sort by time as plain text.
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return fileNameSafe(model) + "-" + stamp + ".rdt";
}

std::string backupModelName(std::span<const uint8_t> written) {
  if (!isWholeKib256File(written)) return "codeplug";
  const std::string typeString = readTypeString(written);
  if (const RadioModel* model = radioModel(modelCodeForTypeString(typeString))) {
    return std::string(model->menuItem);
  }
  return typeString.empty() ? "codeplug" : fileNameSafe(typeString);
}

std::vector<uint8_t> backupFileBytes(std::span<const uint8_t> written, std::span<const uint8_t> radioImage) {
  if (!isWholeKib256File(written) || radioImage.size() != kKib256ImageSize) {
    // A bare image, or a radio image of the wrong size, is kept exactly as the radio sent it.
    return {radioImage.begin(), radioImage.end()};
  }
  std::vector<uint8_t> file(written.begin(), written.end());
  // The radio's image replaces the memory image inside a copy of the file about to be written. The
  // trailer CRC is then recomputed, so the backup checks out as a codeplug file.
  std::copy(radioImage.begin(), radioImage.end(), file.begin() + kMemoryImageOffset);
  updateTrailerCrc(file);
  return file;
}

std::optional<fs::path> saveCodeplugBackup(const fs::path& folder, const std::string& model,
                                           std::chrono::system_clock::time_point when,
                                           std::span<const uint8_t> bytes, size_t keep) {
  std::error_code error;
  // A failure to create the folder is not checked here; the write below then fails and nothing is
  // returned.
  fs::create_directories(folder, error);
  const std::string name = backupFileName(model, when);
  fs::path target = folder / name;
  // Strips ".rdt" so that a clash gives stem-2.rdt, stem-3.rdt and so on; if exists reports an
  // error, the loop stops and that name is used.
  const std::string stem = name.substr(0, name.size() - 4);
  for (int sequence = 2; fs::exists(target, error); ++sequence) {
    target = folder / (stem + "-" + std::to_string(sequence) + ".rdt");
  }
  if (writeFileAtomically(target, bytes) != WriteStatus::Ok) return std::nullopt;

  const std::vector<BackupEntry> entries = backupEntries(folder);
  // Entries are oldest first, so deleting the indexes below size minus keep leaves the newest
  // keep; with keep 20 and 23 backups, the first 3 go.
  for (size_t i = 0; i + keep < entries.size(); ++i) {
    // The one just written always stays, whatever names an odd clock gave the others.
    if (entries[i].path != target) fs::remove(entries[i].path, error);
  }
  return target;
}

std::vector<fs::path> codeplugBackups(const fs::path& folder) {
  std::vector<fs::path> paths;
  for (BackupEntry& entry : backupEntries(folder)) paths.push_back(std::move(entry.path));
  return paths;
}

std::optional<int> firstDifferingBlock(std::span<const uint8_t> expected, std::span<const uint8_t> actual,
                                       size_t blockSize, int firstBlock) {
  // A block size of 0 is treated as 1 so that the division below is defined.
  if (blockSize == 0) blockSize = 1;
  const size_t common = std::min(expected.size(), actual.size());
  const auto mismatch =
      std::mismatch(expected.begin(), expected.begin() + static_cast<long>(common), actual.begin());
  size_t at = static_cast<size_t>(mismatch.first - expected.begin());
  // The images are equal only when no byte differs and the lengths match. If one image is a prefix
  // of the other, the difference lies at the shorter one's end. With block size 1024 and
  // firstBlock 2, a difference at byte 3000 gives block 4.
  if (at == common && expected.size() == actual.size()) return std::nullopt;
  return firstBlock + static_cast<int>(at / blockSize);
}

}  // namespace tamberlin
