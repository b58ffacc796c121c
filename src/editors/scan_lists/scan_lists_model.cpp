/*
 * Holds the scan list record layout and the operations on it: creating a fresh record, reading and
 * writing the 16-bit member slots, closing gaps, and renumbering members after a channel delete.
 * scanListSection describes the scan list section to the generic ListEngine, which insertScanList,
 * deleteScanList and moveScanList drive, mapping its results onto this file's codes.
 * ScanListChannels adapts one record to the MemberList interface the member editor uses.
 */
#include "editors/scan_lists/scan_lists_model.h"

#include <algorithm>

#include "codeplug/c_codeplug.h"
#include "codeplug/section_table.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_member_cells.h"
#include "editors/scan_lists/scan_list_references.h"
#include "support/endian.h"
#include "support/prompt.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {
// Members start at byte 42 as 31 little-endian words, ending at 42 + 62 = 104 bytes.
constexpr size_t kReserved = 38;
constexpr size_t kSignallingHoldTime = 39;
constexpr size_t kPrioritySampleTime = 40;
constexpr size_t kMembers = 42;
// Worked values: 20 × 25 = 500 ms and 8 × 250 = 2000 ms.
constexpr uint8_t kHold500Ms = 20;    // units of 25 ms
constexpr uint8_t kSample2000Ms = 8;  // units of 250 ms

// Keeps the codeplug and index rather than a span, so each call fetches the record anew. A missing
// record reports capacity 0.
class ScanListChannels final : public MemberList {
 public:
  ScanListChannels(c_codeplug& slot, int index) : slot_(slot), index_(index) {}

  int capacity() const override { return record().empty() ? 0 : kScanListMembers; }
  uint16_t entry(int k) const override { return scanListMember(record(), k); }
  void setEntry(int k, uint16_t number) override { setScanListMember(record(), k, number); }
  int numberLimit() const override { return slot_.sections.channelCount; }
  std::vector<int> eligible() const override { return usedChannelNumbers(slot_); }
  std::vector<std::u16string> cells(int number) const override {
    return channelMemberCells(slot_, number, "Unknown ");
  }

 private:
  std::span<uint8_t> record() const { return slot_.scanList(index_); }

  c_codeplug& slot_;
  int index_;
};
}  // namespace

// Order matters. First 0xFF fills everything, leaving the three channel words at 0xFFFF (None or
// Last Active Channel). Then the reserved and time bytes are set, the member area from 42 on is
// zeroed, and the name is written last.
void initScanListRecord(std::span<uint8_t> record, std::u16string_view name) {
  std::fill(record.begin(), record.end(), uint8_t{0xFF});
  record[kReserved] = 0xF1;
  record[kSignallingHoldTime] = kHold500Ms;
  record[kPrioritySampleTime] = kSample2000Ms;
  std::fill(record.begin() + kMembers, record.end(), uint8_t{0});
  encodeTextField(record, kNameUnits, trimmed(name));
}

// An out-of-range k or a short record reads as 0, the empty slot. Member k sits at 42 + 2k, so k =
// 30 is bytes 102 and 103.
uint16_t scanListMember(std::span<const uint8_t> record, int k) {
  if (k < 0 || k >= kScanListMembers || record.size() < kScanListRecordSize) return 0;
  return readLe16(record, kMembers + 2 * static_cast<size_t>(k));
}

// An out-of-range k or a short record is ignored.
void setScanListMember(std::span<uint8_t> record, int k, uint16_t channel) {
  if (k < 0 || k >= kScanListMembers || record.size() < kScanListRecordSize) return;
  writeLe16(record, kMembers + 2 * static_cast<size_t>(k), channel);
}

// Copies each kept member down to the next free slot, then zeroes the tail. For example, [5, 0,
// 900, 7] with 500 channels becomes [5, 7, 0, 0]. The read index never falls behind the write
// index, so copying in place loses nothing.
void compactScanListMembers(c_codeplug& slot, int index) {
  const std::span<uint8_t> record = slot.scanList(index);
  if (record.empty()) return;
  const int capacity = slot.sections.channelCount;
  int kept = 0;
  for (int k = 0; k < kScanListMembers; ++k) {
    const uint16_t channel = scanListMember(record, k);
    if (channel == 0 || channel > capacity) continue;
    setScanListMember(record, kept++, channel);
  }
  for (int k = kept; k < kScanListMembers; ++k) setScanListMember(record, k, 0);
}

