/*
 * Exercises ButtonsSettings, the model behind a codeplug's programmable keys, one-touch entries
 * and number-key contacts, on a fresh template in slot 0. The fixture writes contacts, text
 * messages and DTMF codes straight into the buffer. Each test then reads back what the model
 * shows, offers and writes. Many tests compare the whole buffer before and after a choice to prove
 * it touched only its own byte.
 */
#include "editors/buttons/buttons_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "codeplug/codeplug_layout.h"
#include "codeplug/packed_dtmf.h"
#include "codeplug/text_field.h"
#include "editors/contacts/contacts_model.h"
#include "editors/text_messages/text_messages_model.h"
#include "session/ccommon.h"
#include "support/scripted_prompt.h"

namespace tamberlin {
namespace {

constexpr size_t kBlock = layout::kButtons;
// Buttons block layout the tests rely on: six 4-byte one-touch entries from byte 20 and ten 2-byte
// number-key contacts from byte 44, so the block spans 64 bytes.
constexpr size_t kOneTouch1 = kBlock + 20;
constexpr size_t kQuickContacts = kBlock + 44;
// DTMF encode codes are 16-byte records from byte 192 of the DTMF section, numbered from 1.
constexpr size_t kDtmfEncodes = layout::kDtmf + 192;

class ButtonsModelTest : public ::testing::Test {
 protected:
  // An ASSERT in a void helper only leaves the helper, so a failed placement lets the calling test
  // run on.
  void useModel(int model) { ASSERT_EQ(common.newCodeplug(0, model, prompt), PlaceResult::Placed); }
  // Every test starts from an MD380 template unless it calls useModel again.
  void SetUp() override { useModel(kModelMd380); }

  c_codeplug& slot() { return *common.slot(0); }
  std::vector<uint8_t>& buffer() { return slot().buffer; }
  // A new settings object on each call, so every read reflects the buffer as it stands now.
  ButtonsSettings settings() { return ButtonsSettings(&slot()); }
  std::vector<uint8_t> bytesAt(size_t offset, size_t length) {
    return std::vector<uint8_t>(buffer().begin() + offset, buffer().begin() + offset + length);
  }
  // The caller must keep offset plus size inside the buffer.
  void setBytes(size_t offset, std::vector<uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), buffer().begin() + offset);
  }
  // Names are written as given, so a name of blanks makes an unreadable contact.
  void addContacts(std::initializer_list<std::u16string> names) {
    // Records fill from index 0, so the first name given becomes contact number 1 in the model's
    // lists.
    int i = 0;
    for (const std::u16string& name : names) {
      const std::span<uint8_t> record = slot().contact(i++);
      // The record is set up with a placeholder, then its 16-unit name field at byte 4 is
      // overwritten with the name as given.
      initContactRecord(record, u"x");
      encodeTextField(record.subspan(4), 16, name);
    }
  }
  void addMessages(std::initializer_list<std::u16string> texts) {
    int i = 0;
    // Messages fill records from 0 as well, so the first text is message number 1.
    for (const std::u16string& text : texts) initTextMessageRecord(slot().textMessage(i++), text);
  }
  void setDtmfCode(int number, std::string_view digits) {
    // Code n lives in record n-1; its first byte takes what packDtmf returns, and up to 30 digits
    // are packed after it.
    std::span<uint8_t> entry(buffer().data() + kDtmfEncodes + 16 * (number - 1), 16);
    entry[0] = static_cast<uint8_t>(packDtmf(entry.subspan(1), digits, 30));
  }
  // The item of a box with that text, as the box lists it.
  static size_t itemIndex(const ChoiceSetting& box, std::string_view text) {
    const auto& items = box.field.items;
    const auto it =
        std::find_if(items.begin(), items.end(), [text](const ChoiceItem& i) { return i.text == text; });
    // A missing text fails the test but still returns items.size(), a position past the list.
    EXPECT_NE(it, items.end()) << text;
    return static_cast<size_t>(it - items.begin());
  }
  static std::vector<std::string> texts(const std::vector<ChoiceItem>& items) {
    std::vector<std::string> all;
    for (const ChoiceItem& item : items) all.push_back(item.text);
    return all;
  }
  static std::vector<int> values(const std::vector<ChoiceItem>& items) {
    std::vector<int> all;
    for (const ChoiceItem& item : items) all.push_back(item.value);
    return all;
  }

  CCommon common;
  test::ScriptedPrompt prompt;
};

