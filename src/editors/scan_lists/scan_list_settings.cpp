/*
 * Reads and writes the five scan list settings stored beside the members in a scan list record,
 * and builds the choices the editor's combo boxes show. placeOf maps each setting to a byte offset
 * and width. scanListSetting and setScanListSetting use that mapping on one record, and
 * shownScanListChoice and writeScanListSetting apply them across the selected lists of a codeplug.
 * The choice builders turn channel numbers into names and time units into millisecond text, with 0
 * for Selected and 0xFFFF for None.
 */
#include "editors/scan_lists/scan_list_settings.h"

#include <algorithm>
#include <string>

#include "codeplug/c_codeplug.h"
#include "codeplug/member_list.h"
#include "codeplug/section_table.h"
#include "editors/channels/channel_member_cells.h"
#include "editors/channels/channels_model.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "support/endian.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {

// The form walks this table in order to create its boxes, so this is their top-to-bottom order.
constexpr ScanListSettingControl kSettingControls[] = {
    {ScanListSetting::PriorityChannel1, "Priority Channel 1 ", "PriorityChannel1ComboBox"},
    {ScanListSetting::PriorityChannel2, "Priority Channel 2 ", "PriorityChannel2ComboBox"},
    {ScanListSetting::TxDesignatedChannel, "Tx Designated Channel ", "TxDesignatedChannelComboBox"},
    {ScanListSetting::SignallingHoldTime, "Signalling Hold Time ", "SignallingHoldTimeComboBox"},
    {ScanListSetting::PrioritySampleTime, "Priority Sample Time ", "PrioritySampleTimeComboBox"},
};

}  // namespace

std::span<const ScanListSettingControl> scanListSettingControls() { return kSettingControls; }

namespace {

// Byte offsets inside a scan list record: the three channel settings are little-endian 16-bit
// words at 32, 34 and 36, and the two times are single bytes at 39 and 40.
constexpr size_t kPriorityChannel1 = 32;
constexpr size_t kPriorityChannel2 = 34;
constexpr size_t kTxDesignatedChannel = 36;
constexpr size_t kSignallingHoldTime = 39;
constexpr size_t kPrioritySampleTime = 40;

struct Place {
  size_t offset;
  bool word;  // 16 bits, else one byte
};

// Every enum value has its own case. A value outside the enum reads or writes the hold time byte.
Place placeOf(ScanListSetting setting) {
  switch (setting) {
    case ScanListSetting::PriorityChannel1: return {kPriorityChannel1, true};
    case ScanListSetting::PriorityChannel2: return {kPriorityChannel2, true};
    case ScanListSetting::TxDesignatedChannel: return {kTxDesignatedChannel, true};
    case ScanListSetting::SignallingHoldTime: return {kSignallingHoldTime, false};
    case ScanListSetting::PrioritySampleTime: return {kPrioritySampleTime, false};
  }
  return {kSignallingHoldTime, false};
}

// One choice per raw value from first to last inclusive, with text of value times unitMs. For
// example, timeChoices(2, 255, 25) starts with {"50 ms", 2} and ends with {"6375 ms", 255}.
std::vector<ChoiceItem> timeChoices(int first, int last, int unitMs) {
  std::vector<ChoiceItem> choices;
  for (int value = first; value <= last; ++value)
    choices.push_back({std::to_string(value * unitMs) + " ms", value});
  return choices;
}

// Channel numbers are 1-based while channelName takes a 0-based index, hence number - 1.
std::string nameOf(const c_codeplug& slot, int number) { return utf16ToUtf8(channelName(slot, number - 1)); }

}  // namespace

// A record shorter than kScanListRecordSize, such as an empty span, yields nothing. Words are read
// little-endian.
std::optional<int> scanListSetting(std::span<const uint8_t> record, ScanListSetting setting) {
  if (record.size() < kScanListRecordSize) return std::nullopt;
  const Place place = placeOf(setting);
  return place.word ? readLe16(record, place.offset) : record[place.offset];
}

