/*
 * Reads and writes the emergency system records and the emergency header of a slot's codeplug.
 * emergencyListSection hands the list to the generic list engine: it supplies the texts, an
 * initialiser for new records, and EmergencyReferences. The engine calls EmergencyReferences to
 * count, clear and renumber the digital channels that refer to a system by number. The header
 * tables are built once and returned by reference, so forms can keep pointers to their entries.
 * EmergencyHeader writes each choice or switch into the slot's buffer as soon as it is made.
 */
#include "editors/emergency/emergency_model.h"

#include <algorithm>

#include "codeplug/c_codeplug.h"
#include "codeplug/channel_number_field.h"
#include "codeplug/codeplug_layout.h"
#include "codeplug/section_table.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_record.h"
#include "support/endian.h"
#include "support/prompt.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {

// Offset of the two-byte revert channel number within a system record.
constexpr size_t kRevertChannel = 36;

// Channels select a system by number in byte 10; only digital channels use it.
class EmergencyReferences final : public ListReferences {
 public:
  // Reports one kind of holder, the digital channels whose system number equals number, with their
  // count.
  std::vector<HolderCount> holders(c_codeplug& slot, int number) override {
    int count = 0;
    forEachChannel(slot, [&](ChannelRecord channel) {
      if (channel.isDigital() && channel.emergencySystem() == number) ++count;
    });
    return {{" channels ", count}};
  }
  void clearHolders(c_codeplug& slot, int number) override {
    forEachChannel(slot, [&](ChannelRecord channel) {
      if (channel.isDigital() && channel.emergencySystem() == number) channel.setEmergencySystem(0);
    });
  }
  void renumberAfterInsert(c_codeplug&, int) override {}  // systems are only appended
  // number is 1-based, and later systems move down one: deleting 2 turns 3 into 2 and 4 into 3.
  // Values above kEmergencySystemCount stay as they are.
  void renumberAfterDelete(c_codeplug& slot, int number) override {
    forEachChannel(slot, [&](ChannelRecord channel) {
      const int v = channel.emergencySystem();
      if (v > number && v <= kEmergencySystemCount) channel.setEmergencySystem(static_cast<uint8_t>(v - 1));
    });
  }
  // from and to are 0-based positions, while channels store 1-based numbers. Moving 0 to 2 gives
  // low 1 and high 3: a channel on 1 goes to 3, and 2 and 3 drop to 1 and 2. Moving 2 to 0 sends 3
  // to 1 and lifts 1 and 2 to 2 and 3. Unnamed channels and out-of-range values are skipped.
  void renumberAfterMove(c_codeplug& slot, int from, int to) override {
    const int low = std::min(from, to) + 1;
    const int high = std::max(from, to) + 1;
    forEachChannel(slot, [&](ChannelRecord channel) {
      if (textFieldIsEmpty(channel.name())) return;
      const int v = channel.emergencySystem();
      if (v < 1 || v > kEmergencySystemCount) return;
      if (v == from + 1) {
        channel.setEmergencySystem(static_cast<uint8_t>(to + 1));
      } else if (v >= low && v <= high) {
        channel.setEmergencySystem(static_cast<uint8_t>(from < to ? v - 1 : v + 1));
      }
    });
  }

 private:
  template <typename Visit>
  static void forEachChannel(c_codeplug& slot, Visit visit) {
    // Only channels whose record reports valid are visited, up to the section table's channel
    // count.
    for (int i = 0; i < slot.sections.channelCount; ++i) {
      ChannelRecord channel(slot.channel(i));
      if (channel.valid()) visit(channel);
    }
  }
};

// One instance, whose address every section built by emergencyListSection shares.
EmergencyReferences emergencyReferences;

}  // namespace

void initEmergencySystemRecord(std::span<uint8_t> system, std::u16string_view name) {
  // Erasing first leaves every byte not written below at 0xFF. Bytes 36 and 37 form the revert
  // channel, so zeroing both gives channel 0.
  std::fill(system.begin(), system.end(), uint8_t{0xFF});
  system[33] = 15;
  system[34] = 5;
  system[35] = 10;
  system[36] = 0;
  system[37] = 0;
  encodeTextField(system, kNameUnits, trimmed(name));
}

