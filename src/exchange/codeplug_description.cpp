/*
 * Builds a text description of a loaded codeplug, one SectionDescription per editor tab, by
 * reading each editor's settings objects and cell tables and turning every shown value into a
 * FieldText under its label. describeCodeplug is the only exported function. It checks that the
 * slot holds a codeplug of a known family, then calls one builder per section in DescribedSection
 * order, and appends the VFO section only for the UV family. Settings blocks become single records
 * numbered -1, fixed tables become one record per row through addCellTableRows, and lists go
 * through listRecords with a lambda that fills each record's fields. Settings marked uvFamilyOnly
 * are left out entirely, not listed empty, when the model is not UV.
 */
#include "exchange/codeplug_description.h"

#include <functional>
#include <utility>

#include "codeplug/c_codeplug.h"
#include "codeplug/cell_table.h"
#include "codeplug/list_section.h"
#include "codeplug/radio_models.h"
#include "codeplug/record_choices.h"
#include "editors/basic/basic_model.h"
#include "editors/buttons/buttons_model.h"
#include "editors/contacts/contacts_model.h"
#include "editors/dtmf/dtmf_model.h"
#include "editors/dtmf/dtmf_tables.h"
#include "editors/emergency/emergency_model.h"
#include "editors/emergency/emergency_table.h"
#include "editors/general/general_model.h"
#include "editors/gps/gps_table.h"
#include "editors/groups/groups_model.h"
#include "editors/menus/menus_model.h"
#include "editors/text_messages/text_messages_model.h"
#include "editors/voice_encryption/voice_encryption_model.h"
#include "exchange/channel_description.h"
#include "exchange/description_text.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {

// A record with number -1 and no name or fields; -1 is the number the header reserves for a block
// of settings, so diffs match these blocks by kind alone.
RecordDescription settingsBlock(std::string kind) { return {std::move(kind), -1, {}, {}}; }

// Records the setting's onText or offText, whichever matches the switch state, so the value reads
// as the editor labels it rather than as a bool.
void addSwitch(RecordDescription& record, const SlotSettings& settings, const SwitchSetting& setting) {
  addField(record, setting.label, settings.switchIsOn(setting) ? setting.onText : setting.offText);
}

// The value is the text of the item the editor would show. When shownChoice finds none, the field
// is still added with an empty value, so the record keeps its field whether or not a choice
// matches.
void addChoice(RecordDescription& record, const SlotSettings& settings, const ChoiceSetting& setting) {
  const std::optional<size_t> shown = settings.shownChoice(setting);
  addField(record, setting.label, shown ? setting.field.items[*shown].text : std::string());
}

// Every row of a fixed table or list as its cells show them; `keep` picks rows.
void addCellTableRows(SectionDescription& section, const CellTable& table, std::string_view kind,
                      int nameColumn = -1, const std::function<bool(int row)>& keep = {}) {
  const std::vector<std::string_view> headers = table.headers();
  for (int row = 0; row < table.rowCount(); ++row) {
    if (keep && !keep(row)) continue;
    // Rows are numbered from 1 to match the 1-based numbering of list records, so table row 0
    // becomes record 1.
    RecordDescription record{std::string(kind), row + 1, {}, {}};
    // Column 0 of every table is never read; fields start at column 1.
    for (int column = 1; column < static_cast<int>(headers.size()); ++column) {
      // The name column, when given, becomes the record's name instead of a field. The default -1
      // never matches because columns start at 1.
      if (column == nameColumn) {
        record.name = table.text(row, column);
      } else {
        addField(record, headers[column], table.text(row, column));
      }
    }
    section.records.push_back(std::move(record));
  }
}

// The model and band texts are found by a linear search of their choice lists. An unknown code
// leaves the field present but empty.
SectionDescription radioSection(const c_codeplug& slot) {
  const BasicInfo info = basicInfo(&slot);
  RecordDescription radio = settingsBlock("Radio");
  std::string model;
  for (const ModelChoice& choice : basicModelChoices()) {
    if (info.modelCode == choice.code) model = choice.text;
  }
  // An unset band (nullopt) compares unequal to every choice index and so yields an empty text.
  auto band = [](std::optional<int> index) {
    for (const BandChoice& choice : bandChoices()) {
      if (index == choice.index) return std::string(choice.text);
    }
    return std::string();
  };
  addField(radio, kRadioModelLabel, model);
  addField(radio, kBandALabel, band(info.bandA));
  // Band B is listed only when enabled, so a single-band record has no Band B field. A diff
  // against a dual-band codeplug then compares it with an empty value.
  if (info.bandBEnabled) addField(radio, kBandBLabel, band(info.bandB));
  addField(radio, kSerialNumberLabel, info.serialNumber);
  addField(radio, kDeviceIdentityLabel, info.deviceIdentity);
  addField(radio, kHardwareVersionLabel, info.hardwareVersion);
  addField(radio, kMcuVersionLabel, info.mcuVersion);
  addField(radio, kLastProgrammedLabel, info.lastProgrammed);
  addField(radio, kSoftwareVersionLabel, info.softwareVersion);
  return {DescribedSection::Radio, "Radio", {std::move(radio)}};
}

