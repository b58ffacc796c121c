#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "codeplug/settings_fields.h"

namespace tamberlin {

class c_codeplug;

// The five settings of a scan list beside its members.
enum class ScanListSetting {
  PriorityChannel1,
  PriorityChannel2,
  TxDesignatedChannel,
  SignallingHoldTime,
  PrioritySampleTime,
};

// The box of a setting in the scan list editor: its label and component name.
struct ScanListSettingControl {
  ScanListSetting setting;
  std::string_view label;
  std::string_view name;
};
std::span<const ScanListSettingControl> scanListSettingControls();

// A priority or tx designated channel value that is not a channel number.
inline constexpr int kScanSelectedChannel = 0;
inline constexpr int kScanNoChannel = 0xFFFF;  // "None" or "Last Active Channel"

// The value a setting holds in a scan list record; nothing for a short record.
std::optional<int> scanListSetting(std::span<const uint8_t> record, ScanListSetting setting);
void setScanListSetting(std::span<uint8_t> record, ScanListSetting setting, int value);

// "Selected", the members of scan list `index` by name in slot order, "None".
std::vector<ChoiceItem> priorityChannelChoices(c_codeplug& slot, int index);
// "Selected", every used channel by name, "Last Active Channel".
std::vector<ChoiceItem> txDesignatedChoices(const c_codeplug& slot);
// "50 ms" .. "6375 ms" for 2..255 (units of 25 ms).
const std::vector<ChoiceItem>& signallingHoldTimeChoices();
// "750 ms" .. "7750 ms" for 3..31 (units of 250 ms).
const std::vector<ChoiceItem>& prioritySampleTimeChoices();
// What the hold and sample time boxes show without a codeplug: 1000 ms and 3000 ms.
inline constexpr size_t kDefaultHoldTimeChoice = 38;
inline constexpr size_t kDefaultSampleTimeChoice = 9;

// The choice showing the value all the selected lists hold; nothing when they
// differ, none is selected, or no choice has the value.
std::optional<size_t> shownScanListChoice(c_codeplug& slot, const std::vector<int>& selected,
                                          ScanListSetting setting, const std::vector<ChoiceItem>& choices);

// Writes a chosen value into the selected scan lists (0-based indexes). The
// priority channels name members of one list, so they are written only while
// exactly one list is selected; the other settings go into every selected
// list. Returns how many lists were written.
int writeScanListSetting(c_codeplug& slot, const std::vector<int>& selected, ScanListSetting setting,
                         int value);

}  // namespace tamberlin
