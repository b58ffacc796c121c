/*
 * Keeps other sections' channel numbers consistent when channel records are deleted, inserted or
 * moved. collect finds which emergency systems, zones, scan lists, DTMF decode entries and GPS
 * systems point at one channel; holders reports those counts, and clearHolders deletes, removes or
 * resets them. The insert and move renumbering walk every channel-number place through
 * forEachPlace with the shared shift helpers, while the delete renumbering lowers the numbers
 * above the gap kind by kind. channelReferences hands out a single static instance as the channel
 * list's ListReferences.
 */
#include "editors/channels/channel_references.h"

#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/list_section.h"
#include "codeplug/record_number_shift.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_record.h"
#include "editors/dtmf/dtmf_model.h"
#include "editors/emergency/emergency_model.h"
#include "editors/gps/gps_model.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "editors/zones/zones_model.h"

namespace tamberlin {

namespace {

int usedOf(const c_codeplug& slot, ListSectionId id) {
  return usedCount(slot, listSectionLayout(slot.sections, id));
}

bool named(std::span<const uint8_t> record) { return !record.empty() && !textFieldIsEmpty(record); }

// `number` is 1-based; a record shorter than 64 bytes counts as not digital.
bool channelIsDigital(c_codeplug& slot, int number) {
  const ChannelRecord channel(slot.channel(number - 1));
  return channel.valid() && channel.isDigital();
}

// Calls `visit(get, set)` for every channel-number place of the holders an
// operation walks; `namedOnly` walks emergency systems and scan lists by their
// names rather than up to the first free one, as a move does.
template <typename Visit>
void forEachPlace(c_codeplug& slot, bool namedOnly, Visit visit) {
  // A revert channel is written back only when `visit` returns true. With `namedOnly` every slot
  // of the fixed array whose record has a name is walked; otherwise only the first `emergencyUsed`
  // slots are.
  const int emergencyUsed = usedOf(slot, ListSectionId::EmergencySystems);
  for (int i = 0; i < kEmergencySystemCount; ++i) {
    const std::span<uint8_t> system = slot.emergencySystem(i);
    if (namedOnly ? !named(system) : i >= emergencyUsed) continue;
    uint16_t n = emergencyRevertChannel(system);
    if (visit(n)) setEmergencyRevertChannel(system, n);
  }
  const int zonesUsed = usedOf(slot, ListSectionId::Zones);
  for (int i = 0; i < zonesUsed; ++i) {
    for (ZoneBank bank : {ZoneBank::A, ZoneBank::B}) {
      ZoneBankView view(slot, i, bank);
      for (int k = 0; k < view.size(); ++k) {
        uint16_t n = view.member(k);
        // A zero member is an empty place and is never passed on; revert channels are passed even
        // when zero.
        if (n != 0 && visit(n)) view.setMember(k, n);
      }
    }
  }
  const int scanListsUsed = usedOf(slot, ListSectionId::ScanLists);
  // Scan lists follow the same rule as emergency systems, over the slot's scanListCount lists.
  for (int i = 0; i < slot.sections.scanListCount; ++i) {
    const std::span<uint8_t> list = slot.scanList(i);
    if (namedOnly ? !named(list) : i >= scanListsUsed) continue;
    for (int k = 0; k < kScanListMembers; ++k) {
      uint16_t n = scanListMember(list, k);
      if (n != 0 && visit(n)) setScanListMember(list, k, n);
    }
  }
  for (int k = 0; k < kDtmfDecodeCount; ++k) {
    const std::span<uint8_t> entry = dtmfDecodeEntry(slot, k);
    uint16_t n = dtmfDecodeRevertChannel(entry);
    if (visit(n)) setDtmfDecodeRevertChannel(entry, n);
  }
  for (int k = 0; k < kGpsSystemCount; ++k) {
    const std::span<uint8_t> system = gpsSystem(slot, k);
    uint16_t n = gpsRevertChannel(system);
    if (visit(n)) setGpsRevertChannel(system, n);
  }
}

// The holder indices of one channel per kind, each filled in the order its loop walks.
struct Holders {
  std::vector<int> emergencySystems;  // 0-based, ascending
  std::vector<int> zones;
  std::vector<int> scanLists;
  std::vector<int> dtmfEntries;
  std::vector<int> gpsSystems;
};

Holders collect(c_codeplug& slot, int number) {
  Holders h;
  // Emergency and GPS systems count as holders only of a digital channel; for an analogue one both
  // lists stay empty.
  const bool digital = channelIsDigital(slot, number);
  const int emergencyUsed = usedOf(slot, ListSectionId::EmergencySystems);
  for (int i = 0; digital && i < emergencyUsed; ++i) {
    if (emergencyRevertChannel(slot.emergencySystem(i)) == number) h.emergencySystems.push_back(i);
  }
  const int zonesUsed = usedOf(slot, ListSectionId::Zones);
  for (int i = 0; i < zonesUsed; ++i) {
    const auto channel = static_cast<uint16_t>(number);
    if (ZoneBankView(slot, i, ZoneBank::A).holds(channel) ||
        ZoneBankView(slot, i, ZoneBank::B).holds(channel)) {
      h.zones.push_back(i);
    }
  }
  const int scanListsUsed = usedOf(slot, ListSectionId::ScanLists);
  for (int i = 0; i < scanListsUsed; ++i) {
    const std::span<uint8_t> list = slot.scanList(i);
    for (int k = 0; k < kScanListMembers; ++k) {
      // The break makes a list that holds the channel several times count once.
      if (scanListMember(list, k) == number) {
        h.scanLists.push_back(i);
        break;
      }
    }
  }
  for (int k = 0; k < kDtmfDecodeCount; ++k) {
    if (dtmfDecodeRevertChannel(dtmfDecodeEntry(slot, k)) == number) h.dtmfEntries.push_back(k);
  }
  for (int k = 0; digital && k < kGpsSystemCount; ++k) {
    if (gpsRevertChannel(gpsSystem(slot, k)) == number) h.gpsSystems.push_back(k);
  }
  return h;
}

void removeFromBank(c_codeplug& slot, int zone, ZoneBank bank, uint16_t channel) {
  ZoneBankView view(slot, zone, bank);
  // Walking from the end means a removal at k leaves the indices still to be checked, all below k,
  // where they were.
  for (int k = view.size() - 1; k >= 0; --k) {
    if (view.member(k) == channel) removeZoneMember(slot, zone, bank, k);
  }
}

class ChannelReferences final : public ListReferences {
 public:
  // One count per holder kind, in a fixed order, each paired with its caption text.
  std::vector<HolderCount> holders(c_codeplug& slot, int number) override {
    const Holders h = collect(slot, number);
    return {
        {" emergency systems ", static_cast<int>(h.emergencySystems.size())},
        {" zones ", static_cast<int>(h.zones.size())},
        {" scan lists ", static_cast<int>(h.scanLists.size())},
        {" DTMF settings ", static_cast<int>(h.dtmfEntries.size())},
        {" GPS settings ", static_cast<int>(h.gpsSystems.size())},
    };
  }

