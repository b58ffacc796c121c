/*
 * Reads a whole file into memory after checking that it is a regular file no larger than a given
 * limit. On POSIX systems the check and the read use one descriptor, so the file that is read is
 * the file that was checked; on Windows the path is checked and then opened again. readFileProblem
 * turns each status into a phrase to follow a file's name in a message.
 */
#include "support/regular_file.h"

#include <cerrno>
#include <new>

#include "support/large_buffer.h"

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tamberlin {

namespace {

#ifndef _WIN32
// Opened without waiting for a writer, so a FIFO is seen for what it is
// before anything blocks.
class Descriptor {
 public:
  // O_CLOEXEC keeps the descriptor out of any child process started meanwhile.
  explicit Descriptor(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

ReadFileStatus checkOpened(const Descriptor& file, uint64_t maxSize, uint64_t& size) {
  if (file.get() < 0) return ReadFileStatus::CannotOpen;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return ReadFileStatus::CannotOpen;
  // A device, FIFO or folder is refused here, before any byte is read from it.
  if (!S_ISREG(info.st_mode)) return ReadFileStatus::NotARegularFile;
  size = static_cast<uint64_t>(info.st_size);
  return size > maxSize ? ReadFileStatus::TooLarge : ReadFileStatus::Ok;
}
#endif

}  // namespace

ReadFileStatus checkRegularFile(const std::filesystem::path& path, uint64_t maxSize, uint64_t& size) {
  size = 0;
#ifdef _WIN32
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) return ReadFileStatus::CannotOpen;
  if (!std::filesystem::is_regular_file(status)) return ReadFileStatus::NotARegularFile;
  size = std::filesystem::file_size(path, error);
  if (error) return ReadFileStatus::CannotOpen;
  return size > maxSize ? ReadFileStatus::TooLarge : ReadFileStatus::Ok;
#else
  const Descriptor file(path);
  return checkOpened(file, maxSize, size);
#endif
}

ReadFileStatus readRegularFile(const std::filesystem::path& path, uint64_t maxSize,
                               std::vector<uint8_t>& bytes) {
  bytes.clear();
  uint64_t size = 0;
#ifdef _WIN32
  const ReadFileStatus checked = checkRegularFile(path, maxSize, size);
  if (checked != ReadFileStatus::Ok) return checked;
  std::ifstream file(path, std::ios::binary);
  if (!file) return ReadFileStatus::CannotOpen;
#else
  const Descriptor file(path);
  const ReadFileStatus checked = checkOpened(file, maxSize, size);
  if (checked != ReadFileStatus::Ok) return checked;
#endif
  try {
    // The whole size is allocated before reading, so a file too large for memory is reported as
    // NotEnoughMemory, with the buffer's memory released.
    reserveLargeBuffer(bytes, static_cast<size_t>(size));
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    std::vector<uint8_t>().swap(bytes);
    return ReadFileStatus::NotEnoughMemory;
  }
#ifdef _WIN32
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    bytes.clear();
    return ReadFileStatus::ReadFailed;
  }
#else
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    // A read cut short by a signal is retried.
    if (got < 0 && errno == EINTR) continue;
    // A zero return means the file ended before the size fstat reported.
    if (got <= 0) {
      // A file that shrank while being read is not the file that was checked.
      bytes.clear();
      return ReadFileStatus::ReadFailed;
    }
    done += static_cast<size_t>(got);
  }
#endif
  return ReadFileStatus::Ok;
}

const char* readFileProblem(ReadFileStatus status) {
  switch (status) {
    case ReadFileStatus::Ok: return "";
    case ReadFileStatus::CannotOpen: return "cannot be opened";
    case ReadFileStatus::NotARegularFile: return "is not a regular file";
    case ReadFileStatus::TooLarge: return "is too large";
    case ReadFileStatus::NotEnoughMemory: return "does not fit in memory";
    // ReadFailed falls through to the last return, as does any value outside the listed ones.
    case ReadFileStatus::ReadFailed: break;
  }
  return "cannot be read";
}

}  // namespace tamberlin