// Model code, panel, and per key the label, box names and the two bytes.
struct PanelCase {
  int model;
  std::string_view panel;
  std::vector<std::tuple<std::string_view, std::string_view, size_t>> keys;  // label, short box, short byte
};

TEST_F(ButtonsModelTest, EachModelShowsItsPanelAndEachBoxWritesItsOwnByte) {
  const std::vector<PanelCase> cases = {
      {kModelMd380,
       "RadioType1Panel",
       {{"Upper Side Button", "Type1P1ShortPressComboBox", 2},
        {"Lower Side Button", "Type1P2ShortPressComboBox", 4}}},
      {kModelMd390,
       "RadioType1Panel",
       {{"Upper Side Button", "Type1P1ShortPressComboBox", 2},
        {"Lower Side Button", "Type1P2ShortPressComboBox", 4}}},
      {kModelTp660,
       "RadioType1Panel",
       {{"Upper Side Button", "Type1P1ShortPressComboBox", 2},
        {"Lower Side Button", "Type1P2ShortPressComboBox", 4}}},
      {kModelUv380,
       "RadioType2Panel",
       {{"Upper Side Button", "Type2P1ShortPressComboBox", 2},
        {"Lower Side Button", "Type2P2ShortPressComboBox", 4}}},
      {kModelUv390,
       "RadioType2Panel",
       {{"Upper Side Button", "Type2P1ShortPressComboBox", 2},
        {"Lower Side Button", "Type2P2ShortPressComboBox", 4}}},
      {kModelMd9600,
       "RadioType3Panel",
       {{"P1 ", "Type3P1ShortPressComboBox", 8},
        {"P2 ", "Type3P2ShortPressComboBox", 10},
        {"P3 ", "Type3P3ShortPressComboBox", 12},
        {"P4 ", "Type3P4ShortPressComboBox", 14}}},
      {kModelMd2017,
       "RadioType4Panel",
       {{"Top Button ", "Type4P1ShortPressComboBox", 0},
        {"Side Button 1 ", "Type4P2ShortPressComboBox", 2},
        {"Side Button 2 ", "Type4P3ShortPressComboBox", 4},
        {"Side Button 3 ", "Type4P4ShortPressComboBox", 6},
        {"P1 ", "Type4P5ShortPressComboBox", 8},
        {"P2 ", "Type4P6ShortPressComboBox", 10}}},
      {kModelDm1701,
       "RadioType4Panel",
       {{"Top Button ", "Type4P1ShortPressComboBox", 0},
        {"Side Button 1 ", "Type4P2ShortPressComboBox", 2},
        {"Side Button 2 ", "Type4P3ShortPressComboBox", 4},
        {"Side Button 3 ", "Type4P4ShortPressComboBox", 6},
        {"P1 ", "Type4P5ShortPressComboBox", 8},
        {"P2 ", "Type4P6ShortPressComboBox", 10}}},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.model);
    useModel(c.model);
    const KeyPanel* panel = settings().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name, c.panel);
    ASSERT_EQ(panel->keys.size(), c.keys.size());
    for (size_t k = 0; k < c.keys.size(); ++k) {
      const auto& [label, shortName, shortByte] = c.keys[k];
      const ProgrammableKey& key = panel->keys[k];
      EXPECT_EQ(key.label, label);
      EXPECT_EQ(key.shortPress.name, shortName);
      std::string longName(shortName);
      // Long-press box names come from short ones by swapping "Short" for "Long":
      // Type1P1ShortPressComboBox becomes Type1P1LongPressComboBox.
      longName.replace(longName.find("Short"), 5, "Long");
      EXPECT_EQ(key.longPress.name, longName);
      // Both presses write exactly their byte and nothing else.
      for (const auto& [box, byte] :
           {std::pair{&key.shortPress, shortByte}, std::pair{&key.longPress, shortByte + 1}}) {
        // A whole-buffer snapshot, so a stray write anywhere fails the comparison below.
        const std::vector<uint8_t> before = buffer();
        settings().chooseKey(*box, itemIndex(*box, "Lone Work On/Off"));
        std::vector<uint8_t> expected = before;
        // Every panel's list is expected to store code 31 for "Lone Work On/Off".
        expected[kBlock + byte] = 31;
        EXPECT_EQ(buffer(), expected) << box->name;
        // shownChoice maps the stored code back to the same list position, so what is written
        // reads back as chosen.
        EXPECT_EQ(settings().shownChoice(*box), itemIndex(*box, "Lone Work On/Off"));
      }
    }
  }
}

