/*
 * Simulates a USB radio that answers DFU class requests, with a normal mode holding a codeplug and
 * an SPI flash, and a bootloader mode holding the microcontroller flash. enumerate() lists it
 * while it is attached, and open() hands out at most one Handle, stamped with the current
 * generation; every Handle call takes mutex_ and fails with a no-device error once the generation
 * has moved on through reboot(), a detach or a Vanish fault. classRequest() first applies any
 * matching injected fault, then routes the request to download(), upload() or getStatus(), which
 * step state_ through the DFU states. A restart asked for by a command or by manifest sets
 * rebootPending_, and the reboot happens when the handle is released. The setters shape the device
 * and its faults; the getters read its memories and recorded requests.
 */
#include "radio/simulated_radio.h"

#include <algorithm>
#include <array>
#include <thread>

#include "radio/dfu.h"
#include "support/ascii_text.h"
#include "support/endian.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {

constexpr int kNoDeviceError = -4;  // what libusb calls LIBUSB_ERROR_NO_DEVICE
constexpr int kStallError = -9;     // LIBUSB_ERROR_PIPE
// Status that stall() leaves in status_; getStatus reports it until a ClrStatus request clears the
// error.
constexpr uint8_t kStatusErrStalled = 0x0F;
// SPI erase works on whole sectors of this size: address 0x12345 erases 0x10000 through 0x1FFFF.
constexpr uint32_t kSpiSectorSize = 0x10000;

struct Sector {
  uint32_t start;
  uint32_t size;
};
// The microcontroller flash sectors the bootloader erases on request.
constexpr std::array<Sector, 12> kInternalSectors{{{0x08000000, 0x4000},
                                                   {0x08004000, 0x4000},
                                                   {0x08008000, 0x4000},
                                                   {0x0800C000, 0x4000},
                                                   {0x08010000, 0x10000},
                                                   {0x08020000, 0x20000},
                                                   {0x08040000, 0x20000},
                                                   {0x08060000, 0x20000},
                                                   {0x08080000, 0x20000},
                                                   {0x080A0000, 0x20000},
                                                   {0x080C0000, 0x20000},
                                                   {0x080E0000, 0x20000}}};

// The replies to the maker's queries: made-up identification bytes of the
// lengths the radio answers with.
std::vector<uint8_t> queryReply(int query) {
  // Copies s into a buffer of `size` bytes padded with 0xFF and truncates longer text: "V01.00" in
  // 8 bytes leaves two trailing 0xFF.
  auto text = [](std::string_view s, size_t size) {
    std::vector<uint8_t> reply(size, 0xFF);
    std::copy_n(s.begin(), std::min(s.size(), size), reply.begin());
    return reply;
  };
  // Any other query number yields an empty reply, which executeBlock0 treats as an unknown query
  // and rejects.
  switch (query) {
    case 1: return text("TAMBERLIN SIMULATED RADIO", 32);
    case 2: return {0x01, 0x00, 0x00, 0x00};
    case 3: return text("SIM-0000000001", 24);
    case 4: return text("V01.00", 8);
    case 7: return text("2026.12.10", 16);
    default: return {};
  }
}

// Builds a USB string descriptor: the total length, descriptor type 3, then UTF-16 code units
// little-endian; "Tamberlin" gives 20 bytes with 20 in the first. The length byte is capped at
// 255.
std::vector<uint8_t> stringBytes(const std::u16string& text) {
  std::vector<uint8_t> raw(2 + 2 * text.size());
  raw[0] = static_cast<uint8_t>(std::min<size_t>(raw.size(), 255));
  raw[1] = 3;
  for (size_t i = 0; i < text.size(); ++i) writeLe16(raw, 2 + 2 * i, text[i]);
  return raw;
}

}  // namespace

// The USB handle that open() returns; it keeps the generation it was opened in, and each call
// takes the radio's mutex and checks alive() first.
class SimulatedRadio::Handle final : public UsbHandle {
 public:
  Handle(SimulatedRadio& radio, uint64_t generation) : radio_(radio), generation_(generation) {}
  // Releasing the handle may run a pending reboot, under the same mutex.
  ~Handle() override {
    std::lock_guard lock(radio_.mutex_);
    radio_.released(generation_);
  }

