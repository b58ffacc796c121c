#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "codeplug/list_engine.h"

namespace tamberlin {

class c_codeplug;

inline constexpr int kZoneCapacity = 250;

// A zone with no members: the zone record and (UV family) its extension record
// zeroed, then the trimmed name. `extension` is empty for the 256 KiB family.
void initZoneRecords(std::span<uint8_t> zone, std::span<uint8_t> extension, std::u16string_view name);

enum class ZoneBank { A, B };

// The member slots of one bank of one zone. Bank A's first 16 slots are in the
// zone record, the rest of bank A and all of bank B (UV family) in the
// extension record.
class ZoneBankView {
 public:
  ZoneBankView(c_codeplug& slot, int zoneIndex, ZoneBank bank);

  // The member limit: 16 or 64; 0 when the zone or bank does not exist.
  int size() const { return static_cast<int>(front_.size() + back_.size()) / 2; }
  uint16_t member(int k) const;
  void setMember(int k, uint16_t channel);
  bool holds(uint16_t channel) const;

 private:
  std::span<uint8_t> front_;  // slots in the zone record
  std::span<uint8_t> back_;   // slots in the extension record
};

// Removes member slot k (0-based): the later members close up, the last slot becomes 0.
void removeZoneMember(c_codeplug& slot, int zoneIndex, ZoneBank bank, int memberSlot);

// Drops members that are 0 or beyond the channel capacity; the rest close up.
void compactZoneBank(c_codeplug& slot, int zoneIndex, ZoneBank bank);

// The zones of a slot for the list engine. A UV zone's extension record
// travels with it through every insert, delete, move, copy and paste. Nothing
// refers to zones, so nothing is renumbered.
ListSection zoneSection(const c_codeplug& slot);

// Writes an empty zone with a name at a 0-based index; ignored outside
// 0..249 or without a codeplug.
void initialiseZone(c_codeplug& slot, int index, std::u16string_view name);

// Why Insert zone made no zone; otherwise it gives the new zone's index.
enum class InsertZoneCode : int { NoCodeplug = -1, AllZonesUsed = -2 };
// A new zone before 0-based `position`; -1 or a position past the used zones
// appends. The new index, or an InsertZoneCode value.
int insertZone(c_codeplug& slot, int position);

enum class DeleteZoneResult : int {
  Done = 0,
  NoSuchZone = -1,  // no codeplug, or a number above 250
  NumberBelowOne = -2,
};
// Deletes zone `number` (1-based); the list never empties.
DeleteZoneResult deleteZone(c_codeplug& slot, int number);

// Moves zone `index` by `distance` places (positive: up); the new index.
int moveZone(c_codeplug& slot, int index, int distance);

}  // namespace tamberlin
