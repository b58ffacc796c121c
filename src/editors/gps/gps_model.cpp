/*
 * Reads and writes the fields of the 16-byte GPS system records in the slot's GPS section. The
 * revert channel is at offset 0 and the destination contact at 4, both 16-bit channel-number
 * fields; the report interval is one byte at 2. Accessors take a span from gpsSystem, which is
 * empty for a bad index or a missing section.
 */
#include "editors/gps/gps_model.h"

#include <algorithm>

#include "codeplug/c_codeplug.h"
#include "codeplug/channel_number_field.h"
#include "support/endian.h"

namespace tamberlin {

namespace {
constexpr size_t kRevertChannel = 0;
constexpr size_t kReportInterval = 2;
constexpr size_t kDestination = 4;
}  // namespace

std::span<uint8_t> gpsSystem(c_codeplug& slot, int k) {
  // An offset of 0 means the section is missing; out-of-range k also gives an empty span.
  if (slot.sections.gps == 0 || k < 0 || k >= kGpsSystemCount) return {};
  return slot.bytes(slot.sections.gps + kGpsSystemSize * static_cast<size_t>(k), kGpsSystemSize);
}

uint16_t gpsRevertChannel(std::span<const uint8_t> system) {
  return readChannelNumber(system, kRevertChannel);
}

void setGpsRevertChannel(std::span<uint8_t> system, uint16_t channel) {
  writeChannelNumber(system, kRevertChannel, channel);
}

uint8_t gpsReportInterval(std::span<const uint8_t> system) {
  // A span too short for the byte reads as 0 and ignores writes.
  return system.size() > kReportInterval ? system[kReportInterval] : 0;
}

void setGpsReportInterval(std::span<uint8_t> system, uint8_t interval) {
  if (system.size() > kReportInterval) system[kReportInterval] = interval;
}

uint16_t gpsDestinationContact(std::span<const uint8_t> system) {
  return readChannelNumber(system, kDestination);
}

void setGpsDestinationContact(std::span<uint8_t> system, uint16_t contact) {
  writeChannelNumber(system, kDestination, contact);
}

void initGpsSystem(std::span<uint8_t> system) {
  if (system.size() < kGpsSystemSize) return;
  // Bytes other than the three fields keep 0xFF. A span shorter than one record is left untouched.
  std::fill(system.begin(), system.end(), uint8_t{0xFF});
  writeLe16(system, kRevertChannel, 0);
  system[kReportInterval] = 0;
  writeLe16(system, kDestination, 0);
}

void resetGpsSystem(c_codeplug& slot, int k) { initGpsSystem(gpsSystem(slot, k)); }

}  // namespace tamberlin