  UsbTransferResult readDeviceDescriptor(std::span<uint8_t> out) override {
    std::lock_guard lock(radio_.mutex_);
    if (!radio_.alive(generation_)) return {false, 0, kNoDeviceError};
    return copyOut(radio_.deviceDescriptor(), out);
  }
  UsbTransferResult readConfigurationDescriptor(uint8_t index, std::span<uint8_t> out) override {
    std::lock_guard lock(radio_.mutex_);
    if (!radio_.alive(generation_)) return {false, 0, kNoDeviceError};
    // Only configuration 0 exists; any other index stalls.
    if (index != 0) return {false, 0, kStallError};
    return copyOut(radio_.configurationDescriptor(), out);
  }
  UsbTransferResult readStringDescriptor(uint8_t index, uint16_t, std::span<uint8_t> out) override {
    std::lock_guard lock(radio_.mutex_);
    if (!radio_.alive(generation_)) return {false, 0, kNoDeviceError};
    const auto raw = radio_.stringDescriptor(index);
    // An index with neither a raw override nor a built-in text stalls.
    if (!raw) return {false, 0, kStallError};
    return copyOut(*raw, out);
  }
  bool selectSetting(uint8_t configurationIndex, uint8_t interfaceNumber, uint8_t alternate) override {
    std::lock_guard lock(radio_.mutex_);
    if (!radio_.alive(generation_)) return false;
    // Counts each select made on a live handle; a failSelectAt_ of 0 never matches, because the
    // count is at least 1 here.
    if (++radio_.selectsSeen_ == radio_.failSelectAt_) return false;
    // Only interface 0 of configuration 0, with alternate 0 or 1, exists.
    if (configurationIndex != 0 || interfaceNumber != 0 || alternate > 1) return false;
    radio_.alternate_ = alternate;
    // While a busy stall is held, selecting a setting does not bring the state back to idle.
    if (!radio_.stalledBusy_) radio_.state_ = kDfuIdle;
    return true;
  }
  UsbTransferResult classRequest(const UsbClassRequest& request, std::span<uint8_t> data,
                                 std::chrono::milliseconds) override {
    // A unique_lock, because classRequest may release it for a delay or a pause.
    std::unique_lock lock(radio_.mutex_);
    return radio_.classRequest(lock, generation_, request, data);
  }

 private:
  // Copies as much as fits in out and reports that count; a short buffer is not an error.
  static UsbTransferResult copyOut(const std::vector<uint8_t>& bytes, std::span<uint8_t> out) {
    const size_t n = std::min(bytes.size(), out.size());
    std::copy_n(bytes.begin(), n, out.begin());
    return {true, n, 0};
  }

  SimulatedRadio& radio_;
  uint64_t generation_;
};

// Default device path; open() and accessDenied() compare paths without regard to ASCII case.
SimulatedRadio::SimulatedRadio()
    : path_("\\\\?\\usb#vid_0483&pid_df11#simulated&0&1#{a5dcbf10-6530-11d2-901f-00c04fb951ed}") {}

bool SimulatedRadio::enumerate(std::vector<UsbDeviceProperties>& devices) {
  std::lock_guard lock(mutex_);
  // A detached radio is simply absent from the list; enumeration itself always reports success.
  if (attached_) {
    devices.push_back({path_, "Simulated radio (DFU)", "USB", "Tamberlin simulated radio", location_,
                       "Tamberlin", "simulated"});
  }
  return true;
}

std::unique_ptr<UsbHandle> SimulatedRadio::open(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Opened without sharing, like the radio's driver does.
  if (!attached_ || accessDenied_ || asciiLowerCased(path) != asciiLowerCased(path_) || openHandles_ > 0) {
    return nullptr;
  }
  // Only one handle can be open; a second open() is refused until the first is released or the
  // radio reboots.
  ++openHandles_;
  return std::make_unique<Handle>(*this, generation_);
}

