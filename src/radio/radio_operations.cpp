/*
 * Runs each radio procedure the same way: take the radio lock, open the connection through open(),
 * which also checks the radio's mode, call started(), do the transfer, restart the radio, release
 * the lock, restart settleTick_, report any failure through prompt_, then block in settle().
 * Refusals before started() go through refuse() or open()'s own cleanup and return NotStarted;
 * failures after it return Failed. A codeplug write goes through backUpWriteAndVerify(), which
 * reads a backup first and afterwards reads the image back to compare it block by block.
 * settleTick_ is shared by all procedures, so the settle wait counts from the last restart.
 */
#include "radio/radio_operations.h"

#include <chrono>
#include <mutex>
#include <new>
#include <vector>

#include "radio/codeplug_backup.h"
#include "radio/firmware_container.h"
#include "radio/firmware_write.h"
#include "radio/radio_link.h"
#include "radio/radio_messages.h"
#include "radio/spi_flash.h"
#include "radio/user_database_image.h"
#include "support/prompt.h"

namespace tamberlin {

using namespace radio_messages;

namespace {

// Poll interval of settle(): with kSettleSeconds at 5 the wait takes about 250 sleeps of 20 ms,
// unless the cancel flag ends it sooner.
constexpr auto kSettleStep = std::chrono::milliseconds(20);
// Only used by the firmware file check that writeFirmware makes before the radio is opened.
constexpr size_t kDefaultBlockSize = 1024;

}  // namespace

// settleTick_ runs on the link's clock, so whatever clock the link uses also times the settle
// wait.
RadioOperations::RadioOperations(RadioLink& link, Prompt& prompt)
    : link_(link), prompt_(prompt), settleTick_(link.clock()) {}

void RadioOperations::started() {
  // With no handler set, nothing happens.
  if (started_) started_();
}

void RadioOperations::settle() {
  // Ends once kSettleSeconds have passed since settleTick_ was last restarted, or once the cancel
  // flag reads true; with a null cancel_ only time ends it. If the restart was more than 5 s ago,
  // it does not sleep at all.
  while (settleTick_.elapsedSeconds() < kSettleSeconds && !(cancel_ != nullptr && cancel_->load())) {
    link_.clock().sleepFor(kSettleStep);
  }
}

void RadioOperations::refuse(std::unique_lock<std::mutex>& lock, const std::string& message) {
  // open() may already have released the lock, and unlock() on a unique_lock that owns nothing
  // throws, so it is only unlocked when owned.
  if (lock.owns_lock()) lock.unlock();
  link_.CloseConnection(true);
  prompt_.beep(440, 100);
  prompt_.error(message);
}

void RadioOperations::failed(const std::string& message) {
  prompt_.beep(440, 100);
  prompt_.error(message);
}

bool RadioOperations::open(std::unique_lock<std::mutex>& lock, const std::string& path, Mode mode) {
  // Drops any earlier connection before the lock is taken; `lock` must arrive unowned, since
  // lock() on an owned unique_lock throws.
  link_.CloseConnection(true);
  lock.lock();
  link_.SetProgress(0);
  if (!link_.OpenConnection(path)) {
    lock.unlock();
    link_.CloseConnection(true);
    // Any other failure to open is told by the log alone; this one the user can mend.
    if (link_.accessDenied()) failed(noPermissionMessage());
    return false;
  }
  // Both sides are booleans: asking for Firmware while the radio runs normally gives true !=
  // false, and the user is told the firmware mode is needed.
  if (link_.IsNormalMode() != (mode == Mode::Normal)) {
    refuse(lock, mode == Mode::Normal ? kNormalModeNeeded : kFirmwareModeNeeded);
    return false;
  }
  return true;
}

RadioOperationResult RadioOperations::readCodeplug(const std::string& path, std::span<uint8_t> image,
                                                   const std::function<void()>& onRead) {
  // Deferred, so that open() can close any old connection before the lock is held.
  std::unique_lock lock(link_.radioLock(), std::defer_lock);
  if (!open(lock, path, Mode::Normal)) return RadioOperationResult::NotStarted;
  started();
  // onRead only runs after a good read, while the lock is still held and before the radio is
  // restarted.
  const bool ok = link_.ReadCodeplug(image);
  if (ok && onRead) onRead();
  // The restart is requested whether or not the read worked.
  link_.RebootRadio();
  lock.unlock();
  // The settle clock starts from the restart, so time spent showing the message in failed() counts
  // towards the 5-second wait.
  settleTick_.restart();
  if (!ok) failed(kReadFailed);
  settle();
  return ok ? RadioOperationResult::Done : RadioOperationResult::Failed;
}

RadioOperationResult RadioOperations::writeCodeplug(const std::string& path,
                                                    std::span<const uint8_t> codeplug) {
  std::unique_lock lock(link_.radioLock(), std::defer_lock);
  if (!open(lock, path, Mode::Normal)) return RadioOperationResult::NotStarted;
  started();
  // Backup, write and verify all run inside one connection and one lock hold; a returned string is
  // the message for the user.
  const std::optional<std::string> failure = backUpWriteAndVerify(codeplug);
  link_.RebootRadio();
  lock.unlock();
  settleTick_.restart();
  if (failure) failed(*failure);
  settle();
  return failure ? RadioOperationResult::Failed : RadioOperationResult::Done;
}

std::optional<std::string> RadioOperations::backUpWriteAndVerify(std::span<const uint8_t> codeplug) {
  const std::span<const uint8_t> image = RadioLink::codeplugImage(codeplug);
  // Bytes the radio would refuse go straight to the write, which refuses
  // them before anything is sent.
  if (image.empty()) {
    link_.WriteCodeplug(codeplug);
    return kWriteFailed;
  }

  // Sized to the image and prefilled with 0xFF; the same buffer serves the backup read and the
  // verify read.
  std::vector<uint8_t> radioImage(image.size(), 0xFF);
  std::string backup;
  // With no backup folder, nothing is read or saved first, and tellBackup stays silent.
  if (!backupFolder_.empty()) {
    link_.LogLine("");
    link_.LogLine(kBackingUp);
    if (!link_.ReadCodeplug(radioImage)) return kBackupReadFailed;
    // The file contents come from backupFileBytes, given both the codeplug about to be written and
    // the image just read from the radio.
    const auto saved = saveCodeplugBackup(backupFolder_, backupModelName(codeplug), link_.clock().wallTime(),
                                          backupFileBytes(codeplug, radioImage));
    if (!saved) {
      link_.LogLine(" error: could not save the backup in .. " + backupFolder_.string());
      return kBackupSaveFailed + backupFolder_.string();
    }
    backup = saved->string();
    link_.LogLine(kBackupSavedTo + backup);
    link_.LogLine("");
  }
  // Once a backup exists, every later failure logs where it is, so the user can write it back.
  const auto tellBackup = [&] {
    if (!backup.empty()) link_.LogLine(backupCanBeWrittenBack(backup));
  };

  if (!link_.WriteCodeplug(codeplug)) {
    tellBackup();
    return kWriteFailed;
  }
  link_.LogLine("");
  link_.LogLine(kVerifying);
  // Refilled so that no byte left from the backup read can take part in the comparison.
  std::fill(radioImage.begin(), radioImage.end(), 0xFF);
  if (!link_.ReadCodeplug(radioImage)) {
    tellBackup();
    return kVerifyReadFailed;
  }
  // Compares in blocks of RadioLink::kDefaultBlockSize numbered from kFirstDataBlock; the first
  // mismatch names its block and fails the write.
  if (const auto block =
          firstDifferingBlock(image, radioImage, RadioLink::kDefaultBlockSize, RadioLink::kFirstDataBlock)) {
    // Turns the block number back into a byte offset: with a 1024-byte block, block
    // kFirstDataBlock+3 gives 3072 (0xC00).
    const size_t address =
        static_cast<size_t>(*block - RadioLink::kFirstDataBlock) * RadioLink::kDefaultBlockSize;
    link_.LogLine(verifyFailedLogLine(*block, address));
    tellBackup();
    return verifyFailedMessage(*block, backup);
  }
  link_.LogLine(kVerified);
  return std::nullopt;
}

RadioOperationResult RadioOperations::writeFirmware(const std::string& path, std::span<const uint8_t> file) {
  // A file that is not the maker's container for this radio is turned away
  // while the radio still sits in its bootloader untouched; the checks run
  // again with the radio's own block size once it is open.
  const FirmwareCheckResult checked = checkFirmwareContainer(file, kDefaultBlockSize);
  // A refused file logs each line the check returned and never touches the radio.
  if (!checked.ok()) {
    link_.LogLine("");
    for (const std::string& line : checked.lines) link_.LogLine(line);
    failed(kFirmwareFileRefused);
    return RadioOperationResult::NotStarted;
  }

  std::unique_lock lock(link_.radioLock(), std::defer_lock);
  if (!open(lock, path, Mode::Firmware)) return RadioOperationResult::NotStarted;
  started();
  link_.LogLine("");
  link_.LogLine(kDoNotSwitchOff);
  link_.LogLine("");
  link_.LogLine("");
  // After a firmware write the radio gets ResetRadio rather than RebootRadio, whether the write
  // worked or not.
  const bool ok = WriteFirmware(link_, file);
  link_.ResetRadio();
  lock.unlock();
  settleTick_.restart();
  if (!ok) failed(kFirmwareWriteFailed);
  settle();
  return ok ? RadioOperationResult::Done : RadioOperationResult::Failed;
}

RadioOperationResult RadioOperations::readFlashChip(
    const std::string& path, const std::function<std::optional<std::string>()>& chooseFile) {
  std::unique_lock lock(link_.radioLock(), std::defer_lock);
  if (!open(lock, path, Mode::Normal)) return RadioOperationResult::NotStarted;
  // A size of 0 means the chip size is unknown, so the connection is refused before anything is
  // read.
  const size_t flashSize = link_.flashSize();
  if (flashSize == 0) {
    refuse(lock, kNoFlashChipSize);
    return RadioOperationResult::NotStarted;
  }
  std::vector<uint8_t> dump;
  // The size comes from the radio, so the allocation can fail; that becomes a refusal instead of
  // an escaping exception.
  try {
    dump.assign(flashSize, 0xFF);
  } catch (const std::bad_alloc&) {
    refuse(lock, kNotEnoughMemory);
    return RadioOperationResult::NotStarted;
  }
  started();
  // Reads the whole chip, from address 0, into dump.
  const bool ok = ReadFlash(link_, 0, flashSize, dump);
  link_.RebootRadio();
  lock.unlock();
  settleTick_.restart();
  RadioOperationResult result = RadioOperationResult::Done;
  if (!ok) {
    failed(kFlashReadFailed);
    result = RadioOperationResult::Failed;
  } else if (const std::optional<std::string> name = chooseFile ? chooseFile() : std::nullopt;
             name && !name->empty()) {
    // The outcome of the disk write picks the message; both disk errors turn the result into
    // Failed even though the radio read worked.
    switch (writeFileAtomically(*name, dump, dumpWriteOptions_)) {
      case WriteStatus::Ok: link_.LogLine(kFlashSavedTo + *name); break;
      case WriteStatus::CannotCreate:
        failed(kCannotCreateFile + *name);
        result = RadioOperationResult::Failed;
        break;
      case WriteStatus::ShortWrite:
        failed(kWriteError + *name);
        result = RadioOperationResult::Failed;
        break;
    }
  }
  settle();
  return result;
}

RadioOperationResult RadioOperations::eraseUserDatabase(const std::string& path) {
  std::unique_lock lock(link_.radioLock(), std::defer_lock);
  if (!open(lock, path, Mode::Normal)) return RadioOperationResult::NotStarted;
  const size_t flashSize = link_.flashSize();
  if (flashSize == 0) {
    refuse(lock, kNoFlashChipSize);
    return RadioOperationResult::NotStarted;
  }
  started();
  // Erases from kUserDatabaseAddress to the end of the chip; a chip no bigger than that address
  // gives an area of 0 instead of a wrapped size_t.
  const size_t area = flashSize > kUserDatabaseAddress ? flashSize - kUserDatabaseAddress : 0;
  const bool ok = EraseFlash(link_, kUserDatabaseAddress, area);
  link_.RebootRadio();
  lock.unlock();
  settleTick_.restart();
  if (ok) {
    link_.LogLine(kFlashErased);
  } else {
    failed(kFlashEraseFailed);
  }
  settle();
  return ok ? RadioOperationResult::Done : RadioOperationResult::Failed;
}

RadioOperationResult RadioOperations::writeUserDatabase(const std::string& path, RadioUserList& users) {
  // An empty list is reported as information, with no beep and no connection.
  if (users.size() == 0) {
    prompt_.information(kNoDatabase);
    return RadioOperationResult::NotStarted;
  }
  // Unlike open(), this path takes the lock at once and closes the old connection with false.
  std::unique_lock lock(link_.radioLock());
  link_.CloseConnection(false);
  link_.SetProgress(0);
  if (!link_.OpenConnection(path)) {
    // Here every open failure is shown, either as the access message or as kCannotOpenDevice.
    refuse(lock, link_.accessDenied() ? noPermissionMessage() : kCannotOpenDevice);
    return RadioOperationResult::NotStarted;
  }
  // The mode is checked before the chip size: a radio in its bootloader has
  // no chip size, and the user needs to hear that it must be restarted.
  if (!link_.IsNormalMode()) {
    refuse(lock, kNormalModeNeeded);
    return RadioOperationResult::NotStarted;
  }
  // The database must start inside the chip, so a chip of kUserDatabaseAddress bytes or fewer is
  // refused.
  if (link_.flashSize() <= kUserDatabaseAddress) {
    refuse(lock, kNoSpiFlashSize);
    return RadioOperationResult::NotStarted;
  }
  UserDatabaseImage image;
  const UserImageResult built = buildUserDatabaseImage(users, link_.flashSize(), image);
  // The list is released whether or not the image was built.
  users.release();
  if (built != UserImageResult::Ok) {
    refuse(lock, kImageNotEnoughMemory);
    return RadioOperationResult::NotStarted;
  }
  started();
  const bool ok = WriteFlash(link_, kUserDatabaseAddress, image.bytes);
  link_.RebootRadio();
  lock.unlock();
  settleTick_.restart();
  if (!ok) failed(kDatabaseWriteFailed);
  settle();
  return ok ? RadioOperationResult::Done : RadioOperationResult::Failed;
}

void RadioOperations::reboot() {
  // Neither the lock nor open() is used here; the settle clock restarts before the reset is sent.
  settleTick_.restart();
  link_.ResetRadio();
  settle();
}

}  // namespace tamberlin
