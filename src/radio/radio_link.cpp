/*
 * Carries out the radio's procedures over the DFU connection in dfu_. OpenConnection opens the
 * device and records the block size, transfer buffer, read protection, string descriptors and
 * flash chip, and the later procedures depend on that state. Reading and writing the codeplug
 * share one sequence: select configuration 1, send 0x91/0x01 and the five queries, set the address
 * to 0, then move blocks numbered from kFirstDataBlock. Each step reports through log and
 * SetProgress. Only CloseConnection ever takes radioLock_, and only when it is asked to.
 */
#include "radio/radio_link.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "codeplug/radio_models.h"
#include "radio/radio_messages.h"
#include "radio/spi_flash_chip.h"
#include "support/ascii_text.h"
#include "support/endian.h"

namespace tamberlin {

namespace {

constexpr int kFirstDataBlock = RadioLink::kFirstDataBlock;
// The codeplug is read as this many data blocks; with 1024-byte blocks that comes to 256 KiB.
constexpr int kCodeplugBlocks = 256;

struct Query {
  uint8_t number;
  size_t replyLength;
};
// Each pair is a query number sent with command 0xA2 and the length of the reply read back;
// runQueries indexes its error lines in this same order.
constexpr std::array<Query, 5> kQueries{{{1, 32}, {2, 4}, {3, 24}, {4, 8}, {7, 16}}};

template <typename... Args>
std::string formatted(const char* format, Args... args) {
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// Byte 0 is the command, and writeLe32 puts the 32-bit address in bytes 1 to 4.
std::array<uint8_t, 5> addressCommand(uint8_t command, uint32_t address) {
  std::array<uint8_t, 5> bytes{command};
  writeLe32(bytes, 1, address);
  return bytes;
}

}  // namespace

RadioLink::RadioLink(UsbDriver& driver, Clock& clock, RadioLinkObserver& observer)
    : observer_(observer), waitTick_(clock), dfu_(driver, waitTick_) {}

void RadioLink::SetProgress(int value) {
  // lastProgress_ starts at -1, so the first call always reaches the observer; a repeat of the
  // same position is dropped.
  value = std::clamp(value, 0, kProgressMaximum);
  if (value == lastProgress_) return;
  lastProgress_ = value;
  observer_.setProgress(value);
}

void RadioLink::SetProgressFraction(int64_t value, int64_t total) {
  // A total below 1 would divide by zero, so nothing is reported. For example, 129 of 258 gives
  // 200*129/258 = 100.
  if (total < 1) return;
  value = std::clamp<int64_t>(value, 0, total);
  SetProgress(static_cast<int>(kProgressMaximum * value / total));
}

bool RadioLink::OpenConnection(const std::string& path) {
  if (IsOpen()) return false;
  devicePath_ = path;
  log("");
  log("Opening " + path + " ");
  accessDenied_ = false;
  if (const uint32_t opened = dfu_.Open(path); opened != kUsbOk) {
    // The flag is reset on each attempt, so it describes only the latest open.
    accessDenied_ = opened == kUsbAccessDenied;
    if (accessDenied_) {
      for (const std::string& line : radio_messages::noPermissionLogLines()) log(line);
    } else {
      log(" open failed ");
    }
    return false;
  }
  flashSize_ = 0;
  flashChipName_.clear();
  functional_ = {};
  if (dfu_.DfuDescriptor(dfuInterface_, alternateCount_, functional_) != kUsbOk) {
    log(" get dfu descriptor failed ");
    return false;
  }
  // A reported transfer size of 0 falls back to 1024, and the transfer buffer is sized to match
  // the block size.
  blockSize_ = functional_.transferSize();
  if (blockSize_ == 0) {
    log(" invalid block size ");
    blockSize_ = kDefaultBlockSize;
  }
  transferBuffer_.assign(blockSize_, 0);
  log("");
  log(formatted("block size: %d ", static_cast<int>(blockSize_)));

  if (dfu_.DeviceDescriptor(deviceDescriptor_) == kUsbOk) {
    log("");
    const uint16_t version = functional_.dfuVersion();
    // Ids are printed only for DFU versions from 0x011A up to but not including 0x0120; another
    // non-zero version logs a warning, and 0 logs nothing. A bcdDevice of 0x0102 prints as 1.02.
    if (version >= 0x011A && version < 0x0120) {
      const uint16_t bcdDevice = readLe16(deviceDescriptor_, 12);
      log(formatted("vid: 0x%04X ", readLe16(deviceDescriptor_, 8)));
      log(formatted("pid: 0x%04X ", readLe16(deviceDescriptor_, 10)));
      log(formatted("ver: %d.%02X ", bcdDevice >> 8, bcdDevice & 0xFF));
    } else if (version != 0) {
      log("Bad DFU protocol version. Should be 1.1A ");
    }
  }

  // A protected radio refuses to hand out its memory: the first data block
  // read leaves it in the error state.
  readProtected_ = false;
  // The probe sets the address to 0 in configuration 1, uploads the first data block and checks
  // the status. It then returns to configuration 0 whatever the result; if the pointer download
  // fails, readProtected_ stays false.
  if (!dfu_.SelectAndWait(0, 0, 1)) {
    log(" error: select current config ");
    return false;
  }
  const auto pointer = addressCommand(0x21, 0);
  if (dfu_.DownloadAndWait(pointer, 0)) {
    std::array<uint8_t, 5> probe{};
    dfu_.Upload(probe, kFirstDataBlock);
    DfuStatus status;
    dfu_.GetStatus(status);
    if (status.state() == kDfuError) readProtected_ = true;
    dfu_.WaitForIdle(1);
  }
  dfu_.SelectAndWait(0, 0, 0);
  log("");
  log(readProtected_ ? "unit is READ PROTECTED " : "unit is not read protected ");

  if (!dfu_.SelectAndWait(0, 0, 0)) {
    log(" error: select current config ");
    return false;
  }

  log("");
  // Strings 1 to 7 go to descriptorTexts_[0..6]. One that cannot be read stays empty, so
  // IsNormalMode sees it as not matching.
  for (int i = 1; i <= 7; ++i) {
    std::string& text = descriptorTexts_[static_cast<size_t>(i - 1)];
    text.clear();
    std::string value;
    if (dfu_.StringAndWait(i, value, 256)) {
      text = formatted("desc %d: ", i) + value;
      log(text);
    }
  }

  log("");
  if (IsNormalMode()) {
    IdentifyFlash();
    if (flashSize_ >= 1 && !flashChipName_.empty()) {
      log(formatted("SPI flash chip: %d bytes, ", static_cast<int>(flashSize_)) + flashChipName_);
      log("");
    }
  }
  return true;
}

void RadioLink::CloseConnection(bool takeLock) {
  std::unique_lock lock(radioLock_, std::defer_lock);
  if (takeLock) lock.lock();
  dfu_.Abort();
  dfu_.Close();
  transferBuffer_.clear();
}

bool RadioLink::IsNormalMode() const {
  // Looks for "dfu config", ignoring case, in string descriptor 4 from the last OpenConnection.
  return asciiLowerCased(descriptorTexts_[3]).find("dfu config") != std::string::npos;
}

bool RadioLink::RadioCommand(uint8_t a, uint8_t b) {
  const std::array<uint8_t, 2> command{a, b};
  return dfu_.DownloadAndWait(command, 0);
}

bool RadioLink::SetAddress(uint32_t address) {
  return dfu_.DownloadAndWait(addressCommand(0x21, address), 0);
}

bool RadioLink::EraseBlock(uint32_t address) {
  return dfu_.DownloadAndWait(addressCommand(0x41, address), 0);
}

bool RadioLink::IdentifyFlash() {
  // Command 0x05 goes down on block 1 and the 4-byte reply comes up on block 1. Any failure clears
  // the name and size, so OpenConnection logs no chip.
  const std::array<uint8_t, 1> command{0x05};
  std::array<uint8_t, 4> reply{};
  if (!dfu_.DownloadAndWait(command, 1) || !dfu_.UploadAndWait(reply, 1)) {
    flashChipName_.clear();
    flashSize_ = 0;
    return false;
  }
  const SpiFlashChip chip = spiFlashChipFor(jedecIdFromReply(reply));
  flashChipName_ = chip.name;
  flashSize_ = chip.size;
  return true;
}

void RadioLink::RebootRadio() {
  SetProgress(0);
  log("rebooting the radio .. ");
  dfu_.SelectAndWait(0, 0, 0);
  RadioCommand(0x91, 0x05);
  CloseConnection(false);
  log(" done ");
}

bool RadioLink::ResetRadio() {
  // Returns false only when there is no path to reopen. It returns true even if the reopen fails;
  // the status requests and the empty download are sent only when Open succeeds.
  CloseConnection(false);
  if (devicePath_.empty()) return false;
  SetProgress(0);
  log("rebooting the radio ..");
  if (dfu_.Open(devicePath_) == kUsbOk) {
    DfuStatus status;
    uint8_t state = 0;
    dfu_.GetStatus(status);
    dfu_.GetStatus(status);
    dfu_.GetState(state);
    dfu_.Download({}, 0);
    dfu_.GetStatus(status);
    dfu_.Close();
  }
  log(" done ");
  return true;
}

bool RadioLink::runQueries(const std::array<const char*, 5>& errorLines) {
  for (size_t i = 0; i < kQueries.size(); ++i) {
    // The command's result is not checked. Only a failed reply upload stops the run, and it logs
    // the error line with the same index.
    RadioCommand(0xA2, kQueries[i].number);
    std::vector<uint8_t> reply(kQueries[i].replyLength);
    if (!dfu_.UploadAndWait(reply, 0)) {
      log(errorLines[i]);
      return false;
    }
  }
  return true;
}

bool RadioLink::ReadCodeplug(std::span<uint8_t> destination) {
  SetProgress(0);
  log("read codeplug ");
  if (!dfu_.SelectAndWait(0, 0, 1)) {
    log(" error: config ");
    return false;
  }
  if (!RadioCommand(0x91, 0x01)) {
    log(" error 1 ");
    return false;
  }
  if (!runQueries({" error 2 ", " error 3 ", " error 4 ", " error 5 ", " error 6 "})) return false;
  if (blockSize_ == 0) {
    log(" error: no block size ");
    return false;
  }
  // The memory is 256 blocks of 1024 bytes; blocks of another size cannot
  // make it up, and a read that "succeeded" without it would hand the slot a
  // blank codeplug in place of the radio's.
  if (blockSize_ != kDefaultBlockSize) {
    log(formatted(" error: block size %d, the codeplug is read in blocks of 1024 ",
                  static_cast<int>(blockSize_)));
    return false;
  }
  if (!SetAddress(0)) {
    log(" error: address pointer ");
    return false;
  }
  std::vector<uint8_t> image(kCodeplugImageSize);
  // Blocks arrive through the transfer buffer so that a radio with another
  // block size cannot make the read run past the image.
  transferBuffer_.assign(blockSize_, 0);
  size_t offset = 0;
  for (int block = kFirstDataBlock; block < kFirstDataBlock + kCodeplugBlocks; ++block) {
    if (!dfu_.UploadAndWait(transferBuffer_, static_cast<uint16_t>(block))) {
      log(" error: reading block ");
      return false;
    }
    if (offset < image.size()) {
      std::copy_n(transferBuffer_.begin(), std::min(blockSize_, image.size() - offset),
                  image.begin() + offset);
    }
    offset += blockSize_;
    // Progress counts the two command blocks too: block 2 gives 200*3/258 = 2, and the last block,
    // 257, gives 200.
    SetProgressFraction(block + 1, kFirstDataBlock + kCodeplugBlocks);
  }
  // The destination is touched only after a full read. It is filled with 0xFF first, so any part
  // past the image stays 0xFF. An empty span reads the radio but keeps nothing.
  if (!destination.empty() && offset == kCodeplugImageSize) {
    std::fill(destination.begin(), destination.end(), 0xFF);
    std::copy_n(image.begin(), std::min(destination.size(), image.size()), destination.begin());
  }
  log(" done ");
  return true;
}

std::span<const uint8_t> RadioLink::codeplugImage(std::span<const uint8_t> bytes) {
  // A file of exactly kKib256FileSize that begins with "DfuSe" is cut to the image at
  // kMemoryImageOffset. Any other input must already be image-sized, or the result is empty.
  if (bytes.size() == kKib256FileSize && std::memcmp(bytes.data(), "DfuSe", 5) == 0) {
    bytes = bytes.subspan(kMemoryImageOffset, kKib256ImageSize);
  }
  return bytes.size() == kCodeplugImageSize ? bytes : std::span<const uint8_t>();
}

bool RadioLink::WriteCodeplug(std::span<const uint8_t> bytes) {
  SetProgress(0);
  log("write codeplug .. ");
  bytes = codeplugImage(bytes);
  if (bytes.empty()) {
    log(" error: incorrect codeplug size ");
    return false;
  }
  if (!dfu_.SelectAndWait(0, 0, 1)) {
    log(" error: config ");
    return false;
  }
  if (!RadioCommand(0x91, 0x01)) {
    log(" error: entering programming mode ");
    return false;
  }
  if (!runQueries({" error 1 ", " error 2 ", " error 3 ", " error 4 ", " error 5 "})) return false;
  constexpr std::array<const char*, 4> kEraseErrors{" error: block erase 0 ", " error: block erase 1 ",
                                                    " error: block erase 2 ", " error: block erase 3 "};
  // The four regions at 0, 0x10000, 0x20000 and 0x30000 are erased before any block is written,
  // and the first failure stops the write.
  for (uint32_t i = 0; i < kEraseErrors.size(); ++i) {
    if (!EraseBlock(i * 0x10000)) {
      log(kEraseErrors[i]);
      return false;
    }
  }
  if (blockSize_ == 0) {
    log(" error: invalid block size ");
    return false;
  }
  if (!SetAddress(0)) {
    log(" error: address pointer ");
    return false;
  }
  transferBuffer_.assign(blockSize_, 0xFF);
  int block = kFirstDataBlock;
  // A short last chunk leaves the rest of the buffer at 0xFF, so every download is a full block.
  for (size_t offset = 0; offset < bytes.size(); offset += blockSize_, ++block) {
    std::fill(transferBuffer_.begin(), transferBuffer_.end(), 0xFF);
    const size_t chunk = std::min(blockSize_, bytes.size() - offset);
    std::copy_n(bytes.begin() + static_cast<long>(offset), chunk, transferBuffer_.begin());
    // Block numbers are 16 bits: with a tiny block size they would wrap round
    // and overwrite the start of the memory.
    if (block > 0xFFFF || !dfu_.DownloadAndWait(transferBuffer_, static_cast<uint16_t>(block))) {
      log(" error: writing block ");
      return false;
    }
    // Progress is measured in bytes sent; the overshoot from a short last chunk is clamped to 200.
    SetProgressFraction(static_cast<int64_t>(offset + blockSize_), static_cast<int64_t>(bytes.size()));
  }
  log(" done ");
  return true;
}

}  // namespace tamberlin