bool SimulatedRadio::accessDenied(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return accessDenied_ && asciiLowerCased(path) == asciiLowerCased(path_);
}

void SimulatedRadio::setAccessDenied(bool denied) {
  std::lock_guard lock(mutex_);
  accessDenied_ = denied;
}

void SimulatedRadio::released(uint64_t generation) {
  // A handle from an earlier generation was written off when the generation changed, so it must
  // not lower the count again.
  if (generation != generation_) return;
  --openHandles_;
  // A restart requested while the handle was open takes effect when the handle closes.
  if (rebootPending_) reboot();
}

bool SimulatedRadio::alive(uint64_t generation) const { return attached_ && generation == generation_; }

// The new generation turns every outstanding handle into a dead one; memory contents, faults and
// recorded requests are kept.
void SimulatedRadio::reboot() {
  ++generation_;
  ++reboots_;
  openHandles_ = 0;
  rebootPending_ = false;
  mode_ = Mode::Normal;  // the bootloader only runs when started with the buttons held
  state_ = kDfuIdle;
  status_ = 0;
  reportedState_.reset();
  stalledBusy_ = false;
  stallNextCommand_ = false;
  programming_ = false;
  firmwareAreaOpen_ = false;
  alternate_ = 0;
  addressPointer_ = 0;
  lastQuery_ = -1;
  spiPending_ = SpiPending::None;
}

// An 18-byte USB device descriptor; the two ids and deviceVersion_ are written little-endian at
// offsets 8, 10 and 12.
std::vector<uint8_t> SimulatedRadio::deviceDescriptor() const {
  std::vector<uint8_t> d{18, 1, 0x00, 0x02, 0, 0, 0, 64, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1};
  writeLe16(d, 8, 0x0483);
  writeLe16(d, 10, 0xDF11);
  writeLe16(d, 12, deviceVersion_);
  return d;
}

// A 36-byte configuration descriptor: the configuration, two alternates of interface 0 naming
// string indices 4 and 5, and a DFU functional descriptor whose zero fields are patched below.
std::vector<uint8_t> SimulatedRadio::configurationDescriptor() const {
  std::vector<uint8_t> d{
      9,    2,
      0,    0,
      1,    1,
      0,    0xC0,
      50,  // configuration
      9,    4,
      0,    0,
      0,    0xFE,
      1,    2,
      4,  // DFU interface, alternate 0
      9,    4,
      0,    1,
      0,    0xFE,
      1,    2,
      5,  // alternate 1
      9,    kDfuFunctionalType,
      0x0B, 0,
      0,    0,
      0,    0,
      0,
  };
  // Offset 2 gets the total length, 36; offsets 30, 32 and 34 hold the functional descriptor's
  // detach timeout, transfer size and DFU version.
  writeLe16(d, 2, static_cast<uint16_t>(d.size()));
  writeLe16(d, 30, 255);
  writeLe16(d, 32, transferSize_);
  writeLe16(d, 34, dfuVersion_);
  return d;
}

std::optional<std::vector<uint8_t>> SimulatedRadio::stringDescriptor(int index) const {
  // A raw override for an index replaces the built-in string in both modes.
  if (auto raw = rawStrings_.find(index); raw != rawStrings_.end()) return raw->second;
  const bool normal = mode_ == Mode::Normal;
  switch (index) {
    case 0: return std::vector<uint8_t>{4, 3, 0x09, 0x04};
    case 1: return stringBytes(u"Tamberlin");
    case 2: return stringBytes(normal ? u"Simulated radio" : u"Simulated radio bootloader");
    case 3: return stringBytes(u"SIM0000000001");
    case 4:
      return stringBytes(normal ? u"DFU Config"
                                : u"@Internal Flash  /0x08000000/03*016Kg,01*016Kg,01*064Kg,07*128Kg");
    case 5: return stringBytes(normal ? u"DFU Data" : u"@Codeplug /0x00000000/04*064Kg");
    default: return std::nullopt;
  }
}

// A transfer size of 0 falls back to 1024-byte blocks for the address arithmetic.
size_t SimulatedRadio::blockSize() const { return transferSize_ == 0 ? 1024 : transferSize_; }