uint16_t emergencyRevertChannel(std::span<const uint8_t> system) {
  return readChannelNumber(system, kRevertChannel);
}

void setEmergencyRevertChannel(std::span<uint8_t> system, uint16_t channel) {
  writeChannelNumber(system, kRevertChannel, channel);
}

ListSection emergencyListSection(const c_codeplug& slot) {
  ListSection section;
  section.layout = listSectionLayout(slot.sections, ListSectionId::EmergencySystems);
  section.counterText = "Emergency Systems   used ";
  section.upToText = "Emergency Systems .. up to ";
  section.newName = u"New system";
  section.lastName = u"System 1";
  section.singular = "emergency system";
  section.questionIcon = PromptIcon::Information;
  // The engine calls this for a new record; an index the slot yields no record for gives an empty
  // span and is left alone.
  section.initialise = [](c_codeplug& s, int index, std::u16string_view name) {
    const std::span<uint8_t> system = s.emergencySystem(index);
    if (!system.empty()) initEmergencySystemRecord(system, name);
  };
  section.references = &emergencyReferences;
  return section;
}

DeleteResult deleteEmergencySystem(c_codeplug& slot, int number) {
  const ListSection section = emergencyListSection(slot);
  // The silent prompt keeps the engine from showing any question or message.
  SilentPrompt silent;
  return ListEngine(slot, section).deleteRecord(number, false, silent);
}

const std::vector<SwitchSetting>& emergencyDecodeSwitches() {
  // Built on first call; bits 0, 1 and 2 of the byte at layout::kEmergency hold the three
  // switches.
  static const std::vector<SwitchSetting> switches = {
      {"RadioDisableDecodeToggleSwitch", "Radio Disable Decode ", "", "On", "Off",
       flagBit(layout::kEmergency, 0)},
      {"RemoteMonitorDecodeToggleSwitch", "Remote Monitor Decode ", "", "On", "Off",
       flagBit(layout::kEmergency, 1)},
      {"EmergencyRemoteMonitorDecodeToggleSwitch", "Emergency Remote Monitor Decode ", "", "On", "Off",
       flagBit(layout::kEmergency, 2)},
  };
  return switches;
}

const std::vector<EmergencyHeaderChoice>& emergencyHeaderChoices() {
  // The boxes use the three bytes after layout::kEmergency; the trailing 0, 1 and 2 are the items
  // shown with no codeplug open.
  static const std::vector<EmergencyHeaderChoice> boxes = {
      {{"RemoteMonitorDurationComboBox",
        "Remote Monitor Duration ",
        "",
        {{layout::kEmergency + 1, 0xFF}, scaledChoices(10, 120, 10, 1, " secs")}},
       0},
      // Stored in units of 25 ms.
      {{"RemoteSyncWakeupComboBox",
        "Remote Sync Wakeup Tx Timeout ",
        "",
        {{layout::kEmergency + 2, 0xFF}, scaledChoices(5, 15, 1, 25, " ms")}},
       1},
      {{"TxWakeupMessageLimitComboBox",
        "Tx Wakeup Message Limit ",
        "",
        {{layout::kEmergency + 3, 0xFF}, scaledChoices(1, 4, 1, 1, "")}},
       2},
  };
  return boxes;
}

std::optional<size_t> EmergencyHeader::shownChoice(const EmergencyHeaderChoice& box) const {
  // With no active codeplug, the fixed item is shown without reading any bytes.
  if (!active()) return box.shownWithoutCodeplug;
  return SlotSettings::shownChoice(box.setting);
}

void EmergencyHeader::choose(const EmergencyHeaderChoice& box, size_t index) {
  writeChoice(buffer(), box.setting.field, index);
}

void EmergencyHeader::setSwitch(const SwitchSetting& setting, bool on) {
  writeSwitch(buffer(), setting.field, on);
}

}  // namespace tamberlin