TEST_F(ButtonsModelTest, ZoneToggleOnTheLowerSideButtonsLongPressWritesByteFive) {
  for (int model : {kModelMd380, kModelTp660}) {
    SCOPED_TRACE(model);
    useModel(model);
    const ChoiceSetting& box = settings().panel()->keys[1].longPress;
    const std::vector<uint8_t> before = buffer();
    settings().chooseKey(box, itemIndex(box, "Zone Toggle"));
    // An absolute buffer offset, where this test expects the lower side button's long-press byte
    // for both models; Zone Toggle is code 25.
    EXPECT_EQ(buffer()[0x232A], 25);
    // Restoring just that byte must give back the snapshot, so no other byte changed.
    buffer()[0x232A] = before[0x232A];
    EXPECT_EQ(buffer(), before);
  }
}

TEST_F(ButtonsModelTest, FunctionListsDifferPerPanel) {
  struct ListCase {
    int model;
    size_t items;
    std::string_view txPower;  // code 4
    std::string_view zone;     // code 24
    bool battery;              // code 26
    bool zoneToggle;           // code 25, and the other first-list-only items
    bool firmware;             // codes 34-36, 47-49, 55
  };
  const ListCase cases[] = {
      {kModelMd390, 24, "High/Low Tx Power", "Zone Select", true, true, false},
      {kModelUv390, 28, "Tx Power Select", "Zone +", true, false, true},
      {kModelMd9600, 27, "Tx Power Seleect", "Zone +", false, false, true},
      {kModelDm1701, 28, "High/Low Tx Power", "Zone +", true, false, true},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.model);
    useModel(c.model);
    const std::vector<ChoiceItem>& items = settings().panel()->keys[0].shortPress.field.items;
    EXPECT_EQ(items.size(), c.items);
    // Returns "" for a code the list lacks, so each empty() check below asks whether the panel
    // offers that code.
    const auto textOf = [&items](int code) -> std::string {
      for (const ChoiceItem& item : items) {
        if (item.value == code) return item.text;
      }
      return "";
    };
    EXPECT_EQ(textOf(0), "Unassigned (Default)");
    EXPECT_EQ(textOf(4), c.txPower);
    EXPECT_EQ(textOf(24), c.zone);
    EXPECT_EQ(textOf(26).empty(), !c.battery);
    EXPECT_EQ(textOf(6).empty(), !c.zoneToggle);
    EXPECT_EQ(textOf(25).empty(), !c.zoneToggle);
    EXPECT_EQ(textOf(30).empty(), !c.zoneToggle);
    EXPECT_EQ(textOf(55).empty(), !c.firmware);
    EXPECT_EQ(textOf(36).empty(), !c.firmware);
    EXPECT_EQ(textOf(12), "One Touch Access 6");
    // Items are ordered by code, not by text.
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                               [](const ChoiceItem& a, const ChoiceItem& b) { return a.value < b.value; }));
    // Every box of a panel offers the same list.
    for (const ProgrammableKey& key : settings().panel()->keys) {
      EXPECT_EQ(texts(key.shortPress.field.items), texts(items));
      EXPECT_EQ(texts(key.longPress.field.items), texts(items));
    }
  }
}

TEST_F(ButtonsModelTest, BlankTemplatesHoldOnlyFunctionsTheirPanelOffers) {
  for (int model : {kModelMd390, kModelUv390, kModelMd9600, kModelMd2017, kModelDm1701}) {
    SCOPED_TRACE(model);
    useModel(model);
    for (const ProgrammableKey& key : settings().panel()->keys) {
      // A fresh template must store in each box only codes its own panel lists; otherwise
      // shownChoice would be empty.
      EXPECT_TRUE(settings().shownChoice(key.shortPress).has_value()) << key.shortPress.name;
      EXPECT_TRUE(settings().shownChoice(key.longPress).has_value()) << key.longPress.name;
    }
    // The template's duration byte matches the first item, 1000 ms.
    EXPECT_EQ(settings().shownChoice(longPressDurationSetting()), 0u);
  }
}