// Block transfers reach the codeplug in normal mode and the internal flash in the bootloader.
NorMemory& SimulatedRadio::dataMemory() { return mode_ == Mode::Normal ? codeplug_ : internalFlash_; }

// Enters the error state; later downloads and uploads stall until a ClrStatus returns the radio to
// idle.
UsbTransferResult SimulatedRadio::stall() {
  state_ = kDfuError;
  status_ = kStatusErrStalled;
  return {false, 0, kStallError};
}

SimulatedRadio::Fault* SimulatedRadio::matchFault(const UsbClassRequest& request,
                                                  std::span<const uint8_t> data) {
  // Negative match fields are wildcards; seen counts matching requests per fault, and a fault
  // fires only on its occurrence-th match, so afterwards it stays silent. The first fault that
  // fires wins, and faults after it do not count this request.
  for (Fault& f : faults_) {
    const RequestMatch& m = f.match;
    if (m.bRequest >= 0 && m.bRequest != request.bRequest) continue;
    if (m.block >= 0 && m.block != request.wValue) continue;
    // A command match looks only at the first data byte of a non-empty download.
    if (m.command >= 0 && (request.bRequest != kDfuDnload || data.empty() || data[0] != m.command)) continue;
    if (++f.seen == m.occurrence) return &f;
  }
  return nullptr;
}

UsbTransferResult SimulatedRadio::classRequest(std::unique_lock<std::mutex>& lock, uint64_t generation,
                                               const UsbClassRequest& request, std::span<uint8_t> data) {
  // Checked again after each point where the lock was released.
  if (!alive(generation)) return {false, 0, kNoDeviceError};
  // The lock is released during the delay so other threads can detach, resume or reconfigure the
  // radio meanwhile.
  if (requestDelay_.count() > 0) {
    const auto delay = requestDelay_;
    lock.unlock();
    std::this_thread::sleep_for(delay);
    lock.lock();
    if (!alive(generation)) return {false, 0, kNoDeviceError};
  }
  const bool toDevice = request.direction == UsbDirection::HostToDevice;
  if (recordRequests_) {
    // Data is kept only for host-to-device requests; for reads only the length is recorded.
    requests_.push_back({request.bRequest, request.wValue, data.size(),
                         toDevice ? std::vector<uint8_t>(data.begin(), data.end()) : std::vector<uint8_t>{}});
  }

  std::optional<size_t> shortLength;
  bool loseWrite = false;
  if (Fault* f = matchFault(request, data)) {
    switch (f->kind) {
      case FaultKind::Fail: return stall();
      case FaultKind::Vanish:
        // The radio detaches and the generation moves on, so this call and every later call on the
        // handle report no device.
        attached_ = false;
        ++generation_;
        return {false, 0, kNoDeviceError};
      case FaultKind::Pause:
        // Blocks this request until resume() or clearFaults() clears paused_, releasing the lock
        // while it waits; pauseReached_ lets waitUntilPaused() see that the pause was reached.
        paused_ = true;
        pauseReached_ = true;
        pauseChanged_.notify_all();
        pauseChanged_.wait(lock, [this] { return !paused_; });
        if (!alive(generation)) return {false, 0, kNoDeviceError};
        break;
      // Kept here and applied to the transferred count once the request succeeds.
      case FaultKind::Short: shortLength = f->value; break;
      // Armed here, then taken up by the next GetStatus that leaves the download-sync state.
      case FaultKind::StallBusy: stallNextCommand_ = true; break;
      case FaultKind::ReportState: reportedState_ = static_cast<uint8_t>(f->value); break;
      // Only non-empty downloads can be lost; any other request goes on normally.
      case FaultKind::LoseWrite: loseWrite = request.bRequest == kDfuDnload && !data.empty(); break;
    }
  }
  if (loseWrite) {
    // Acknowledged as if it had been written, with memory untouched, so only a read-back can
    // notice.
    state_ = kDfuDnloadSync;
    return {true, data.size(), 0};
  }

  UsbTransferResult result;
  switch (request.bRequest) {
    case kDfuDnload: result = download(request.wValue, data); break;
    case kDfuUpload: result = upload(request.wValue, data); break;
    case kDfuGetStatus: result = getStatus(data); break;
    case kDfuClrStatus:
      // Only the error state is cleared; in any other state ClrStatus just succeeds.
      if (state_ == kDfuError) {
        state_ = kDfuIdle;
        status_ = 0;
      }
      result = {true, 0, 0};
      break;
    case kDfuGetState:
      // GetState needs room for one byte; a ReportState fault replaces the value reported.
      if (data.empty()) return stall();
      data[0] = reportedState_.value_or(state_);
      result = {true, 1, 0};
      break;
    case kDfuAbort:
      // Abort returns to idle unless a busy stall is being held.
      if (!stalledBusy_) state_ = kDfuIdle;
      result = {true, 0, 0};
      break;
    default: return stall();
  }
  // A Short fault only lowers the reported count; the transfer itself already happened in full.
  if (result.ok && shortLength && *shortLength < result.transferred) result.transferred = *shortLength;
  return result;
}

