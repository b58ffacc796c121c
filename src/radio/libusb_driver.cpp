/*
 * Gives the program's USB layer access to real devices through libusb. enumerate lists every
 * device under a path built from vendor, product and port chain, and for the radio's vendor and
 * product pair adds product and manufacturer texts, cached per path. open walks the device list
 * again, rebuilds each path to find the device and wraps the handle in LibusbHandle; accessDenied
 * reports whether the last open of a path met a permission error. LibusbHandle keeps at most one
 * interface claimed, claiming interface 0 on demand for class requests. The driver's mutex guards
 * the text cache and the denied set.
 */
#include "radio/libusb_driver.h"

#include <libusb.h>

#include <array>
#include <cstdio>

#include "radio/usb_device.h"

namespace tamberlin {

namespace {

// "1-2.4": the bus, then the port numbers from the root hub down.
std::string portChain(libusb_device* device) {
  std::array<uint8_t, 8> ports{};
  // Up to eight port levels; when libusb gives no ports (a negative code, or zero for a root hub)
  // the device address is used instead, so bus 3 with address 1 gives "3-1".
  const int count = libusb_get_port_numbers(device, ports.data(), static_cast<int>(ports.size()));
  std::string chain = std::to_string(libusb_get_bus_number(device)) + "-";
  for (int i = 0; i < count; ++i) chain += (i ? "." : "") + std::to_string(ports[static_cast<size_t>(i)]);
  if (count <= 0) chain += std::to_string(libusb_get_device_address(device));
  return chain;
}

std::string pathFor(libusb_device* device, const libusb_device_descriptor& d) {
  char tags[32];
  std::snprintf(tags, sizeof tags, "vid_%04x&pid_%04x", d.idVendor, d.idProduct);
  return std::string("usb#") + tags + "#" + portChain(device) + "#libusb";
}

// Drops the bus part of the chain: "1-2.4" becomes "USB bus 1 port 2.4".
std::string locationFor(libusb_device* device) {
  return "USB bus " + std::to_string(libusb_get_bus_number(device)) + " port " +
         portChain(device).substr(portChain(device).find('-') + 1);
}

// Index 0 means the device gives no such string; a failed or empty read also yields an empty
// string.
std::string stringOf(libusb_device_handle* handle, uint8_t index) {
  if (index == 0) return {};
  std::array<unsigned char, 256> text{};
  const int n = libusb_get_string_descriptor_ascii(handle, index, text.data(), static_cast<int>(text.size()));
  return n > 0 ? std::string(reinterpret_cast<const char*>(text.data()), static_cast<size_t>(n))
               : std::string();
}

// Negative values are libusb error codes, kept for the caller; others are byte counts.
UsbTransferResult resultOf(int r) {
  if (r < 0) return {false, 0, r};
  return {true, static_cast<size_t>(r), 0};
}

// Owns an open device handle: the destructor releases any claimed interface, then closes the
// handle.
class LibusbHandle final : public UsbHandle {
 public:
  explicit LibusbHandle(libusb_device_handle* handle) : handle_(handle) {
    // Lets libusb detach a kernel driver bound to an interface when it is claimed, where the
    // platform supports that.
    libusb_set_auto_detach_kernel_driver(handle_, 1);
  }
  ~LibusbHandle() override {
    if (claimed_ >= 0) libusb_release_interface(handle_, claimed_);
    libusb_close(handle_);
  }

  UsbTransferResult readDeviceDescriptor(std::span<uint8_t> out) override {
    return resultOf(
        libusb_get_descriptor(handle_, LIBUSB_DT_DEVICE, 0, out.data(), static_cast<int>(out.size())));
  }
  UsbTransferResult readConfigurationDescriptor(uint8_t index, std::span<uint8_t> out) override {
    return resultOf(
        libusb_get_descriptor(handle_, LIBUSB_DT_CONFIG, index, out.data(), static_cast<int>(out.size())));
  }
  UsbTransferResult readStringDescriptor(uint8_t index, uint16_t language, std::span<uint8_t> out) override {
    return resultOf(
        libusb_get_string_descriptor(handle_, index, language, out.data(), static_cast<int>(out.size())));
  }
  // Configuration values are one higher than the index: index 0 selects configuration 1. The
  // configuration is only set when it differs, and the claimed interface is released first because
  // libusb will not change the configuration while one is held.
  bool selectSetting(uint8_t configurationIndex, uint8_t interfaceNumber, uint8_t alternate) override {
    int current = 0;
    if (libusb_get_configuration(handle_, &current) != 0) return false;
    if (current != configurationIndex + 1) {
      if (claimed_ >= 0) libusb_release_interface(handle_, claimed_);
      claimed_ = -1;
      if (libusb_set_configuration(handle_, configurationIndex + 1) != 0) return false;
    }
    if (!claim(interfaceNumber)) return false;
    return libusb_set_interface_alt_setting(handle_, interfaceNumber, alternate) == 0;
  }
  UsbTransferResult classRequest(const UsbClassRequest& request, std::span<uint8_t> data,
                                 std::chrono::milliseconds timeout) override {
    // Class requests go to whatever interface is claimed; with none, interface 0 is claimed first
    // and a failure is reported as LIBUSB_ERROR_BUSY.
    if (claimed_ < 0 && !claim(0)) return {false, 0, LIBUSB_ERROR_BUSY};
    const int direction =
        request.direction == UsbDirection::DeviceToHost ? LIBUSB_ENDPOINT_IN : LIBUSB_ENDPOINT_OUT;
    // bmRequestType: direction bit, class type, interface recipient.
    const auto type =
        static_cast<uint8_t>(direction | int{LIBUSB_REQUEST_TYPE_CLASS} | int{LIBUSB_RECIPIENT_INTERFACE});
    // wLength is 16 bits, so larger buffers are refused before any transfer.
    if (data.size() > 0xFFFF) return {false, 0, LIBUSB_ERROR_INVALID_PARAM};
    return resultOf(libusb_control_transfer(handle_, type, request.bRequest, request.wValue, request.wIndex,
                                            data.data(), static_cast<uint16_t>(data.size()),
                                            static_cast<unsigned>(timeout.count())));
  }

