/*
 * Reads a whole firmware file into memory for an update, reporting each failure through the prompt
 * and returning nothing. The file is opened, sized by seeking to its end, checked for a .bin
 * extension, then read into a buffer of exactly that size. The closer releases the file on every
 * return.
 */
#include "radio/firmware_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>

#include "radio/radio_messages.h"
#include "support/ascii_text.h"
#include "support/prompt.h"

namespace tamberlin {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::optional<std::vector<uint8_t>> readFirmwareFile(const std::string& path, Prompt& prompt) {
  using namespace radio_messages;
  auto refuse = [&prompt, &path](const char* text, bool withName = true) {
    prompt.error(withName ? text + path : std::string(text));
    return std::nullopt;
  };
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  // A directory is refused even when fopen managed to open it.
  if (!file || std::filesystem::is_directory(path)) return refuse(kCannotOpenFirmware);
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return refuse(kSeekError);
  const long length = std::ftell(file.get());
  if (length < 0) return refuse(kSeekError);
  // An empty file is refused with a message that does not include the file name.
  if (length < 1) return refuse(kFileSizeError, false);
  // The lower-cased extension only needs to contain ".bin", so ".BIN" passes.
  if (asciiLowerCased(std::filesystem::path(path).extension().string()).find(".bin") == std::string::npos) {
    return refuse(kNotBinFile);
  }
  std::vector<uint8_t> bytes;
  try {
    // A failed allocation for a large size is caught and reported instead of ending the program.
    bytes.assign(static_cast<size_t>(length), 0xFF);
  } catch (const std::bad_alloc&) {
    return refuse(kFileNotEnoughMemory);
  }
  if (std::fseek(file.get(), 0, SEEK_SET) != 0) return refuse(kSeekError);
  // A short read is refused, so a file that shrank after it was sized is never returned
  // part-filled.
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return refuse(kFileReadError);
  return bytes;
}

}  // namespace tamberlin
