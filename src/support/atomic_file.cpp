/*
 * Replaces a file as a whole. open() clears stale temporaries of the target and creates a new,
 * uniquely named temporary beside it; write() appends to it; commit() flushes it to the disk,
 * copies the target's permission bits onto it and renames it over the target. The target is
 * resolved through symbolic links once, at construction, so every later step works on the real
 * file. A failure at any step removes the temporary, and the destructor discards one that was
 * never committed.
 */
#include "support/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tamberlin {

namespace {

namespace fs = std::filesystem;

// Temporary files are "<name>.tmp-<process>-<random>", so the next save of the
// same file can tell one that a killed save left behind from one that a
// running save is still writing.
constexpr const char* kTemporaryInfix = ".tmp-";

// Part of each temporary name, so a later save can ask whether the writer still runs.
long processId() {
#ifdef _WIN32
  return _getpid();
#else
  return static_cast<long>(getpid());
#endif
}

// The generator is seeded once and shared by all writers. The remainder keeps the random part to
// at most nine digits, e.g. "codeplug.rdt.tmp-4242-81730055" beside "codeplug.rdt".
fs::path temporaryPathBeside(const fs::path& target) {
  static std::mt19937_64 random{std::random_device{}()};
  const auto name = target.filename().string() + kTemporaryInfix + std::to_string(processId()) + '-' +
                    std::to_string(random() % 1000000000);
  return target.parent_path() / name;
}

// Signal 0 only tests whether the process exists; EPERM means it exists but belongs to another
// user, so it still counts as alive. On Windows only this process counts as alive, so temporaries
// named after any other process are taken as stale.
bool processAlive(long id) {
#ifdef _WIN32
  return id == processId();
#else
  return id > 0 && (kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM);
#endif
}

// The process a temporary name was made by, or 0 when the name is not one.
long temporaryOwner(const std::string& name, const std::string& targetName) {
  const std::string prefix = targetName + kTemporaryInfix;
  if (!name.starts_with(prefix)) return 0;
  const std::string rest = name.substr(prefix.size());
  const size_t dash = rest.find('-');
  // Both parts must be non-empty. For "radio.rdt.tmp-1234-567890" the rest is "1234-567890", dash
  // is 4 and the owner is 1234, while "radio.rdt.tmp-1234-" or "radio.rdt.tmp--5" give 0.
  if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) return 0;
  const auto digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // A process part of more than nine digits is refused, so stol only sees numbers that fit in a
  // long.
  if (!digits(std::string_view(rest).substr(0, dash)) || !digits(std::string_view(rest).substr(dash + 1)) ||
      dash > 9) {
    return 0;
  }
  return std::stol(rest.substr(0, dash));
}

void removeStaleTemporaries(const fs::path& target) {
  std::error_code error;
  const std::string targetName = target.filename().string();
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  // An error while opening or stepping through the folder just ends the loop: the cleanup never
  // makes a save fail.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const long owner = temporaryOwner(it->path().filename().string(), targetName);
    std::error_code ignored;
    // Only regular files whose owner is gone are removed, so a temporary that another running save
    // is writing survives.
    if (owner != 0 && !processAlive(owner) && it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
}

// A save over a symbolic link replaces the file it points to, not the link.
fs::path linkTarget(fs::path path) {
  // At most 40 links are followed, so a loop of links ends. A relative link is resolved against
  // the folder of the link that holds it.
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error)) || error) return path;
    const fs::path next = fs::read_symlink(path, error);
    if (error) return path;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

// fflush only hands the bytes to the system; fsync (or _commit) puts them on the disk before the
// rename makes them the target.
bool flushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// The replaced file keeps who may read it: a private file stays private.
bool copyPermissions(std::FILE* file, const fs::path& from) {
  std::error_code error;
  const fs::file_status status = fs::status(from, error);
  // A target that does not exist yet, or cannot be examined, gives nothing to copy and is no
  // failure.
  if (error || !fs::exists(status)) return true;
#ifdef _WIN32
  (void)file;
  return true;
#else
  return fchmod(fileno(file), static_cast<mode_t>(status.permissions() & fs::perms::mask)) == 0;
#endif
}

// Opens a new file that did not exist before, so two writers never share one.
std::FILE* createExclusive(const fs::path& path) { return std::fopen(path.string().c_str(), "wbx"); }

}  // namespace

WriteStatus writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                const AtomicWriteOptions& options) {
  // Each step runs only if the one before it succeeded; the writer's destructor removes any
  // temporary left behind.
  AtomicFileWriter writer(target, options);
  if (!writer.open()) return WriteStatus::CannotCreate;
  if (!writer.write(bytes)) return WriteStatus::ShortWrite;
  return writer.commit();
}

// Resolving links here sends the temporary and the rename to the folder of the real file.
AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, AtomicWriteOptions options)
    : target_(linkTarget(std::move(target))), options_(options) {}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

bool AtomicFileWriter::open() {
  // A second open drops any temporary an earlier one left uncommitted and clears the failure
  // state.
  discard();
  failed_ = false;
  written_ = 0;
  removeStaleTemporaries(target_);
  // "wbx" fails when the name already exists, so a clash with another writer is met by drawing a
  // new random name, up to 16 times.
  for (int attempt = 0; attempt < 16 && file_ == nullptr; ++attempt) {
    temporary_ = temporaryPathBeside(target_);
    file_ = createExclusive(temporary_);
  }
  return file_ != nullptr;
}

bool AtomicFileWriter::write(std::span<const uint8_t> bytes) {
  if (file_ == nullptr || failed_) return false;
  size_t toWrite = bytes.size();
  // With a limit of 100 bytes, 80 already written and 50 offered, only 20 are written, and the
  // shortfall fails the write as a full disk would.
  if (options_.failAfterBytes)
    toWrite = std::min(toWrite, *options_.failAfterBytes - std::min(written_, *options_.failAfterBytes));
  const size_t written = toWrite == 0 ? 0 : std::fwrite(bytes.data(), 1, toWrite, file_);
  written_ += written;
  if (written != bytes.size()) {
    discard();
    failed_ = true;
    return false;
  }
  return true;
}

WriteStatus AtomicFileWriter::commit() {
  // With no open file, failed_ tells a write that failed apart from an open that never succeeded
  // or a second commit.
  if (file_ == nullptr) return failed_ ? WriteStatus::ShortWrite : WriteStatus::CannotCreate;
  const bool complete = flushToDisk(file_);
  // Permissions go through the open descriptor, so they are set before the close; their failure is
  // acted on only after the file is closed.
  const bool permitted = copyPermissions(file_, target_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  std::error_code ignored;
  if (!complete || !closed) {
    fs::remove(temporary_, ignored);
    failed_ = true;
    return WriteStatus::ShortWrite;
  }
  std::error_code renameError;
  // The rename is the only step that changes the target, so every failure before it leaves the
  // target as it was.
  if (permitted) fs::rename(temporary_, target_, renameError);
  if (!permitted || renameError) {
    fs::remove(temporary_, ignored);
    return WriteStatus::CannotCreate;
  }
  return WriteStatus::Ok;
}

void AtomicFileWriter::discard() {
  // Closed without flushing to the disk: the bytes are thrown away together with the file.
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

}  // namespace tamberlin