 private:
  // A different interface releases the old one first, and claimed_ stays -1 until the new claim
  // succeeds, so a failed claim leaves none claimed.
  bool claim(int interfaceNumber) {
    if (claimed_ == interfaceNumber) return true;
    if (claimed_ >= 0) libusb_release_interface(handle_, claimed_);
    claimed_ = -1;
    if (libusb_claim_interface(handle_, interfaceNumber) != 0) return false;
    claimed_ = interfaceNumber;
    return true;
  }

  libusb_device_handle* handle_;
  int claimed_ = -1;
};

}  // namespace

// A failed init leaves context_ null; enumerate and open then return false and nullptr.
LibusbDriver::LibusbDriver() {
  if (libusb_init(&context_) != 0) context_ = nullptr;
}

LibusbDriver::~LibusbDriver() {
  if (context_ != nullptr) libusb_exit(context_);
}

// Appends every device libusb lists, not only radios, and keeps what the vector already held. The
// radio's texts are read the first time its path is seen, and an entry is stored even when the
// open fails, so that path is not opened again for its strings.
bool LibusbDriver::enumerate(std::vector<UsbDeviceProperties>& devices) {
  if (context_ == nullptr) return false;
  libusb_device** list = nullptr;
  const ssize_t count = libusb_get_device_list(context_, &list);
  if (count < 0) return false;
  std::lock_guard lock(mutex_);
  for (ssize_t i = 0; i < count; ++i) {
    libusb_device* device = list[i];
    libusb_device_descriptor d{};
    if (libusb_get_device_descriptor(device, &d) != 0) continue;
    UsbDeviceProperties p;
    p.path = pathFor(device, d);
    p.enumerator = "USB";
    p.location = locationFor(device);
    p.service = "libusb";
    if (d.idVendor == kRadioVendorId && d.idProduct == kRadioProductId) {
      auto known = texts_.find(p.path);
      if (known == texts_.end()) {
        Texts texts;
        libusb_device_handle* handle = nullptr;
        if (libusb_open(device, &handle) == 0) {
          texts.product = stringOf(handle, d.iProduct);
          texts.manufacturer = stringOf(handle, d.iManufacturer);
          libusb_close(handle);
        }
        known = texts_.emplace(p.path, texts).first;
      }
      p.description = known->second.product;
      p.friendlyName = known->second.product;
      p.manufacturer = known->second.manufacturer;
    }
    devices.push_back(std::move(p));
  }
  // Frees the list and drops its device references; handles opened from it hold their own.
  libusb_free_device_list(list, 1);
  return true;
}

// A path from another driver, without "#libusb", is rejected at once. The loop stops at the first
// matching device that opens.
std::unique_ptr<UsbHandle> LibusbDriver::open(const std::string& path) {
  if (context_ == nullptr || path.find("#libusb") == std::string::npos) return nullptr;
  libusb_device** list = nullptr;
  const ssize_t count = libusb_get_device_list(context_, &list);
  if (count < 0) return nullptr;
  std::unique_ptr<UsbHandle> opened;
  bool denied = false;
  for (ssize_t i = 0; i < count && !opened; ++i) {
    libusb_device_descriptor d{};
    if (libusb_get_device_descriptor(list[i], &d) != 0 || pathFor(list[i], d) != path) continue;
    libusb_device_handle* handle = nullptr;
    const int result = libusb_open(list[i], &handle);
    if (result == 0) opened = std::make_unique<LibusbHandle>(handle);
    if (result == LIBUSB_ERROR_ACCESS) denied = true;
  }
  libusb_free_device_list(list, 1);
  std::lock_guard lock(mutex_);
  // The mark follows only the latest attempt: a match refused for permission sets it, anything
  // else, a device no longer present included, clears it.
  if (denied) {
    denied_.insert(path);
  } else {
    denied_.erase(path);
  }
  return opened;
}

bool LibusbDriver::accessDenied(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return denied_.count(path) != 0;
}

}  // namespace tamberlin
