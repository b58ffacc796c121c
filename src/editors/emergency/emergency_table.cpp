/*
 * Presents each emergency system record as a table row and maps its cells to fixed bytes of the
 * record. text gives the shown string, and value gives the stored number that selects the current
 * item among choices. writeChoice stores a chosen item's number back, while names go through the
 * list engine's rename. Every reader fetches the record afresh from slot() and returns empty or
 * nullopt when there is none.
 */
#include "editors/emergency/emergency_table.h"

#include <array>

#include "codeplug/c_codeplug.h"
#include "codeplug/record_choices.h"
#include "editors/channels/channel_record.h"
#include "editors/emergency/emergency_model.h"

namespace tamberlin {

namespace {

// Byte 32 packs the alarm type in bits 0-1 and the alarm mode in bits 4-5; bytes 33 to 35 hold one
// value each.
constexpr size_t kAlarm = 32;
constexpr size_t kImpoliteRetries = 33;
constexpr size_t kPoliteRetries = 34;
constexpr size_t kHotMic = 35;
constexpr uint8_t kAlarmTypeMask = 0x03;
constexpr uint8_t kAlarmModeMask = 0x30;
constexpr int kAlarmModeShift = 4;
// Polite retries at or above this mean infinite.
constexpr int kInfiniteRetries = 15;

constexpr std::array<const char*, 4> kAlarmTypes = {"Disabled", "Regular", "Silent", "Silent with Voice"};
// Mode 3 means nothing to the radio: shown "Unknown", never offered.
constexpr std::array<const char*, 3> kAlarmModes = {"Emergency Alarm", "Emergency Alarm with Call",
                                                    "Emergency Alarm with Voice to Follow"};

std::vector<ChoiceItem> numbers(int from, int to) { return scaledChoices(from, to, 1, 1, ""); }

// Columns follow the enum order, so column 2 is AlarmType.
EmergencyColumn columnOf(int column) { return static_cast<EmergencyColumn>(column); }

}  // namespace

std::vector<std::string_view> EmergencySystemTable::headers() const {
  return {"No.",
          "Name",
          "Alarm Type",
          "Alarm Mode",
          "Revert Channel",
          "Impolite Replies",
          "Polite Retries",
          "Hot Mic Duration"};
}

// A list engine is built on each call and its used count is returned; with no slot there are 0
// rows.
int EmergencySystemTable::rowCount() const {
  c_codeplug* s = slot();
  return s ? ListEngine(*s, emergencyListSection(*s)).used() : 0;
}

std::string EmergencySystemTable::text(int row, int column) const {
  c_codeplug* s = slot();
  const std::span<const uint8_t> system = s ? s->emergencySystem(row) : std::span<uint8_t>{};
  if (system.empty()) return {};
  switch (columnOf(column)) {
    case EmergencyColumn::Number: return std::to_string(row + 1);
    case EmergencyColumn::Name: return recordNameText(*s, ListSectionId::EmergencySystems, row + 1);
    // An alarm byte of 0x21 shows Regular here and mode 2 below. An erased 0xFF shows Silent with
    // Voice and Unknown.
    case EmergencyColumn::AlarmType: return kAlarmTypes[system[kAlarm] & kAlarmTypeMask];
    case EmergencyColumn::AlarmMode: {
      const int mode = (system[kAlarm] & kAlarmModeMask) >> kAlarmModeShift;
      return mode < static_cast<int>(kAlarmModes.size()) ? kAlarmModes[static_cast<size_t>(mode)] : "Unknown";
    }
    case EmergencyColumn::RevertChannel: {
      const int channel = emergencyRevertChannel(system);
      // A stored analogue channel still shows by name, though it is not offered.
      const std::string name = recordNameText(*s, ListSectionId::Channels, channel);
      // An empty name from recordNameText shows as None.
      return name.empty() ? "None" : name;
    }
    case EmergencyColumn::ImpoliteRetries: return std::to_string(system[kImpoliteRetries]);
    case EmergencyColumn::PoliteRetries: {
      const int retries = system[kPoliteRetries];
      return retries >= kInfiniteRetries ? "infinite" : std::to_string(retries);
    }
    case EmergencyColumn::HotMicDuration: return std::to_string(system[kHotMic]) + " secs";
  }
  return {};
}

CellEditing EmergencySystemTable::editing(int column) const {
  switch (columnOf(column)) {
    case EmergencyColumn::Number: return CellEditing::None;
    case EmergencyColumn::Name: return CellEditing::Name;
    default: return CellEditing::Choice;
  }
}

std::vector<ChoiceItem> EmergencySystemTable::choices(int, int column) const {
  c_codeplug* s = slot();
  if (!s) return {};
  switch (columnOf(column)) {
    case EmergencyColumn::AlarmType: return indexedChoices(kAlarmTypes);
    case EmergencyColumn::AlarmMode: return indexedChoices(kAlarmModes);
    case EmergencyColumn::RevertChannel:
      // None, with value 0, comes first, then only the used channels in digital mode.
      return choicesAfter({"None", 0}, usedRecordChoices(*s, ListSectionId::Channels, [](auto record) {
                            return channelMode(record) == ChannelRecord::kDigital;
                          }));
    // Impolite retries run from 1 to 15, with no Infinite item.
    case EmergencyColumn::ImpoliteRetries: return numbers(1, 15);
    case EmergencyColumn::PoliteRetries: {
      // The items are 0 to 14, plus Infinite as 15. This matches the clamp in value(), so any
      // stored value of 15 or more selects Infinite.
      std::vector<ChoiceItem> choices = numbers(0, 14);
      choices.push_back({"Infinite", kInfiniteRetries});
      return choices;
    }
    case EmergencyColumn::HotMicDuration: return scaledChoices(10, 120, 10, 1, " secs");
    default: return {};
  }
}

std::optional<int> EmergencySystemTable::value(int row, int column) const {
  c_codeplug* s = slot();
  const std::span<const uint8_t> system = s ? s->emergencySystem(row) : std::span<uint8_t>{};
  if (system.empty()) return std::nullopt;
  switch (columnOf(column)) {
    case EmergencyColumn::AlarmType: return system[kAlarm] & kAlarmTypeMask;
    case EmergencyColumn::AlarmMode: return (system[kAlarm] & kAlarmModeMask) >> kAlarmModeShift;
    case EmergencyColumn::RevertChannel: return emergencyRevertChannel(system);
    case EmergencyColumn::ImpoliteRetries: return system[kImpoliteRetries];
    // Clamped, so a stored 0xFF reports 15 and selects the Infinite item.
    case EmergencyColumn::PoliteRetries: return std::min<int>(system[kPoliteRetries], kInfiniteRetries);
    case EmergencyColumn::HotMicDuration: return system[kHotMic];
    default: return std::nullopt;
  }
}

void EmergencySystemTable::writeChoice(int row, int column, int value) {
  // value is an item's number from choices(): type 0 to 3, mode 0 to 2, a channel number, a count
  // or seconds.
  const std::span<uint8_t> system = slot()->emergencySystem(row);
  if (system.empty()) return;
  const auto byte = static_cast<uint8_t>(value);
  switch (columnOf(column)) {
    case EmergencyColumn::AlarmType:
      // Only the two type bits change: 0x21 with type 3 becomes 0x23.
      system[kAlarm] = static_cast<uint8_t>((system[kAlarm] & ~kAlarmTypeMask) | byte);
      break;
    case EmergencyColumn::AlarmMode:
      // Only bits 4-5 change: 0x23 with mode 1 becomes 0x13.
      system[kAlarm] = static_cast<uint8_t>((system[kAlarm] & ~kAlarmModeMask) | (byte << kAlarmModeShift));
      break;
    case EmergencyColumn::RevertChannel:
      setEmergencyRevertChannel(system, static_cast<uint16_t>(value));
      break;
    case EmergencyColumn::ImpoliteRetries: system[kImpoliteRetries] = byte; break;
    case EmergencyColumn::PoliteRetries: system[kPoliteRetries] = byte; break;
    case EmergencyColumn::HotMicDuration: system[kHotMic] = byte; break;
    default: break;
  }
}

bool EmergencySystemTable::writeText(int row, int, std::u16string_view text) {
  c_codeplug& s = *slot();
  // The rename goes through a list engine with a section built for this slot; its result is
  // returned as it is.
  const ListSection section = emergencyListSection(s);
  return ListEngine(s, section).rename(row, text);
}

}  // namespace tamberlin