UsbTransferResult SimulatedRadio::download(uint16_t block, std::span<const uint8_t> data) {
  // Downloads are taken only from an idle state; busy, sync, manifest and error states stall.
  if (state_ != kDfuIdle && state_ != kDfuDnloadIdle && state_ != kDfuUploadIdle) return stall();
  // Once a restart is pending, no further download or upload is accepted.
  if (rebootPending_) return stall();
  if (data.empty()) {
    // End of the transfer: the radio manifests and then restarts.
    state_ = kDfuManifestSync;
    return {true, 0, 0};
  }
  bool ok;
  // Block 0 carries commands, block 1 carries SPI flash commands, and blocks from 2 up carry data.
  if (block == 0) {
    ok = executeBlock0(data);
  } else if (block == 1) {
    ok = executeSpi(data);
  } else {
    // Block 2 lands at addressPointer_; with 1024-byte blocks, block 5 lands at addressPointer_ +
    // 3072. The sum is taken in 64 bits, so an address past 32 bits is refused rather than
    // wrapped.
    const uint64_t address = addressPointer_ + uint64_t{block - 2u} * blockSize();
    // Data is programmed only after programming mode was entered, and only on alternate 1.
    ok = programming_ && alternate_ == 1 && address <= UINT32_MAX &&
         dataMemory().program(static_cast<uint32_t>(address), data);
  }
  if (!ok) return stall();
  state_ = kDfuDnloadSync;
  return {true, data.size(), 0};
}

bool SimulatedRadio::executeBlock0(std::span<const uint8_t> command) {
  // download() passes only non-empty data here, so the first byte exists.
  const uint8_t code = command[0];
  // Two-byte 0x91 commands switch programming on, ask for a restart, or open the firmware area.
  if (code == 0x91 && command.size() >= 2) {
    switch (command[1]) {
      case 0x01: programming_ = true; return true;
      case 0x05: rebootPending_ = true; return true;
      // The firmware area opens only in bootloader mode with programming on; otherwise the command
      // fails and the area is left closed.
      case 0x31: firmwareAreaOpen_ = mode_ == Mode::Firmware && programming_; return firmwareAreaOpen_;
      default: return false;
    }
  }
  if (code == 0xA2 && command.size() >= 2) {
    // 0xA2 selects the reply that the next block-0 upload gives; unknown query numbers are
    // refused.
    if (queryReply(command[1]).empty()) return false;
    lastQuery_ = command[1];
    return true;
  }
  // The remaining commands are exactly five bytes: a code and a little-endian 32-bit address.
  if (command.size() != 5) return false;
  const uint32_t address = readLe32(command, 1);
  // 0x21 only moves the address pointer, in either mode and without programming mode.
  if (code == 0x21) {
    addressPointer_ = address;
    return true;
  }
  if (code == 0x41) {
    if (!programming_) return false;
    if (mode_ == Mode::Normal) {
      // In normal mode an erase takes one page of the codeplug, and the address must be page
      // aligned.
      return address % NorMemory::kPageSize == 0 && codeplug_.erase(address, NorMemory::kPageSize);
    }
    // In the bootloader the address must be the exact start of a listed sector, the firmware area
    // must be open, and the whole sector is erased.
    const auto sector = std::find_if(kInternalSectors.begin(), kInternalSectors.end(),
                                     [address](const Sector& s) { return s.start == address; });
    return firmwareAreaOpen_ && sector != kInternalSectors.end() &&
           internalFlash_.erase(sector->start, sector->size);
  }
  return false;
}