TEST_F(ButtonsModelTest, AnUnknownCodeSelectsNothingAndOtherPanelsWriteNothing) {
  // Code 15 is not in the MD380 list, so the upper side button's short press shows no choice.
  buffer()[kBlock + 2] = 15;
  EXPECT_FALSE(settings().shownChoice(settings().panel()->keys[0].shortPress).has_value());
  const std::vector<uint8_t> before = buffer();
  const ChoiceSetting& mobileBox = keyPanels()[2].keys[0].shortPress;
  // This box comes from keyPanels()[2] rather than the model's own panel, so choosing it must
  // leave the buffer as it was.
  settings().chooseKey(mobileBox, itemIndex(mobileBox, "Monitor"));
  EXPECT_EQ(buffer(), before);
}

TEST_F(ButtonsModelTest, LongPressDurationCountsQuarterSeconds) {
  const ChoiceSetting& duration = longPressDurationSetting();
  ASSERT_EQ(duration.field.items.size(), 12u);
  EXPECT_EQ(duration.field.items.front().text, "1000 ms");
  EXPECT_EQ(duration.field.items.back().text, "3750 ms");
  settings().chooseLongPressDuration(itemIndex(duration, "1250 ms"));
  // Stored in quarter seconds: 1250 / 250 = 5. The list runs from 4 (1000 ms) to 15 (3750 ms).
  EXPECT_EQ(buffer()[kBlock + 17], 5);
  buffer()[kBlock + 17] = 15;
  EXPECT_EQ(duration.field.items[*settings().shownChoice(duration)].text, "3750 ms");
  buffer()[kBlock + 17] = 3;
  // 3 would be 750 ms, below the list, so nothing is selected.
  EXPECT_FALSE(settings().shownChoice(duration).has_value());
}

TEST_F(ButtonsModelTest, SwitchingTheModeResetsTheEntry) {
  addContacts({u"Local", u"World"});
  setDtmfCode(1, "123");
  setBytes(kOneTouch1, {0xC0, 0, 0, 0});  // bits 6-7 belong to no field and stay

  // Mode sits in bits 4-5 of the first byte (0 None, 1 Digital, 2 Analogue) and the call type in
  // the low bits. From 0xC0, Digital gives 0xD0 and sets bytes 1 and 2 to 1, the first message and
  // contact numbers.
  settings().chooseOneTouch(0, OneTouchColumn::Mode, 1);
  EXPECT_EQ(bytesAt(kOneTouch1, 4), (std::vector<uint8_t>{0xD0, 1, 1, 0}));
  EXPECT_EQ(settings().oneTouchText(0, OneTouchColumn::Mode), "Digital");
  EXPECT_EQ(settings().oneTouchText(0, OneTouchColumn::Contact), "Local");
  EXPECT_EQ(settings().oneTouchText(0, OneTouchColumn::CallType), "Call");
  EXPECT_EQ(settings().oneTouchText(0, OneTouchColumn::Message), "");

  settings().chooseOneTouch(0, OneTouchColumn::Contact, 2);
  // Analogue clears the contact byte and sets call type 8 (DTMF-1): 0xC0 | 0x20 | 0x08 = 0xE8.
  // Byte 1 now names DTMF code 1, shown as its digits "123".
  settings().chooseOneTouch(0, OneTouchColumn::Mode, 2);
  EXPECT_EQ(bytesAt(kOneTouch1, 4), (std::vector<uint8_t>{0xE8, 1, 0, 0}));
  EXPECT_EQ(settings().oneTouchText(0, OneTouchColumn::Mode), "Analogue");
  EXPECT_EQ(settings().oneTouchText(0, OneTouchColumn::Contact), "");
  EXPECT_EQ(settings().oneTouchText(0, OneTouchColumn::CallType), "DTMF-1");
  EXPECT_EQ(settings().oneTouchText(0, OneTouchColumn::Message), "123");

  settings().chooseOneTouch(0, OneTouchColumn::Mode, 0);
  // None clears only the mode and call-type bits; byte 1 keeps its value.
  EXPECT_EQ(bytesAt(kOneTouch1, 4), (std::vector<uint8_t>{0xC0, 1, 0, 0}));
  EXPECT_EQ(settings().oneTouchText(0, OneTouchColumn::Mode), "None");
  EXPECT_EQ(settings().oneTouchText(0, OneTouchColumn::CallType), "");
}