// Empty slots are copied like other members, so only the removed occurrences close up. For
// example, removing 7 from [7, 3, 0, 7, 2] gives [3, 0, 2, 0, 0].
void removeScanListChannel(c_codeplug& slot, int index, uint16_t channel) {
  const std::span<uint8_t> record = slot.scanList(index);
  if (record.empty()) return;
  int kept = 0;
  for (int k = 0; k < kScanListMembers; ++k) {
    const uint16_t member = scanListMember(record, k);
    if (member != channel) setScanListMember(record, kept++, member);
  }
  for (int k = kept; k < kScanListMembers; ++k) setScanListMember(record, k, 0);
}

// Members above deleted and within capacity drop by one: deleting 4 turns 7 into 6 and leaves 3.
// Only lists that changed are compacted.
void renumberScanListMembersAfterChannelDelete(c_codeplug& slot, int deleted) {
  const int capacity = slot.sections.channelCount;
  for (int i = 0; i < slot.sections.scanListCount; ++i) {
    // A missing list gives an empty span, which scanListMember reads as 0, so that list is left
    // unchanged.
    const std::span<uint8_t> record = slot.scanList(i);
    bool changed = false;
    for (int k = 0; k < kScanListMembers; ++k) {
      const uint16_t n = scanListMember(record, k);
      if (n > deleted && n <= capacity) {
        setScanListMember(record, k, static_cast<uint16_t>(n - 1));
        changed = true;
      }
    }
    if (changed) compactScanListMembers(slot, i);
  }
}

// Gives ListEngine its texts, its initialiser and the channels' reference keeper. The initialiser
// goes through initialiseScanList so that its range checks apply.
ListSection scanListSection(const c_codeplug& slot) {
  ListSection section;
  section.layout = listSectionLayout(slot.sections, ListSectionId::ScanLists);
  // The same for every model, so also what the title shows without a codeplug.
  if (section.layout.offset == 0) section.layout.capacity = kScanListCapacity;
  section.counterText = "Scan Lists  used ";
  section.upToText = "Scan Lists .. up to ";
  section.newName = u"New scan list";
  section.lastName = u"Scan List 1";
  section.singular = "scan list";
  section.formatName = "tyt_code_plug_scanlist_entry";
  section.questionIcon = PromptIcon::Information;
  section.initialise = [](c_codeplug& s, int index, std::u16string_view name) {
    initialiseScanList(s, index, name);
  };
  section.references = &scanListReferences();
  return section;
}

void initialiseScanList(c_codeplug& slot, int index, std::u16string_view name) {
  // No codeplug, an index outside 0..249 or an empty record leaves everything untouched.
  if (!slot.holdsCodeplug() || index < 0 || index >= kScanListCapacity) return;
  const std::span<uint8_t> record = slot.scanList(index);
  if (!record.empty()) initScanListRecord(record, name);
}

int insertScanList(c_codeplug& slot, int position) {
  const ListSection section = scanListSection(slot);
  const int index = ListEngine(slot, section).insert(position);
  // kInsertListFull becomes AllScanListsUsed (-2) and any other negative becomes NoCodeplug (-1).
  if (index == kInsertListFull) return static_cast<int>(InsertScanListCode::AllScanListsUsed);
  return index < 0 ? static_cast<int>(InsertScanListCode::NoCodeplug) : index;
}

DeleteScanListResult deleteScanList(c_codeplug& slot, int number, bool ask, Prompt& prompt) {
  // No codeplug or a number above 250 is checked before the below-one test, so number 0 without a
  // codeplug reports NotDeleted.
  if (!slot.holdsCodeplug() || number > kScanListCapacity) return DeleteScanListResult::NotDeleted;
  if (number < 1) return DeleteScanListResult::NumberBelowOne;
  const ListSection section = scanListSection(slot);
  // Any engine result other than Deleted, including a No answer, becomes NotDeleted.
  return ListEngine(slot, section).deleteRecord(number, ask, prompt) == DeleteResult::Deleted
             ? DeleteScanListResult::Done
             : DeleteScanListResult::NotDeleted;
}

int moveScanList(c_codeplug& slot, int index, int distance) {
  const ListSection section = scanListSection(slot);
  // The engine's 0-based index plus one gives the list number, so index 4 becomes list 5.
  return ListEngine(slot, section).moveRecord(index, distance) + 1;
}

std::unique_ptr<MemberList> scanListMembers(c_codeplug& slot, int index) {
  // nullptr without a codeplug or for a missing record, which the form passes on to clear the
  // member editor.
  if (!slot.holdsCodeplug() || slot.scanList(index).empty()) return nullptr;
  return std::make_unique<ScanListChannels>(slot, index);
}

const MemberListTexts& scanListMemberTexts() {
  static const MemberListTexts texts{
      "Available Channels", "Channel Members  used ", "Channel Members .. up to ", {"", "No.", "Name", "ID"}};
  return texts;
}

}  // namespace tamberlin