bool SimulatedRadio::executeSpi(std::span<const uint8_t> command) {
  // The SPI flash hangs off the radio's own firmware; the bootloader has no such commands.
  if (mode_ != Mode::Normal) return false;
  const uint8_t code = command[0];
  // 0x05 on its own asks for the chip id, which the next block-1 upload returns.
  if (code == 0x05 && command.size() == 1) {
    spiPending_ = SpiPending::Identify;
    return true;
  }
  if (command.size() < 5) return false;
  const uint32_t address = readLe32(command, 1);
  switch (code) {
    // 0x01 remembers an address for the next block-1 upload to read from; it needs no programming
    // mode.
    case 0x01:
      if (command.size() != 5) return false;
      spiPending_ = SpiPending::Read;
      spiAddress_ = address;
      return true;
    case 0x03:
      // Erases the whole sector that holds address, which must lie on the chip.
      return command.size() == 5 && programming_ && spiFlash_.contains(address, 1) &&
             spiFlash_.erase(address - address % kSpiSectorSize, kSpiSectorSize);
    case 0x04: {
      // A 9-byte header of code, address and little-endian length, then the payload; the length
      // must equal the payload size, so 4 data bytes make a 13-byte command.
      if (command.size() < 9 || !programming_) return false;
      const uint32_t length = readLe32(command, 5);
      if (length != command.size() - 9) return false;
      return spiFlash_.program(address, command.subspan(9));
    }
    default: return false;
  }
}

UsbTransferResult SimulatedRadio::upload(uint16_t block, std::span<uint8_t> data) {
  if (state_ != kDfuIdle && state_ != kDfuDnloadIdle && state_ != kDfuUploadIdle) return stall();
  if (rebootPending_) return stall();
  size_t length = data.size();
  if (block == 0) {
    // Block 0 returns the selected query's reply once, or three fixed bytes when no query is
    // pending.
    std::vector<uint8_t> reply =
        lastQuery_ < 0 ? std::vector<uint8_t>{0x00, 0x21, 0x41} : queryReply(lastQuery_);
    lastQuery_ = -1;
    length = std::min(length, reply.size());
    std::copy_n(reply.begin(), length, data.begin());
  } else if (block == 1) {
    if (spiPending_ == SpiPending::Identify) {
      // The id's three low bytes, high byte first, then 0: 0x123456 gives 12 34 56 00.
      const std::array<uint8_t, 4> id{static_cast<uint8_t>(jedecId_ >> 16),
                                      static_cast<uint8_t>(jedecId_ >> 8), static_cast<uint8_t>(jedecId_), 0};
      length = std::min(length, id.size());
      std::copy_n(id.begin(), length, data.begin());
    } else if (spiPending_ == SpiPending::Read) {
      // A pending read fills the whole buffer from the remembered address, so the reported length
      // is the full request.
      spiFlash_.read(spiAddress_, data);
    } else {
      return stall();
    }
    // Each SPI command serves one upload; another block-1 upload without a new command stalls.
    spiPending_ = SpiPending::None;
  } else {
    // Data reads stall under read protection or on alternate 0.
    if (readProtected_ || alternate_ != 1) return stall();
    const uint64_t address = addressPointer_ + uint64_t{block - 2u} * blockSize();
    if (address > UINT32_MAX) return stall();
    dataMemory().read(static_cast<uint32_t>(address), data);
  }
  state_ = kDfuUploadIdle;
  return {true, length, 0};
}

