#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tamberlin {

// What reading a file from outside the program found. A FIFO would block the
// read until some other program writes to it, a device could deliver without
// end and a folder has no bytes at all, so only regular files are read.
enum class ReadFileStatus {
  Ok,
  CannotOpen,
  NotARegularFile,
  TooLarge,
  NotEnoughMemory,
  ReadFailed,
};

// Checks without opening for reading (and so without blocking on a FIFO):
// Ok when `path` names a regular file (through links) of at most `maxSize`
// bytes, whose size then goes to `size`.
ReadFileStatus checkRegularFile(const std::filesystem::path& path, uint64_t maxSize, uint64_t& size);

// Reads a whole regular file of at most `maxSize` bytes into `bytes` (empty on
// any failure). An allocation failure is a status, never an exception.
ReadFileStatus readRegularFile(const std::filesystem::path& path, uint64_t maxSize,
                               std::vector<uint8_t>& bytes);

// A short English reason for a failed status ("is not a regular file").
const char* readFileProblem(ReadFileStatus status);

}  // namespace tamberlin
