#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "codeplug/list_engine.h"
#include "codeplug/member_list.h"

namespace tamberlin {

class c_codeplug;
class Prompt;

inline constexpr int kScanListCapacity = 250;
inline constexpr int kScanListMembers = 31;

// A new scan list: no priority channels, transmit on the last active channel,
// 500 ms signalling hold, 2000 ms priority sample, no members, the name.
void initScanListRecord(std::span<uint8_t> record, std::u16string_view name);

// Member slot k (0-based) of a 104-byte scan list record; 0 is an empty slot.
uint16_t scanListMember(std::span<const uint8_t> record, int k);
void setScanListMember(std::span<uint8_t> record, int k, uint16_t channel);

// Drops members that are 0 or beyond the channel capacity; the rest close up.
void compactScanListMembers(c_codeplug& slot, int index);

// Removes every member slot holding `channel`, closing up behind it.
void removeScanListChannel(c_codeplug& slot, int index, uint16_t channel);

// After channel number `deleted` went: later channel numbers in every scan
// list move down by one, and each list that changed is compacted.
void renumberScanListMembersAfterChannelDelete(c_codeplug& slot, int deleted);

// The scan lists of a slot for the list engine, with the fix-up of the
// channels' scan list numbers.
ListSection scanListSection(const c_codeplug& slot);

// Writes the new scan list with a name at a 0-based index; ignored outside
// 0..249 or without a codeplug.
void initialiseScanList(c_codeplug& slot, int index, std::u16string_view name);

// Why Insert scan list made no list; otherwise it gives the new list's index.
enum class InsertScanListCode : int { NoCodeplug = -1, AllScanListsUsed = -2 };
// A new scan list before 0-based `position`; -1 or a position past the used
// lists appends without renumbering. The new index, or an InsertScanListCode value.
int insertScanList(c_codeplug& slot, int position);

enum class DeleteScanListResult : int {
  Done = 0,
  NotDeleted = -1,  // no codeplug, a number above 250, or the user said No
  NumberBelowOne = -2,
};
// Deletes scan list `number` (1-based). With `ask`, a list that channels use
// goes only after Yes; those channels then select no scan list.
DeleteScanListResult deleteScanList(c_codeplug& slot, int number, bool ask, Prompt& prompt);

// Moves scan list `index` by `distance` places (positive: up), the channels'
// numbers following it; the list's new number (1-based).
int moveScanList(c_codeplug& slot, int index, int distance);

// The channels of scan list `index` as the member editor sees them; the
// candidates are the used channels.
std::unique_ptr<MemberList> scanListMembers(c_codeplug& slot, int index);
const MemberListTexts& scanListMemberTexts();

}  // namespace tamberlin
