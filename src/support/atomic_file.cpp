#include "support/atomic_file.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tamberlin {

namespace {

std::filesystem::path temporaryPathBeside(const std::filesystem::path& target) {
  static std::mt19937_64 random{std::random_device{}()};
  const auto name = target.filename().string() + ".tmp-" + std::to_string(random() % 1000000000);
  return target.parent_path() / name;
}

bool flushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// Opens a new file that did not exist before, so two writers never share one.
std::FILE* createExclusive(const std::filesystem::path& path) {
  return std::fopen(path.string().c_str(), "wbx");
}

}  // namespace

WriteStatus writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                const AtomicWriteOptions& options) {
  AtomicFileWriter writer(target, options);
  if (!writer.open()) return WriteStatus::CannotCreate;
  if (!writer.write(bytes)) return WriteStatus::ShortWrite;
  return writer.commit();
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, AtomicWriteOptions options)
    : target_(std::move(target)), options_(options) {}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

bool AtomicFileWriter::open() {
  discard();
  failed_ = false;
  written_ = 0;
  for (int attempt = 0; attempt < 16 && file_ == nullptr; ++attempt) {
    temporary_ = temporaryPathBeside(target_);
    file_ = createExclusive(temporary_);
  }
  return file_ != nullptr;
}

bool AtomicFileWriter::write(std::span<const uint8_t> bytes) {
  if (file_ == nullptr || failed_) return false;
  size_t toWrite = bytes.size();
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
  if (file_ == nullptr) return failed_ ? WriteStatus::ShortWrite : WriteStatus::CannotCreate;
  const bool complete = flushToDisk(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  std::error_code ignored;
  if (!complete || !closed) {
    std::filesystem::remove(temporary_, ignored);
    failed_ = true;
    return WriteStatus::ShortWrite;
  }
  std::error_code renameError;
  std::filesystem::rename(temporary_, target_, renameError);
  if (renameError) {
    std::filesystem::remove(temporary_, ignored);
    return WriteStatus::CannotCreate;
  }
  return WriteStatus::Ok;
}

void AtomicFileWriter::discard() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

}  // namespace tamberlin