TEST_F(ButtonsModelTest, ChoosingTheModeAnEntryHasKeepsIt) {
  addContacts({u"Local", u"World"});
  setBytes(kOneTouch1, {0x11, 2, 2, 0});
  settings().chooseOneTouch(0, OneTouchColumn::Mode, 1);
  // Choosing the mode already stored changes nothing, so the message and contact bytes survive.
  EXPECT_EQ(bytesAt(kOneTouch1, 4), (std::vector<uint8_t>{0x11, 2, 2, 0}));
}

TEST_F(ButtonsModelTest, OneTouchRowsShowWhatTheEntriesName) {
  addContacts({u"Local", u"World", u"   "});
  addMessages({u"On my way", u"QRT"});
  setDtmfCode(1, "1#");
  setDtmfCode(3, "*99");
  setDtmfCode(32, "ABCD");
  struct Case {
    std::vector<uint8_t> entry;
    std::vector<std::string> row;  // No. left out
  };
  // Byte 1 picks the message or DTMF code and byte 2 the contact, both counted from 1. A blank
  // contact name shows as "no_name-" plus its number. A number with nothing behind it shows "".
  const Case cases[] = {
      {{0x00, 0, 0, 0}, {"None", "", "", ""}},
      {{0x30, 1, 1, 0}, {"None", "", "", ""}},  // mode 3 is no mode
      {{0x10, 0, 2, 0}, {"Digital", "World", "Call", ""}},
      {{0x10, 0, 3, 0}, {"Digital", "no_name-3", "Call", ""}},
      {{0x10, 0, 4, 0}, {"Digital", "", "Call", ""}},  // past the contacts
      {{0x11, 2, 1, 0}, {"Digital", "Local", "Text Message", "QRT"}},
      {{0x11, 5, 1, 0}, {"Digital", "Local", "Text Message", ""}},
      {{0x11, 51, 1, 0}, {"Digital", "Local", "Text Message", ""}},
      {{0x2A, 3, 0, 0}, {"Analogue", "", "DTMF-3", "*99"}},
      {{0x28, 0, 0, 0}, {"Analogue", "", "DTMF-1", "1#"}},      // 0 sends code 1
      {{0x2B, 200, 0, 0}, {"Analogue", "", "DTMF-4", "ABCD"}},  // past the codes sends the last
      {{0x28, 2, 0, 0}, {"Analogue", "", "DTMF-1", ""}},
  };
  for (const Case& c : cases) {
    // Entry 5 is the sixth one-touch entry, at block byte 20 + 4 * 5.
    setBytes(kOneTouch1 + 4 * 5, c.entry);
    const std::vector<std::string> row = {settings().oneTouchText(5, OneTouchColumn::Mode),
                                          settings().oneTouchText(5, OneTouchColumn::Contact),
                                          settings().oneTouchText(5, OneTouchColumn::CallType),
                                          settings().oneTouchText(5, OneTouchColumn::Message)};
    EXPECT_EQ(row, c.row) << int(c.entry[0]) << " " << int(c.entry[1]) << " " << int(c.entry[2]);
  }
  EXPECT_EQ(settings().oneTouchText(5, OneTouchColumn::Number), "6");
  // Only entries 0-5 exist, so entry 6 shows nothing, not even its number.
  EXPECT_EQ(settings().oneTouchText(6, OneTouchColumn::Number), "");
}