// A short record is left untouched. The value is cast to 16 or 8 bits, so 0xFFFF survives in the
// channel words.
void setScanListSetting(std::span<uint8_t> record, ScanListSetting setting, int value) {
  if (record.size() < kScanListRecordSize) return;
  const Place place = placeOf(setting);
  if (place.word) {
    writeLe16(record, place.offset, static_cast<uint16_t>(value));
  } else {
    record[place.offset] = static_cast<uint8_t>(value);
  }
}

// Selected (0) comes first, then one entry per number that members() yields, then None (0xFFFF).
// If the list cannot be opened, only those two remain.
std::vector<ChoiceItem> priorityChannelChoices(c_codeplug& slot, int index) {
  std::vector<ChoiceItem> choices = {{"Selected", kScanSelectedChannel}};
  if (const auto list = scanListMembers(slot, index)) {
    for (int number : members(*list)) choices.push_back({nameOf(slot, number), number});
  }
  choices.push_back({"None", kScanNoChannel});
  return choices;
}

// The last entry carries the same 0xFFFF as None, labelled for the tx designated meaning.
std::vector<ChoiceItem> txDesignatedChoices(const c_codeplug& slot) {
  std::vector<ChoiceItem> choices = {{"Selected", kScanSelectedChannel}};
  for (int number : usedChannelNumbers(slot)) choices.push_back({nameOf(slot, number), number});
  choices.push_back({"Last Active Channel", kScanNoChannel});
  return choices;
}

// Built once and shared. Index 0 is raw value 2, so kDefaultHoldTimeChoice 38 is raw 40: 40 × 25 =
// 1000 ms.
const std::vector<ChoiceItem>& signallingHoldTimeChoices() {
  static const std::vector<ChoiceItem> choices = timeChoices(2, 255, 25);
  return choices;
}

// Index 0 is raw value 3, so kDefaultSampleTimeChoice 9 is raw 12: 12 × 250 = 3000 ms.
const std::vector<ChoiceItem>& prioritySampleTimeChoices() {
  static const std::vector<ChoiceItem> choices = timeChoices(3, 31, 250);
  return choices;
}

// Keeps the first value seen. An unreadable record or any differing value ends the walk with
// nothing, so the box shows blank. For example, hold bytes 40 and 40 give the index of 1000 ms,
// while 40 and 20 give nothing, as does an empty selection.
std::optional<size_t> shownScanListChoice(c_codeplug& slot, const std::vector<int>& selected,
                                          ScanListSetting setting, const std::vector<ChoiceItem>& choices) {
  std::optional<int> shared;
  for (int index : selected) {
    const std::optional<int> value = scanListSetting(slot.scanList(index), setting);
    if (!value || (shared && *shared != *value)) return std::nullopt;
    shared = value;
  }
  if (!shared) return std::nullopt;
  // A stored value that no choice carries, such as a priority channel that is no longer a member
  // of the list, also leaves the box blank.
  const auto found = std::find_if(choices.begin(), choices.end(),
                                  [&](const ChoiceItem& item) { return item.value == *shared; });
  if (found == choices.end()) return std::nullopt;
  return static_cast<size_t>(found - choices.begin());
}

int writeScanListSetting(c_codeplug& slot, const std::vector<int>& selected, ScanListSetting setting,
                         int value) {
  const bool priority =
      setting == ScanListSetting::PriorityChannel1 || setting == ScanListSetting::PriorityChannel2;
  // With zero or several lists selected, a priority value is not written and 0 is returned. Lists
  // whose record is empty are skipped and not counted.
  if (priority && selected.size() != 1) return 0;
  int written = 0;
  for (int index : selected) {
    const std::span<uint8_t> record = slot.scanList(index);
    if (record.empty()) continue;
    setScanListSetting(record, setting, value);
    ++written;
  }
  return written;
}

}  // namespace tamberlin
