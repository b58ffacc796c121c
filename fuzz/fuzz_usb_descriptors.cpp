// A device on the USB cable that answers whatever the input says: its device,
// configuration and string descriptors and every class-request reply are read
// from the fuzzer's bytes, one answer after another. The connection is opened
// as the programming window opens a radio, then every descriptor the device
// layer offers is walked. Nothing a device sends may make us read or write
// outside our buffers.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fuzz_invariant.h"
#include "radio/dfu.h"
#include "radio/radio_link.h"
#include "radio/usb_device.h"
#include "radio/usb_driver.h"
#include "support/clock.h"

namespace {

using namespace tamberlin;

constexpr const char* kPath = "usb:1-2 vid_0483&pid_df11";

using fuzz::fault;

// Each answer: a flag (does the request succeed), how many bytes the device
// sends, those bytes, and sometimes a count larger than what was copied, as a
// driver reports a device that had more to say than the buffer held. Once the
// input is used up every request fails, so every wait ends.
class FuzzedHandle final : public UsbHandle {
 public:
  explicit FuzzedHandle(FuzzedDataProvider& input) : input_(input) {}

  UsbTransferResult readDeviceDescriptor(std::span<uint8_t> out) override { return answer(out); }
  UsbTransferResult readConfigurationDescriptor(uint8_t, std::span<uint8_t> out) override {
    return answer(out);
  }
  UsbTransferResult readStringDescriptor(uint8_t, uint16_t, std::span<uint8_t> out) override {
    return answer(out);
  }
  bool selectSetting(uint8_t, uint8_t, uint8_t) override { return input_.ConsumeBool(); }
  UsbTransferResult classRequest(const UsbClassRequest& request, std::span<uint8_t> data,
                                 std::chrono::milliseconds) override {
    if (request.direction == UsbDirection::DeviceToHost) return answer(data);
    UsbTransferResult result;
    result.ok = input_.ConsumeBool();
    result.transferred = result.ok ? data.size() : 0;
    return result;
  }

 private:
  UsbTransferResult answer(std::span<uint8_t> out) {
    UsbTransferResult result;
    result.ok = input_.ConsumeBool();
    if (!result.ok) {
      result.error = -1;
      return result;
    }
    const size_t length = input_.ConsumeIntegralInRange<size_t>(0, out.size());
    const std::vector<uint8_t> bytes = input_.ConsumeBytes<uint8_t>(length);
    std::copy(bytes.begin(), bytes.end(), out.begin());
    result.transferred = bytes.size();
    if (input_.ConsumeIntegralInRange<int>(0, 15) == 0)
      result.transferred += input_.ConsumeIntegral<uint16_t>();
    return result;
  }

  FuzzedDataProvider& input_;
};

class FuzzedDriver final : public UsbDriver {
 public:
  explicit FuzzedDriver(FuzzedDataProvider& input) : input_(input) {}
  bool enumerate(std::vector<UsbDeviceProperties>& devices) override {
    devices.push_back({kPath, "radio", "USB", "radio", "1-2", "maker", "dfu"});
    return true;
  }
  std::unique_ptr<UsbHandle> open(const std::string&) override {
    if (input_.remaining_bytes() == 0) return nullptr;
    return std::make_unique<FuzzedHandle>(input_);
  }

 private:
  FuzzedDataProvider& input_;
};

class QuietObserver final : public RadioLinkObserver {
 public:
  void logLine(const std::string&) override {}
  void setProgress(int position) override {
    if (position < 0 || position > RadioLink::kProgressMaximum) fault("progress outside the bar");
  }
};

// Every descriptor the device layer can be asked for, with indexes a little
// past what the device claims to have.
void walkDescriptors(CSTDevice& device) {
  std::array<uint8_t, CSTDevice::kDeviceDescriptorSize> deviceDescriptor{};
  device.deviceDescriptor(deviceDescriptor);
  int configurations = 0;
  if (device.configurationCount(configurations) != kUsbOk) return;
  for (int c = -1; c <= configurations; ++c) {
    int interfaces = 0;
    device.interfaceCount(c, interfaces);
    for (int i = -1; i <= std::min(interfaces, 8); ++i) {
      int alternates = 0;
      device.alternateCount(c, i, alternates);
      for (int a = -1; a <= std::min(alternates, 8); ++a) {
        std::array<uint8_t, 9> interface {};
        device.interfaceDescriptor(c, i, a, interface);
        std::array<uint8_t, 9> small{};
        std::array<uint8_t, 255> large{};
        for (const uint8_t type : {kDfuFunctionalType, uint8_t{0x24}, uint8_t{5}}) {
          for (int n = 0; n < 3; ++n) {
            device.classDescriptor(c, i, a, type, n, small);
            device.classDescriptor(c, i, a, type, n, large);
          }
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  FuzzedDriver driver(input);

  // The programming window's path: open, identify, close.
  {
    FakeClock clock(std::chrono::milliseconds(50));
    QuietObserver observer;
    RadioLink link(driver, clock, observer);
    if (link.OpenConnection(kPath)) {
      if (link.blockSize() == 0) fault("open with a block size of 0");
      for (int i = 1; i <= 7; ++i) (void)link.descriptorText(i);
    }
    link.CloseConnection(true);
  }

  // The device layer on its own, with whatever input is left.
  CSTDevice device(driver, kPath);
  if (device.open() != kUsbOk) return 0;
  walkDescriptors(device);
  std::string text;
  for (int index : {0, 1, 4, 255, 256}) device.stringDescriptor(index, text);
  if (device.selectSetting(0, 0, 0) == kUsbOk) walkDescriptors(device);
  return 0;
}
