#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>

namespace tamberlin {

enum class WriteStatus {
  Ok,
  CannotCreate,  // the temporary file could not be made, or not put in place
  ShortWrite,    // the disk took fewer bytes than it was given
};

struct AtomicWriteOptions {
  // Pretends the disk fills up after this many bytes, so tests can check that a
  // failed write leaves the old file untouched.
  std::optional<size_t> failAfterBytes;
};

// Writes the bytes to a temporary file in the target's folder, flushes it to the
// disk and renames it over the target. On failure the target is left exactly as
// it was and the temporary file is removed. A target that is a symbolic link
// is written through: the file it points to is replaced, the link stays. The
// replaced file's permission bits carry over. Temporary files of this target
// that a killed save left behind are removed first.
WriteStatus writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                const AtomicWriteOptions& options = {});

// The same for a file written in pieces (a header, then one line at a time):
// the pieces go to a temporary file beside the target, and only commit() puts
// it in place. Dropped without a successful commit, the writer removes the
// temporary file and the target stays as it was.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path target, AtomicWriteOptions options = {});
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file; false when it cannot be made.
  bool open();
  // False when the disk took fewer bytes than it was given; the file is then
  // discarded and every later write fails too.
  bool write(std::span<const uint8_t> bytes);
  // Flushes the temporary file to the disk and renames it over the target.
  WriteStatus commit();

 private:
  void discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  AtomicWriteOptions options_;
  std::FILE* file_ = nullptr;
  size_t written_ = 0;
  bool failed_ = false;
};

}  // namespace tamberlin