// Each GetStatus moves a download on: sync goes to busy, and busy goes to idle on the next poll
// unless a busy stall holds it, so a write takes two polls.
UsbTransferResult SimulatedRadio::getStatus(std::span<uint8_t> data) {
  uint32_t pollMs = 0;
  if (state_ == kDfuDnloadSync) {
    state_ = kDfuDnbusy;
    // A StallBusy fault armed earlier keeps this write stuck in busy.
    stalledBusy_ = stallNextCommand_;
    stallNextCommand_ = false;
    pollMs = 10;
  } else if (state_ == kDfuDnbusy) {
    if (!stalledBusy_) state_ = kDfuDnloadIdle;
    pollMs = 10;
  } else if (state_ == kDfuManifestSync) {
    state_ = kDfuManifest;
    // After manifest the radio restarts once the handle is released; until then downloads and
    // uploads stall.
    rebootPending_ = true;
  }
  // Six bytes: status, a 24-bit poll timeout little-endian (10 ms while busy), the state, and a
  // string index of 0.
  std::array<uint8_t, 6> reply{status_,
                               static_cast<uint8_t>(pollMs),
                               static_cast<uint8_t>(pollMs >> 8),
                               static_cast<uint8_t>(pollMs >> 16),
                               reportedState_.value_or(state_),
                               0};
  const size_t n = std::min(reply.size(), data.size());
  std::copy_n(reply.begin(), n, data.begin());
  return {true, n, 0};
}

void SimulatedRadio::setAttached(bool attached) {
  std::lock_guard lock(mutex_);
  // Detaching moves the generation on so open handles die; attaching again resets the handle count
  // and the state, leaving the mode and the memories alone.
  if (attached_ && !attached) ++generation_;
  if (!attached_ && attached) {
    openHandles_ = 0;
    state_ = kDfuIdle;
  }
  attached_ = attached;
}

void SimulatedRadio::setPath(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
}

void SimulatedRadio::setLocation(std::string location) {
  std::lock_guard lock(mutex_);
  location_ = std::move(location);
}

void SimulatedRadio::setMode(Mode mode) {
  std::lock_guard lock(mutex_);
  mode_ = mode;
}

void SimulatedRadio::setTransferSize(uint16_t size) {
  std::lock_guard lock(mutex_);
  transferSize_ = size;
}

void SimulatedRadio::setDfuVersion(uint16_t version) {
  std::lock_guard lock(mutex_);
  dfuVersion_ = version;
}

void SimulatedRadio::setDeviceVersion(uint16_t bcdDevice) {
  std::lock_guard lock(mutex_);
  deviceVersion_ = bcdDevice;
}

void SimulatedRadio::setReadProtected(bool on) {
  std::lock_guard lock(mutex_);
  readProtected_ = on;
}

void SimulatedRadio::setJedecId(uint32_t id) {
  std::lock_guard lock(mutex_);
  jedecId_ = id;
}

void SimulatedRadio::setFlashSize(size_t bytes) {
  std::lock_guard lock(mutex_);
  // A fresh chip of that size replaces the old one along with its contents.
  spiFlash_ = NorMemory(0, bytes);
}

void SimulatedRadio::setFlashChip(uint32_t jedecId, size_t bytes) {
  std::lock_guard lock(mutex_);
  jedecId_ = jedecId;
  spiFlash_ = NorMemory(0, bytes);
}

void SimulatedRadio::setInternalFlash(uint32_t address, std::span<const uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  internalFlash_.load(address, bytes);
}

void SimulatedRadio::setRecordRequests(bool on) {
  std::lock_guard lock(mutex_);
  recordRequests_ = on;
}

size_t SimulatedRadio::flashSize() const {
  std::lock_guard lock(mutex_);
  return spiFlash_.size();
}

void SimulatedRadio::setRawStringDescriptor(int index, std::vector<uint8_t> raw) {
  std::lock_guard lock(mutex_);
  rawStrings_[index] = std::move(raw);
}

void SimulatedRadio::setStringText(int index, const std::u16string& text) {
  setRawStringDescriptor(index, stringBytes(text));
}

void SimulatedRadio::setCodeplug(std::span<const uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  // Bytes past kCodeplugSize are ignored.
  codeplug_.load(0, bytes.first(std::min(bytes.size(), kCodeplugSize)));
}

