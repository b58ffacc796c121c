#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "support/atomic_file.h"
#include "support/high_resolution_tick.h"

namespace tamberlin {

class Prompt;
class RadioLink;
class RadioUserList;

enum class RadioOperationResult {
  Done,
  Failed,      // the radio was worked on and the procedure failed
  NotStarted,  // refused before anything was sent: no radio, wrong mode, no chip, no data
};

// The radio operations as the programming window and the command line run
// them: open the radio, check its mode, run the procedure, restart the radio
// and let it settle, telling the user through `prompt` what went wrong and
// what to do. Each holds the radio lock for its whole run. They block, so the
// window calls them from a worker thread.
class RadioOperations {
 public:
  static constexpr double kSettleSeconds = 5;

  RadioOperations(RadioLink& link, Prompt& prompt);

  // Called once the radio is open and in the right mode, just before the
  // procedure starts (the window disables its buttons then).
  void setStartedHandler(std::function<void()> started) { started_ = std::move(started); }
  // The settle wait ends early once this is set (the window is going away).
  void setCancelFlag(const std::atomic<bool>* cancel) { cancel_ = cancel; }
  // How the flash dump is written (tests make the disk fail).
  void setDumpWriteOptions(AtomicWriteOptions options) { dumpWriteOptions_ = options; }
  // Where a codeplug write keeps the radio's earlier codeplug ("backups" in
  // the data folder); empty: no backup is made.
  void setBackupFolder(std::filesystem::path folder) { backupFolder_ = std::move(folder); }

  // Reads the 0x40000-byte memory into `image`; `onRead` runs once it is there.
  RadioOperationResult readCodeplug(const std::string& path, std::span<uint8_t> image,
                                    const std::function<void()>& onRead = {});
  // Before writing, the radio's codeplug is read and saved in the backup
  // folder; nothing is written when that fails. After writing, the codeplug is
  // read back and compared; a difference fails the write, naming the block.
  RadioOperationResult writeCodeplug(const std::string& path, std::span<const uint8_t> codeplug);
  // `file` is a whole firmware file; the radio must be in its bootloader.
  RadioOperationResult writeFirmware(const std::string& path, std::span<const uint8_t> file);
  // Reads the whole SPI flash, then asks `chooseFile` where to save it
  // (nothing: the dump is dropped).
  RadioOperationResult readFlashChip(const std::string& path,
                                     const std::function<std::optional<std::string>()>& chooseFile);
  RadioOperationResult eraseUserDatabase(const std::string& path);
  // `users` are released once the image is built.
  RadioOperationResult writeUserDatabase(const std::string& path, RadioUserList& users);
  // The Reboot button: restarts the radio without the radio lock.
  void reboot();

 private:
  enum class Mode { Normal, Firmware };
  // Opens the radio under the held lock and checks its mode; on failure the
  // lock is released and the connection closed, with the mode message shown.
  bool open(std::unique_lock<std::mutex>& lock, const std::string& path, Mode mode);
  void refuse(std::unique_lock<std::mutex>& lock, const std::string& message);
  // The steps of a codeplug write inside the open connection; the message
  // for the user when it fails, nothing when it worked.
  std::optional<std::string> backUpWriteAndVerify(std::span<const uint8_t> codeplug);
  void failed(const std::string& message);
  void started();
  void settle();

  RadioLink& link_;
  Prompt& prompt_;
  CHighResolutionTick settleTick_;
  std::function<void()> started_;
  const std::atomic<bool>* cancel_ = nullptr;
  AtomicWriteOptions dumpWriteOptions_;
  std::filesystem::path backupFolder_;
};

}  // namespace tamberlin
