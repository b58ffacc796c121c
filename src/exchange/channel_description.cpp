/*
 * Turns zones, scan lists, channels and VFOs into record descriptions made of labelled text
 * fields. Each section function walks its records, through listRecords for list sections or over
 * the VFO records directly, and fills each record's fields. Channel and VFO records share
 * ChannelFieldTexts. It is built once per section with that section's field rules, so the fixed
 * choice lists are fetched once and not for each record. Values that point into other lists are
 * shown through referenceText rather than as raw numbers.
 */
#include "exchange/channel_description.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "codeplug/c_codeplug.h"
#include "codeplug/radio_models.h"
#include "codeplug/record_choices.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channel_record.h"
#include "editors/scan_lists/scan_list_settings.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "editors/vfo/vfo_model.h"
#include "editors/zones/zone_members.h"
#include "editors/zones/zones_model.h"
#include "exchange/description_text.h"

namespace tamberlin {

namespace {

template <class Choice>
std::string choiceText(const std::vector<Choice>& choices, int value) {
  // A value with no matching choice gives an empty text, not an error.
  const auto found =
      std::find_if(choices.begin(), choices.end(), [value](const Choice& c) { return c.value == value; });
  return found == choices.end() ? std::string() : found->text;
}

// Only the four fields whose values index another list have a section; every other field gives
// none.
std::optional<ListSectionId> nameListSection(ChannelField field) {
  switch (field) {
    case ChannelField::ScanList: return ListSectionId::ScanLists;
    case ChannelField::Contact: return ListSectionId::Contacts;
    case ChannelField::GroupList: return ListSectionId::GroupLists;
    case ChannelField::EmergencySystem: return ListSectionId::EmergencySystems;
    default: return std::nullopt;
  }
}

// The field controls of a family as channels and VFOs show them. The fixed
// choices are fetched once: a full codeplug has thousands of channels.
class ChannelFieldTexts {
 public:
  ChannelFieldTexts(const c_codeplug& slot, const ChannelFieldRules& rules,
                    std::span<const ChannelField> withoutControl = {})
      : slot_(slot), rules_(rules), family_(modelFamily(slot.modelCode)) {
    // Controls listed in withoutControl are left out; the VFO section passes
    // fieldsWithoutVfoControl here.
    for (const ChannelFieldControl& control : channelFieldControls()) {
      if (std::find(withoutControl.begin(), withoutControl.end(), control.field) != withoutControl.end())
        continue;
      // The 256 KiB radios have no DCDM or non-QT turn-off controls.
      const bool uvOnly = control.field == ChannelField::Dcdm || control.field == ChannelField::NonQtTurnOff;
      if (uvOnly && family_ != ModelFamily::Uv) continue;
      controls_.push_back(&control);
      // choices_ is indexed by the field's enum value, which is why its size runs up to RxGpsInfo.
      // Each kept control's choices are read once here for the family.
      choices_[static_cast<size_t>(control.field)] = channelFieldChoices(control.field, family_);
    }
  }

  void addFields(RecordDescription& record, std::span<uint8_t> bytes) const {
    const ChannelRecord channel(bytes);
    // The two extra fields are the receive and transmit frequencies, which always come first.
    record.fields.reserve(controls_.size() + 2);
    addField(record, kRxFrequencyLabel, rules_.frequencyText(channel.rxFrequency()));
    addField(record, kTxFrequencyLabel, rules_.frequencyText(channel.txFrequency()));
    for (const ChannelFieldControl* control : controls_) {
      addField(record, control->label, text(*control, bytes));
    }
  }

 private:
  std::string text(const ChannelFieldControl& control, std::span<uint8_t> bytes) const {
    // A field that the rules give no value for in this family shows an empty text.
    const std::optional<int> value = rules_.read(bytes, family_, control.field);
    if (!value) return {};
    switch (control.kind) {
      case ChannelFieldKind::Switch:
        // A switch without its own texts shows "On" or "Off"; otherwise it shows its onText or
        // offText.
        if (control.onText.empty()) return *value ? "On" : "Off";
        return std::string(*value ? control.onText : control.offText);
      case ChannelFieldKind::NameList: return referenceText(slot_, *nameListSection(control.field), *value);
      case ChannelFieldKind::Slider:
      case ChannelFieldKind::Choice:
        if (control.field == ChannelField::AdmitCriteria) {
          // The admit criteria choices are built from the record's own bytes, so they cannot come
          // from the per-family cache.
          return choiceText(admitCriteriaChoices({bytes}), *value);
        }
        return choiceText(choices_[static_cast<size_t>(control.field)], *value);
    }
    return {};
  }

