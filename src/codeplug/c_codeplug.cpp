/*
 * Gives bounds-checked views into a slot's buffer. bytes checks that a range lies inside it, and
 * record turns a section offset, record size, count and index into such a range. Each list
 * accessor passes the offset and count its section has in the SectionTable.
 */
#include "codeplug/c_codeplug.h"

namespace tamberlin {

std::span<uint8_t> c_codeplug::bytes(size_t offset, size_t length) {
  // Comparing length with size - offset rather than offset + length with size means the sum cannot
  // overflow.
  if (offset > buffer.size() || length > buffer.size() - offset) return {};
  return std::span<uint8_t>(buffer).subspan(offset, length);
}

std::span<const uint8_t> c_codeplug::bytes(size_t offset, size_t length) const {
  if (offset > buffer.size() || length > buffer.size() - offset) return {};
  return std::span<const uint8_t>(buffer).subspan(offset, length);
}

std::span<uint8_t> c_codeplug::record(size_t sectionOffset, size_t recordSize, int count, int index) {
  // An offset of 0 marks an absent section, so its records come back empty instead of aliasing the
  // file's first bytes.
  if (sectionOffset == 0 || index < 0 || index >= count) return {};
  return bytes(sectionOffset + recordSize * static_cast<size_t>(index), recordSize);
}

std::span<uint8_t> c_codeplug::textMessage(int index) {
  return record(sections.textMessages, kTextMessageRecordSize, kTextMessageCount, index);
}

std::span<uint8_t> c_codeplug::emergencySystem(int index) {
  // This is checked before the header size is added, because adding it would turn an absent 0 into
  // a nonzero offset.
  if (sections.emergency == 0) return {};
  return record(sections.emergency + kEmergencyHeaderSize, kEmergencySystemSize, kEmergencySystemCount,
                index);
}

std::span<uint8_t> c_codeplug::contact(int index) {
  return record(sections.contacts, kContactRecordSize, sections.contactCount, index);
}

std::span<uint8_t> c_codeplug::groupList(int index) {
  return record(sections.groupLists, kGroupListRecordSize, sections.groupListCount, index);
}

std::span<uint8_t> c_codeplug::zone(int index) {
  return record(sections.zones, kZoneRecordSize, sections.zoneCount, index);
}

std::span<uint8_t> c_codeplug::zoneExtension(int index) {
  // The extension list is counted by zoneCount, so it has one extension record per zone.
  return record(sections.zoneExtension, kZoneExtensionRecordSize, sections.zoneCount, index);
}

std::span<uint8_t> c_codeplug::scanList(int index) {
  return record(sections.scanLists, kScanListRecordSize, sections.scanListCount, index);
}

std::span<uint8_t> c_codeplug::channel(int index) {
  return record(sections.channels, kChannelRecordSize, sections.channelCount, index);
}

}  // namespace tamberlin