// The UV panel flag decides which family-only ids, choices and switches appear, and whether the
// mic level is listed. The three password fields are listed for every model.
SectionDescription generalSection(c_codeplug& slot) {
  const GeneralSettings settings(&slot);
  const bool uv = settings.showsUvPanel();
  RecordDescription general = settingsBlock("General settings");
  for (const TextSetting& text : generalTexts())
    addField(general, text.label, utf16ToUtf8(settings.text(text)));
  for (const RadioIdSetting& id : generalRadioIds()) {
    if (!id.uvFamilyOnly || uv) addField(general, id.label, settings.radioIdText(id));
  }
  for (const ChoiceSetting& choice : generalChoices()) {
    if (!choice.uvFamilyOnly || uv) addChoice(general, settings, choice);
  }
  for (const SwitchSetting& setting : generalSwitches()) {
    if (!setting.uvFamilyOnly || uv) addSwitch(general, settings, setting);
  }
  if (uv) addField(general, kMicLevelLabel, std::to_string(settings.micLevel()));
  addField(general, kPowerOnPasswordLabel, settings.powerOnPasswordText());
  addField(general, kRadioProgramPasswordLabel, settings.radioProgramPasswordText());
  addField(general, kPcProgrammingPasswordLabel, settings.pcProgramPasswordText());
  return {DescribedSection::General, "General", {std::move(general)}};
}

// Whether UV-only switches are listed is decided here by the slot's model family, not by the panel
// flag used in generalSection.
SectionDescription menusSection(c_codeplug& slot) {
  const MenuSettings settings(&slot);
  RecordDescription menus = settingsBlock("Menus");
  addField(menus, kMenuHangTimeLabel, menuHangTimeText(settings.hangTime()));
  for (const MenuGroup& group : menuGroups()) {
    for (const SwitchSetting& setting : group.switches) {
      if (!setting.uvFamilyOnly || modelFamily(slot.modelCode) == ModelFamily::Uv) {
        addSwitch(menus, settings, setting);
      }
    }
  }
  return {DescribedSection::Menus, "Menus", {std::move(menus)}};
}

// Builds one settings record holding each programmable key's short and long press plus the
// long-press duration. It then adds a One Touch record per slot, numbered from 1, and a Number Key
// record per key, numbered from 0.
SectionDescription buttonsSection(c_codeplug& slot) {
  const ButtonsSettings settings(&slot);
  SectionDescription section{DescribedSection::Buttons, "Buttons", {}};
  RecordDescription keys = settingsBlock("Buttons");
  // A model without a key panel (panel() null) still gets the Buttons record, holding just the
  // long-press duration.
  if (const KeyPanel* panel = settings.panel()) {
    for (const ProgrammableKey& key : panel->keys) {
      const std::string label(trimmedLabel(key.label));
      for (const auto& [press, box] :
           {std::pair{kShortPressLabel, &key.shortPress}, {kLongPressLabel, &key.longPress}}) {
        const std::optional<size_t> shown = settings.shownChoice(*box);
        // FieldText only views its name, and the label built here is a temporary, so it goes
        // through internedName before it becomes a field name.
        addField(keys, internedName(label + " " + std::string(press)),
                 shown ? box->field.items[*shown].text : std::string());
      }
    }
  }
  addChoice(keys, settings, longPressDurationSetting());
  section.records.push_back(std::move(keys));
  const std::vector<std::string_view>& oneTouch = oneTouchHeaders();
  // Column 0 of the headers is skipped as in addCellTableRows. Each column index is cast to
  // OneTouchColumn, so the header order must follow that enum.
  for (int i = 0; i < buttons_layout::kOneTouchCount; ++i) {
    RecordDescription entry{"One Touch", i + 1, {}, {}};
    for (int column = 1; column < static_cast<int>(oneTouch.size()); ++column) {
      addField(entry, oneTouch[column], settings.oneTouchText(i, static_cast<OneTouchColumn>(column)));
    }
    section.records.push_back(std::move(entry));
  }
  for (int j = 0; j < buttons_layout::kNumberKeyCount; ++j) {
    // Number keys are numbered from 0, unlike One Touch entries, and only the contact column
    // (header 1) is recorded.
    RecordDescription key{"Number Key", j, {}, {}};
    addField(key, numberKeyHeaders()[1], settings.numberKeyText(j, NumberKeyColumn::Contact));
    section.records.push_back(std::move(key));
  }
  return section;
}

SectionDescription textMessagesSection(c_codeplug& slot) {
  // A message is its text: the list has no other column.
  return listRecords(
      slot, DescribedSection::TextMessages, "Text Messages", ListSectionId::TextMessages, "Message",
      [&slot](RecordDescription& message, int i) { message.name = utf16ToUtf8(textMessageText(slot, i)); });
}