  const c_codeplug& slot_;
  const ChannelFieldRules& rules_;
  ModelFamily family_;
  std::vector<const ChannelFieldControl*> controls_;
  std::array<std::vector<FieldChoice>, static_cast<size_t>(ChannelField::RxGpsInfo) + 1> choices_;
};

std::string scanListSettingText(c_codeplug& slot, int index, ScanListSetting setting, int value,
                                const std::vector<ChoiceItem>& txDesignated) {
  switch (setting) {
    case ScanListSetting::PriorityChannel1:
    case ScanListSetting::PriorityChannel2:
      // The two special values name no channel and take their text from this scan list's priority
      // choice list. Any other value is shown as a channel reference.
      if (value == kScanSelectedChannel || value == kScanNoChannel) {
        return choiceText(priorityChannelChoices(slot, index), value);
      }
      return referenceText(slot, ListSectionId::Channels, value);
    case ScanListSetting::TxDesignatedChannel:
      // The transmit choice list is built by the caller and passed in, so it is not rebuilt for
      // each scan list.
      if (value == kScanSelectedChannel || value == kScanNoChannel) return choiceText(txDesignated, value);
      return referenceText(slot, ListSectionId::Channels, value);
    case ScanListSetting::SignallingHoldTime: return choiceText(signallingHoldTimeChoices(), value);
    case ScanListSetting::PrioritySampleTime: return choiceText(prioritySampleTimeChoices(), value);
  }
  return {};
}

}  // namespace

SectionDescription zonesSection(c_codeplug& slot) {
  // Bank B is shown only when the codeplug's zones have one; bank A is always listed.
  const bool bankB = zonesHaveBankB(slot);
  return listRecords(
      slot, DescribedSection::Zones, "Zones", ListSectionId::Zones, "Zone",
      [&](RecordDescription& zone, int i) {
        for (const auto& [bank, label] : {std::pair{ZoneBank::A, "bank A"}, {ZoneBank::B, "bank B"}}) {
          if (bank == ZoneBank::B && !bankB) continue;
          addField(zone, label,
                   memberReferences(slot, ListSectionId::Channels, zoneBankMembers(slot, i, bank).get()));
        }
      });
}

SectionDescription scanListsSection(c_codeplug& slot) {
  const ListSectionLayout layout = listSectionLayout(slot.sections, ListSectionId::ScanLists);
  // The transmit designated choices are computed once for all scan lists, and only when at least
  // one scan list is used.
  const std::vector<ChoiceItem> txDesignated =
      usedCount(slot, layout) > 0 ? txDesignatedChoices(slot) : std::vector<ChoiceItem>{};
  return listRecords(
      slot, DescribedSection::ScanLists, "Scan Lists", ListSectionId::ScanLists, "Scan List",
      [&](RecordDescription& list, int i) {
        // as_const selects the read-only listRecord overload.
        const std::span<const uint8_t> record = listRecord(std::as_const(slot), layout, i);
        for (const ScanListSettingControl& control : scanListSettingControls()) {
          const std::optional<int> value = scanListSetting(record, control.setting);
          addField(
              list, control.label,
              value ? scanListSettingText(slot, i, control.setting, *value, txDesignated) : std::string());
        }
        addField(list, "members",
                 memberReferences(slot, ListSectionId::Channels, scanListMembers(slot, i).get()));
      });
}

SectionDescription channelsSection(c_codeplug& slot) {
  // The field texts are built once for all channels, and each channel's bytes come from
  // slot.channel(i).
  const ChannelFieldTexts texts(slot, channelFieldRules());
  return listRecords(slot, DescribedSection::Channels, "Channels", ListSectionId::Channels, "Channel",
                     [&](RecordDescription& channel, int i) { texts.addFields(channel, slot.channel(i)); });
}

SectionDescription vfoSection(c_codeplug& slot) {
  SectionDescription section{DescribedSection::Vfo, "VFO", {}};
  const ChannelFieldTexts texts(slot, vfoFieldRules(), fieldsWithoutVfoControl());
  const std::vector<FieldChoice> steps = frequencyStepChoices();
  // A VFO with an empty record is left out. Numbering starts at 1, and the first VFO is labelled
  // "A" and every later one "B".
  for (int i = 0; i < kVfoCount; ++i) {
    const std::span<uint8_t> record = vfoRecord(slot, i);
    if (record.empty()) continue;
    RecordDescription vfo{"VFO", i + 1, i == 0 ? "A" : "B", {}};
    // The frequency step, which only a VFO has, comes before the shared channel fields.
    addField(vfo, kFrequencyStepLabel, choiceText(steps, vfoFrequencyStep(record)));
    texts.addFields(vfo, record);
    section.records.push_back(std::move(vfo));
  }
  return section;
}

}  // namespace tamberlin