void SimulatedRadio::setFlashBytes(uint32_t address, std::span<const uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  spiFlash_.load(address, bytes);
}

void SimulatedRadio::setRequestDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  requestDelay_ = delay;
}

void SimulatedRadio::failRequest(RequestMatch match) {
  std::lock_guard lock(mutex_);
  faults_.push_back({FaultKind::Fail, match});
}

void SimulatedRadio::shortReply(RequestMatch match, size_t bytes) {
  std::lock_guard lock(mutex_);
  faults_.push_back({FaultKind::Short, match, bytes});
}

void SimulatedRadio::stallBusy(RequestMatch match) {
  std::lock_guard lock(mutex_);
  faults_.push_back({FaultKind::StallBusy, match});
}

void SimulatedRadio::reportState(RequestMatch match, uint8_t state) {
  std::lock_guard lock(mutex_);
  faults_.push_back({FaultKind::ReportState, match, state});
}

void SimulatedRadio::vanishAt(RequestMatch match) {
  std::lock_guard lock(mutex_);
  faults_.push_back({FaultKind::Vanish, match});
}

void SimulatedRadio::loseWrite(RequestMatch match) {
  std::lock_guard lock(mutex_);
  faults_.push_back({FaultKind::LoseWrite, match});
}

void SimulatedRadio::failSelect(int occurrence) {
  std::lock_guard lock(mutex_);
  // Counted from the selects seen so far, so failSelect(1) fails the very next select.
  failSelectAt_ = selectsSeen_ + occurrence;
}

void SimulatedRadio::pauseAt(RequestMatch match) {
  std::lock_guard lock(mutex_);
  // Cleared so that waitUntilPaused() waits for this pause rather than seeing an earlier one.
  pauseReached_ = false;
  faults_.push_back({FaultKind::Pause, match});
}

bool SimulatedRadio::waitUntilPaused(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Returns false when the timeout passes before a Pause fault is reached.
  return pauseChanged_.wait_for(lock, timeout, [this] { return pauseReached_; });
}

void SimulatedRadio::resume() {
  std::lock_guard lock(mutex_);
  paused_ = false;
  pauseChanged_.notify_all();
}

void SimulatedRadio::clearFaults() {
  std::lock_guard lock(mutex_);
  // Faults, the select failure, the reported state and the busy stall are dropped and a paused
  // request is let go; recorded requests, pauseReached_ and a pending reboot are kept.
  faults_.clear();
  failSelectAt_ = 0;
  reportedState_.reset();
  stalledBusy_ = false;
  stallNextCommand_ = false;
  paused_ = false;
  pauseChanged_.notify_all();
}

std::string SimulatedRadio::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

std::vector<uint8_t> SimulatedRadio::codeplug() const {
  std::lock_guard lock(mutex_);
  // Always a copy of kCodeplugSize bytes from the codeplug memory.
  std::vector<uint8_t> bytes(kCodeplugSize);
  codeplug_.read(0, bytes);
  return bytes;
}

std::vector<uint8_t> SimulatedRadio::flashBytes(uint32_t address, size_t length) const {
  std::lock_guard lock(mutex_);
  std::vector<uint8_t> bytes(length);
  spiFlash_.read(address, bytes);
  return bytes;
}

std::vector<uint8_t> SimulatedRadio::internalFlash(uint32_t address, size_t length) const {
  std::lock_guard lock(mutex_);
  std::vector<uint8_t> bytes(length);
  internalFlash_.read(address, bytes);
  return bytes;
}

std::vector<SimulatedRadio::Request> SimulatedRadio::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void SimulatedRadio::clearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

int SimulatedRadio::reboots() const {
  std::lock_guard lock(mutex_);
  return reboots_;
}

int SimulatedRadio::openHandles() const {
  std::lock_guard lock(mutex_);
  return openHandles_;
}

uint8_t SimulatedRadio::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

bool SimulatedRadio::inProgrammingMode() const {
  std::lock_guard lock(mutex_);
  return programming_;
}

}  // namespace tamberlin