  void clearHolders(c_codeplug& slot, int number) override {
    const Holders h = collect(slot, number);
    // Deleting in descending order keeps the lower indices still waiting unchanged; `*i + 1` is
    // the 1-based number deleteEmergencySystem takes.
    for (auto i = h.emergencySystems.rbegin(); i != h.emergencySystems.rend(); ++i) {
      deleteEmergencySystem(slot, *i + 1);
    }
    const auto channel = static_cast<uint16_t>(number);
    for (int zone : h.zones) {
      removeFromBank(slot, zone, ZoneBank::A, channel);
      removeFromBank(slot, zone, ZoneBank::B, channel);
    }
    for (int list : h.scanLists) removeScanListChannel(slot, list, channel);
    for (int k : h.dtmfEntries) resetDtmfDecodeEntry(slot, k);
    for (int k : h.gpsSystems) resetGpsSystem(slot, k);
    // A GPS system reverting to an analogue channel is not worth a question,
    // but left alone it would slide onto the next channel once the gap closes.
    if (!channelIsDigital(slot, number)) {
      for (int k = 0; k < kGpsSystemCount; ++k) {
        const std::span<uint8_t> system = gpsSystem(slot, k);
        if (gpsRevertChannel(system) == number) setGpsRevertChannel(system, 0);
      }
    }
  }

  void renumberAfterInsert(c_codeplug& slot, int position) override {
    // The slot's channel capacity bounds the shift helpers.
    const int capacity = slot.sections.channelCount;
    // An insert walks emergency systems and scan lists only up to their used counts.
    forEachPlace(slot, false, [&](uint16_t& n) { return shiftNumberForInsert(n, position, capacity); });
  }

  void renumberAfterMove(c_codeplug& slot, int from, int to) override {
    const int capacity = slot.sections.channelCount;
    // A move walks emergency systems and scan lists by their names instead.
    forEachPlace(slot, true, [&](uint16_t& n) { return shiftNumberForMove(n, from, to, capacity); });
  }

  void renumberAfterDelete(c_codeplug& slot, int number) override {
    const int capacity = slot.sections.channelCount;
    const int emergencyUsed = usedOf(slot, ListSectionId::EmergencySystems);
    for (int i = 0; i < emergencyUsed; ++i) {
      const std::span<uint8_t> system = slot.emergencySystem(i);
      const int n = emergencyRevertChannel(system);
      if (n > number && n <= capacity) {
        setEmergencyRevertChannel(system, static_cast<uint16_t>(n - 1));
      } else if (n == number || n > capacity) {
        setEmergencyRevertChannel(system, 0);
      }
    }
    const int zonesUsed = usedOf(slot, ListSectionId::Zones);
    for (int i = 0; i < zonesUsed; ++i) {
      for (ZoneBank bank : {ZoneBank::A, ZoneBank::B}) {
        ZoneBankView view(slot, i, bank);
        bool changed = false;
        for (int k = 0; k < view.size(); ++k) {
          const int n = view.member(k);
          // Only members above the deleted number move down; the bank is compacted only when one
          // of them changed.
          if (n > number && n <= capacity) {
            view.setMember(k, static_cast<uint16_t>(n - 1));
            changed = true;
          }
        }
        if (changed) compactZoneBank(slot, i, bank);
      }
    }
    // Scan list members are renumbered by their own section's helper.
    renumberScanListMembersAfterChannelDelete(slot, number);
    for (int k = 0; k < kDtmfDecodeCount; ++k) {
      const std::span<uint8_t> entry = dtmfDecodeEntry(slot, k);
      const int n = dtmfDecodeRevertChannel(entry);
      // DTMF and GPS revert channels only shift down; a value equal to the deleted number or
      // beyond capacity is left as it is.
      if (n > number && n <= capacity) setDtmfDecodeRevertChannel(entry, static_cast<uint16_t>(n - 1));
    }
    for (int k = 0; k < kGpsSystemCount; ++k) {
      const std::span<uint8_t> system = gpsSystem(slot, k);
      const int n = gpsRevertChannel(system);
      if (n > number && n <= capacity) setGpsRevertChannel(system, static_cast<uint16_t>(n - 1));
    }
  }
};

}  // namespace

// A function-local static: built on the first call, and every call returns the same object.
ListReferences& channelReferences() {
  static ChannelReferences references;
  return references;
}

}  // namespace tamberlin
