/*
 * Fans each call out over the listed drivers in order, skipping null entries; open and
 * accessDenied stop at the first driver that answers.
 */
#include "radio/usb_driver.h"

namespace tamberlin {

// Every driver appends to the same list, even after an earlier one succeeded; true if any did.
bool UsbDriverSet::enumerate(std::vector<UsbDeviceProperties>& devices) {
  bool any = false;
  for (UsbDriver* driver : drivers_) {
    if (driver != nullptr && driver->enumerate(devices)) any = true;
  }
  return any;
}

std::unique_ptr<UsbHandle> UsbDriverSet::open(const std::string& path) {
  for (UsbDriver* driver : drivers_) {
    if (driver == nullptr) continue;
    if (auto handle = driver->open(path)) return handle;
  }
  return nullptr;
}

bool UsbDriverSet::accessDenied(const std::string& path) const {
  for (const UsbDriver* driver : drivers_) {
    if (driver != nullptr && driver->accessDenied(path)) return true;
  }
  return false;
}

}  // namespace tamberlin