// Basic and enhanced keys come from the same table type in two kinds. Each kind's records are
// numbered from 1 on their own, and the distinct kind strings keep them apart when records are
// matched by kind and number.
SectionDescription privacyKeysSection(c_codeplug& slot) {
  SectionDescription section{DescribedSection::PrivacyKeys, "Voice Encryption", {}};
  auto source = [&slot] { return &slot; };
  addCellTableRows(section, PrivacyKeyTable(PrivacyKeyTable::Kind::Basic, source), "Basic Key");
  addCellTableRows(section, PrivacyKeyTable(PrivacyKeyTable::Kind::Enhanced, source), "Enhanced Key");
  return section;
}

// One settings record combines the decode switches and the header choices. The system table
// follows, with each row named from its Name column instead of listing the name as a field.
SectionDescription emergencySection(c_codeplug& slot) {
  const EmergencyHeader header(&slot);
  SectionDescription section{DescribedSection::Emergency, "Emergency Systems", {}};
  RecordDescription settings = settingsBlock("Emergency settings");
  for (const SwitchSetting& setting : emergencyDecodeSwitches()) addSwitch(settings, header, setting);
  for (const EmergencyHeaderChoice& box : emergencyHeaderChoices()) {
    const std::optional<size_t> shown = header.shownChoice(box);
    addField(settings, box.setting.label, shown ? box.setting.field.items[*shown].text : std::string());
  }
  section.records.push_back(std::move(settings));
  addCellTableRows(section, EmergencySystemTable([&slot] { return &slot; }), "Emergency System",
                   static_cast<int>(EmergencyColumn::Name));
  return section;
}

// Only DMR ID, type and Rx tone become fields. Headers are indexed by the column's enum value, so
// contactColumnHeaders must follow ContactColumn order.
SectionDescription contactsSection(c_codeplug& slot) {
  const std::vector<std::string_view>& headers = contactColumnHeaders();
  return listRecords(
      slot, DescribedSection::Contacts, "Contacts", ListSectionId::Contacts, "Contact",
      [&](RecordDescription& contact, int row) {
        for (ContactColumn column : {ContactColumn::DmrId, ContactColumn::Type, ContactColumn::RxTone}) {
          addField(contact, headers[static_cast<size_t>(column)],
                   utf16ToUtf8(contactCellText(slot, row, column)));
        }
      });
}

// Each group list gets one field, "members", whose value refers to entries of the Contacts list.
SectionDescription groupListsSection(c_codeplug& slot) {
  return listRecords(slot, DescribedSection::GroupLists, "Rx Group Lists", ListSectionId::GroupLists,
                     "Rx Group List", [&slot](RecordDescription& list, int i) {
                       addField(
                           list, "members",
                           memberReferences(slot, ListSectionId::Contacts, groupListMembers(slot, i).get()));
                     });
}

// Encode rows that dtmfEncodeIsEmpty reports as empty are left out, while system and decode rows
// are all listed. A skipped row's number is not reused, because numbers come from row indexes: if
// row 1 is empty, the next record is still numbered 3.
SectionDescription dtmfSection(c_codeplug& slot) {
  SectionDescription section{DescribedSection::Dtmf, "DTMF", {}};
  auto source = [&slot] { return &slot; };
  addCellTableRows(section, DtmfSystemTable(source), "DTMF System");
  addCellTableRows(section, DtmfEncodeTable(source), "DTMF Encode", -1, [&slot](int row) {
    // as_const passes the slot as const, so the entry is only read.
    return !dtmfEncodeIsEmpty(dtmfEncodeEntry(std::as_const(slot), row));
  });
  addCellTableRows(section, DtmfDecodeTable(source), "DTMF Decode");
  return section;
}

SectionDescription gpsSection(c_codeplug& slot) {
  SectionDescription section{DescribedSection::Gps, "GPS", {}};
  addCellTableRows(section, GpsSystemTable([&slot] { return &slot; }), "GPS System");
  return section;
}

}  // namespace

// An empty slot or an unknown model family gives no sections at all. A diff against that result
// then reports every record of the other side as added or removed.
std::vector<SectionDescription> describeCodeplug(c_codeplug& slot) {
  if (!slot.holdsCodeplug() || modelFamily(slot.modelCode) == ModelFamily::None) return {};
  std::vector<SectionDescription> sections;
  sections.push_back(radioSection(slot));
  sections.push_back(generalSection(slot));
  sections.push_back(menusSection(slot));
  sections.push_back(buttonsSection(slot));
  sections.push_back(textMessagesSection(slot));
  sections.push_back(privacyKeysSection(slot));
  sections.push_back(emergencySection(slot));
  sections.push_back(contactsSection(slot));
  sections.push_back(groupListsSection(slot));
  sections.push_back(zonesSection(slot));
  sections.push_back(scanListsSection(slot));
  sections.push_back(channelsSection(slot));
  sections.push_back(dtmfSection(slot));
  sections.push_back(gpsSection(slot));
  // Appended last, for UV only, matching Vfo's place as the enum's last value.
  if (modelFamily(slot.modelCode) == ModelFamily::Uv) sections.push_back(vfoSection(slot));
  return sections;
}

}  // namespace tamberlin
