/*
 * Describes zones to the list engine and gives access to the two member banks of a zone. Bank A
 * starts at byte 32 of the zone record and, when the codeplug has zone extension records,
 * continues in the first 96 bytes of the extension. Bank B is 64 slots starting at byte 96 of the
 * extension. ZoneBankView joins these pieces into one sequence of slots, each a little-endian
 * 16-bit channel number, and the edit functions work through it. zoneSection builds the
 * description that insertZone, deleteZone and moveZone hand to ListEngine.
 */
#include "editors/zones/zones_model.h"

#include <algorithm>

#include "codeplug/c_codeplug.h"
#include "codeplug/radio_models.h"
#include "codeplug/section_table.h"
#include "codeplug/text_field.h"
#include "editors/zones/zone_members.h"
#include "support/endian.h"
#include "support/prompt.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {
constexpr size_t kBankAFront = 32;  // bank A slots 1-16 in the zone record
constexpr size_t kBankBInExtension = 96;
constexpr size_t kBankASlotsInExtension = 48;
constexpr size_t kBankBSlots = 64;
}  // namespace

void initZoneRecords(std::span<uint8_t> zone, std::span<uint8_t> extension, std::u16string_view name) {
  // Both records are zeroed before the name is encoded, so every member slot in both banks starts
  // out as 0.
  std::fill(zone.begin(), zone.end(), uint8_t{0});
  std::fill(extension.begin(), extension.end(), uint8_t{0});
  encodeTextField(zone, kNameUnits, trimmed(name));
}

ZoneBankView::ZoneBankView(c_codeplug& slot, int zoneIndex, ZoneBank bank) {
  const std::span<uint8_t> zone = slot.zone(zoneIndex);
  const std::span<uint8_t> extension = slot.zoneExtension(zoneIndex);
  // Without a zone record both spans stay empty, so the view has no slots and every read gives 0.
  if (zone.empty()) return;
  if (bank == ZoneBank::A) {
    front_ = zone.subspan(kBankAFront);
    // 48 slots of 2 bytes make 96 bytes, so bank A's part of the extension ends exactly where bank
    // B begins.
    if (!extension.empty()) back_ = extension.subspan(0, 2 * kBankASlotsInExtension);
  } else if (!extension.empty()) {
    // 64 slots of 2 bytes make 128 bytes, which are bytes 96-223 of the extension.
    front_ = extension.subspan(kBankBInExtension, 2 * kBankBSlots);
  }
}

uint16_t ZoneBankView::member(int k) const {
  const size_t at = 2 * static_cast<size_t>(k);
  // Slot k is at byte 2k of front_ followed by back_. With bank A's 16 front slots filling 32
  // bytes, k = 20 reads bytes 8-9 of back_. A negative or out-of-range k reads 0.
  if (k < 0) return 0;
  if (at < front_.size()) return readLe16(front_, at);
  if (at - front_.size() < back_.size()) return readLe16(back_, at - front_.size());
  return 0;
}

void ZoneBankView::setMember(int k, uint16_t channel) {
  const size_t at = 2 * static_cast<size_t>(k);
  if (k < 0) return;
  // A write past the end of both spans is dropped.
  if (at < front_.size()) {
    writeLe16(front_, at, channel);
  } else if (at - front_.size() < back_.size()) {
    writeLe16(back_, at - front_.size(), channel);
  }
}

bool ZoneBankView::holds(uint16_t channel) const {
  for (int k = 0; k < size(); ++k) {
    if (member(k) == channel) return true;
  }
  return false;
}

void removeZoneMember(c_codeplug& slot, int zoneIndex, ZoneBank bank, int memberSlot) {
  ZoneBankView view(slot, zoneIndex, bank);
  if (memberSlot < 0 || memberSlot >= view.size()) return;
  // Later members slide down one slot and the last slot becomes 0, which keeps the members packed
  // at the front. Removing slot 0 from 5, 8, 2 gives 8, 2, 0.
  for (int k = memberSlot; k + 1 < view.size(); ++k) view.setMember(k, view.member(k + 1));
  view.setMember(view.size() - 1, 0);
}