TEST_F(ButtonsModelTest, OneTouchDropDownsOfferWhatTheEntryCanUse) {
  addContacts({u"Local", u"World"});
  addMessages({u"On my way", u"QRT"});
  setDtmfCode(2, "12");
  setDtmfCode(5, "345");  // codes 1, 3 and 4 are unused

  setBytes(kOneTouch1, {0x00, 0, 0, 0});
  // With mode None, every column but Mode offers nothing.
  EXPECT_EQ(texts(settings().oneTouchChoices(0, OneTouchColumn::Mode)),
            (std::vector<std::string>{"None", "Digital", "Analogue"}));
  for (OneTouchColumn column :
       {OneTouchColumn::Number, OneTouchColumn::Contact, OneTouchColumn::CallType, OneTouchColumn::Message}) {
    EXPECT_TRUE(settings().oneTouchChoices(0, column).empty()) << int(column);
  }

  setBytes(kOneTouch1, {0x10, 1, 1, 0});
  EXPECT_EQ(texts(settings().oneTouchChoices(0, OneTouchColumn::Contact)),
            (std::vector<std::string>{"Local", "World"}));
  // Contact choices carry the contact number as their value, starting at 1.
  EXPECT_EQ(values(settings().oneTouchChoices(0, OneTouchColumn::Contact)), (std::vector<int>{1, 2}));
  EXPECT_EQ(texts(settings().oneTouchChoices(0, OneTouchColumn::CallType)),
            (std::vector<std::string>{"Call", "Text Message"}));
  // While the call type is Call there is no message to pick.
  EXPECT_TRUE(settings().oneTouchChoices(0, OneTouchColumn::Message).empty());

  settings().chooseOneTouch(0, OneTouchColumn::CallType, 1);
  EXPECT_EQ(bytesAt(kOneTouch1, 4), (std::vector<uint8_t>{0x11, 1, 1, 0}));
  EXPECT_EQ(texts(settings().oneTouchChoices(0, OneTouchColumn::Message)),
            (std::vector<std::string>{"On my way", "QRT"}));
  settings().chooseOneTouch(0, OneTouchColumn::Message, 2);
  EXPECT_EQ(bytesAt(kOneTouch1, 4), (std::vector<uint8_t>{0x11, 2, 1, 0}));
  EXPECT_EQ(settings().oneTouchValue(0, OneTouchColumn::Message), 2);

  setBytes(kOneTouch1, {0x28, 1, 0, 0});
  EXPECT_TRUE(settings().oneTouchChoices(0, OneTouchColumn::Contact).empty());
  EXPECT_EQ(texts(settings().oneTouchChoices(0, OneTouchColumn::CallType)),
            (std::vector<std::string>{"DTMF-1", "DTMF-2", "DTMF-3", "DTMF-4"}));
  // Analogue call types are values 8-11 for DTMF-1 to DTMF-4, kept in the low nibble: 0x20 | 11 =
  // 0x2B.
  settings().chooseOneTouch(0, OneTouchColumn::CallType, 11);
  EXPECT_EQ(buffer()[kOneTouch1], 0x2B);
  EXPECT_EQ(settings().oneTouchValue(0, OneTouchColumn::CallType), 11);
  // The second code offered is code 5, and choosing it stores 5, not 2.
  EXPECT_EQ(texts(settings().oneTouchChoices(0, OneTouchColumn::Message)),
            (std::vector<std::string>{"12", "345"}));
  settings().chooseOneTouch(0, OneTouchColumn::Message, 5);
  EXPECT_EQ(bytesAt(kOneTouch1, 4), (std::vector<uint8_t>{0x2B, 5, 0, 0}));
}

TEST_F(ButtonsModelTest, ValuesTheDropDownDoesNotOfferWriteNothing) {
  addContacts({u"Local"});
  setBytes(kOneTouch1, {0x10, 1, 1, 0});
  const std::vector<uint8_t> before = buffer();
  // Each value lies outside what its drop-down offers: contact 2 with one contact, mode 3, call
  // type 9 on a digital entry, a message while the call type is Call, and entry 6.
  settings().chooseOneTouch(0, OneTouchColumn::Contact, 2);
  settings().chooseOneTouch(0, OneTouchColumn::Mode, 3);
  settings().chooseOneTouch(0, OneTouchColumn::CallType, 9);
  settings().chooseOneTouch(0, OneTouchColumn::Message, 1);  // no messages yet
  settings().chooseOneTouch(6, OneTouchColumn::Mode, 1);
  EXPECT_EQ(buffer(), before);
}

TEST_F(ButtonsModelTest, NumberKeysShowTheirContactOrNone) {
  addContacts({u"Local", u"World", u"  "});
  setBytes(kQuickContacts, {2, 0, 0, 0, 4, 0, 3, 0, 0xE8, 0x03});
  EXPECT_EQ(settings().numberKeyText(0, NumberKeyColumn::Key), "Key 0");
  EXPECT_EQ(settings().numberKeyText(9, NumberKeyColumn::Key), "Key 9");
  // Stored numbers are 2, 0, 4, 3 and 1000 (0xE8, 0x03 little-endian). Zero or any number past the
  // three contacts shows "None", and blank contact 3 shows "no_name-3".
  const std::vector<std::string> shown = {settings().numberKeyText(0, NumberKeyColumn::Contact),
                                          settings().numberKeyText(1, NumberKeyColumn::Contact),
                                          settings().numberKeyText(2, NumberKeyColumn::Contact),
                                          settings().numberKeyText(3, NumberKeyColumn::Contact),
                                          settings().numberKeyText(4, NumberKeyColumn::Contact)};
  EXPECT_EQ(shown, (std::vector<std::string>{"World", "None", "None", "no_name-3", "None"}));
  // Reading never writes: the numbers past the list stay until the key is edited.
  EXPECT_EQ(bytesAt(kQuickContacts, 10), (std::vector<uint8_t>{2, 0, 0, 0, 4, 0, 3, 0, 0xE8, 0x03}));
  // numberKeyValue gives the raw stored number even with no contact behind it.
  EXPECT_EQ(settings().numberKeyValue(2), 4);
}