void compactZoneBank(c_codeplug& slot, int zoneIndex, ZoneBank bank) {
  ZoneBankView view(slot, zoneIndex, bank);
  const int capacity = slot.sections.channelCount;
  int kept = 0;
  for (int k = 0; k < view.size(); ++k) {
    const uint16_t channel = view.member(k);
    // Zeros and numbers above the channel count are dropped, and the rest keep their order. With a
    // count of 10, the members 0, 7, 12, 3 become 7, 3, 0, 0.
    if (channel == 0 || channel > capacity) continue;
    view.setMember(kept++, channel);
  }
  for (int k = kept; k < view.size(); ++k) view.setMember(k, 0);
}

ListSection zoneSection(const c_codeplug& slot) {
  ListSection section;
  section.layout = listSectionLayout(slot.sections, ListSectionId::Zones);
  // The same for every model, so also what the title shows without a codeplug.
  if (section.layout.offset == 0) section.layout.capacity = kZoneCapacity;
  if (slot.sections.zoneExtension != 0) {
    // The zone extension record is given to the list engine as each zone's companion record.
    section.companionOffset = slot.sections.zoneExtension;
    section.companionSize = kZoneExtensionRecordSize;
  }
  section.counterText = "Zones  used ";
  section.upToText = "Zones .. up to ";
  section.newName = u"New zone";
  section.lastName = u"Zone 1";
  section.singular = "zone";
  section.formatName = "tyt_code_plug_zone_entry";
  section.initialise = [](c_codeplug& s, int index, std::u16string_view name) {
    initialiseZone(s, index, name);
  };
  // Zones copied from a UV slot carry their extension records; the block's
  // model byte says which kind of entries it holds.
  section.blockCompanionSize = [](int modelCode) {
    return modelFamily(modelCode) == ModelFamily::Kib256 ? size_t{0} : kZoneExtensionRecordSize;
  };
  // After a paste the cleanup runs over every zone, not only the pasted ones.
  section.afterPaste = [](c_codeplug& s, int, int) { clearMembersBehindUnusedChannels(s); };
  return section;
}

void initialiseZone(c_codeplug& slot, int index, std::u16string_view name) {
  // An index at or beyond the fixed zone capacity is ignored.
  if (!slot.holdsCodeplug() || index < 0 || index >= kZoneCapacity) return;
  const std::span<uint8_t> zone = slot.zone(index);
  if (!zone.empty()) initZoneRecords(zone, slot.zoneExtension(index), name);
}

int insertZone(c_codeplug& slot, int position) {
  const ListSection section = zoneSection(slot);
  const int index = ListEngine(slot, section).insert(position);
  // The list-full sentinel becomes AllZonesUsed and any other negative result becomes NoCodeplug;
  // otherwise the new index is returned.
  if (index == kInsertListFull) return static_cast<int>(InsertZoneCode::AllZonesUsed);
  return index < 0 ? static_cast<int>(InsertZoneCode::NoCodeplug) : index;
}

DeleteZoneResult deleteZone(c_codeplug& slot, int number) {
  // The number counts from 1. A missing codeplug or a number above capacity is checked first and
  // reports NoSuchZone; only then does a number below 1 report NumberBelowOne.
  if (!slot.holdsCodeplug() || number > kZoneCapacity) return DeleteZoneResult::NoSuchZone;
  if (number < 1) return DeleteZoneResult::NumberBelowOne;
  const ListSection section = zoneSection(slot);
  SilentPrompt none;  // nothing refers to zones, so nothing is asked
  // Any engine result other than Deleted is reported as NoSuchZone.
  return ListEngine(slot, section).deleteRecord(number, false, none) == DeleteResult::Deleted
             ? DeleteZoneResult::Done
             : DeleteZoneResult::NoSuchZone;
}

int moveZone(c_codeplug& slot, int index, int distance) {
  const ListSection section = zoneSection(slot);
  return ListEngine(slot, section).moveRecord(index, distance);
}

}  // namespace tamberlin