TEST_F(ButtonsModelTest, ChoosingANumberKeyContactStoresItsNumber) {
  addContacts({u"Local", u"World"});
  EXPECT_EQ(texts(settings().numberKeyChoices()), (std::vector<std::string>{"None", "Local", "World"}));
  EXPECT_EQ(values(settings().numberKeyChoices()), (std::vector<int>{0, 1, 2}));
  struct Case {
    int chosen;
    uint16_t stored;
  };
  // Values outside the offered 0-2, such as 3 or -1, store 0 rather than leaving the key as it
  // was.
  for (const Case c : {Case{2, 2}, Case{0, 0}, Case{1, 1}, Case{3, 0}, Case{-1, 0}}) {
    settings().chooseNumberKey(7, c.chosen);
    EXPECT_EQ(quickContact(slot(), 7), c.stored) << c.chosen;
  }
  // The last choice stored 0 at key 7 and no other key was touched, so all ten 2-byte slots read
  // zero.
  EXPECT_EQ(bytesAt(kQuickContacts, 20), std::vector<uint8_t>(20, 0));
}

TEST_F(ButtonsModelTest, WithoutACodeplugNothingShowsAndNothingIsWritten) {
  // Slot 1 never got a codeplug, so its buffer is empty.
  c_codeplug& empty = *common.slot(1);
  ButtonsSettings none(&empty);
  EXPECT_FALSE(none.active());
  EXPECT_EQ(none.panel(), nullptr);
  EXPECT_EQ(none.oneTouchText(0, OneTouchColumn::Mode), "");
  EXPECT_EQ(none.numberKeyText(0, NumberKeyColumn::Key), "");
  EXPECT_TRUE(none.oneTouchChoices(0, OneTouchColumn::Mode).empty());
  EXPECT_TRUE(none.numberKeyChoices().empty());
  none.chooseOneTouch(0, OneTouchColumn::Mode, 1);
  none.chooseNumberKey(0, 1);
  none.chooseLongPressDuration(1);
  EXPECT_TRUE(empty.buffer.empty());
  // Model codes 0 and 9 have no panel.
  EXPECT_EQ(keyPanelForModel(0), nullptr);
  EXPECT_EQ(keyPanelForModel(9), nullptr);
}

TEST(ButtonsBlock, EntriesAndKeysOutsideTheBlockAreRefused) {
  c_codeplug slot;
  slot.sections.buttons = layout::kButtons;
  slot.buffer.assign(layout::kButtons + 40, 0);  // cut short inside the one-touch entries
  // A block shorter than 64 bytes counts as no block: reads give empty or 0, and writes are
  // dropped.
  EXPECT_TRUE(buttonsBlock(slot).empty());
  EXPECT_TRUE(oneTouchEntry(slot, 0).empty());
  EXPECT_EQ(quickContact(slot, 0), 0);
  setQuickContact(slot, 0, 5);
  EXPECT_EQ(slot.buffer, std::vector<uint8_t>(layout::kButtons + 40, 0));
  slot.buffer.assign(layout::kButtons + 64, 0);
  // Only entries 0-5 exist; 6 and -1 are refused.
  EXPECT_EQ(oneTouchEntry(slot, 5).size(), 4u);
  EXPECT_TRUE(oneTouchEntry(slot, 6).empty());
  EXPECT_TRUE(oneTouchEntry(slot, -1).empty());
  // Key 9 is stored little-endian at block bytes 62-63, so 0x1234 becomes 0x34 then 0x12.
  setQuickContact(slot, 9, 0x1234);
  EXPECT_EQ(slot.buffer[layout::kButtons + 62], 0x34);
  EXPECT_EQ(slot.buffer[layout::kButtons + 63], 0x12);
  setQuickContact(slot, 10, 1);
  // Key 10 would fall past the block, so nothing is written and the buffer does not grow.
  EXPECT_EQ(slot.buffer.size(), layout::kButtons + 64);
}

}  // namespace
}  // namespace tamberlin
