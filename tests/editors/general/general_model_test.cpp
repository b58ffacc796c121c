/*
 * Tests the general-settings model directly on a codeplug buffer, with no widgets. The fixture
 * places a fresh template codeplug in slot 0 and wraps that slot in a new GeneralSettings on each
 * call, so every read and write goes straight to the buffer. The choice, switch, radio ID and text
 * tables are looked up by widget name and checked for their items, the bits each entry owns, ID
 * clamping, the three passwords and the text coding. The last tests cover an empty slot, which
 * shows and writes nothing, and codeplugHasPasswords on a blank template with each password set in
 * turn.
 */
#include "editors/general/general_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "session/ccommon.h"
#include "session/templates.h"
#include "support/prompt.h"

namespace tamberlin {
namespace {

using namespace general_layout;

class GeneralSettingsTest : public ::testing::Test {
 protected:
  void useModel(int model) {
    SilentPrompt prompt;
    // Places a new codeplug of the given model in slot 0 and stops the test at once unless it was
    // placed.
    ASSERT_EQ(common.newCodeplug(0, model, prompt), PlaceResult::Placed);
  }
  void SetUp() override { useModel(kModelUv390); }
  std::vector<uint8_t>& buffer() { return common.slot(0)->buffer; }
  // Each call wraps whatever slot 0 holds now, so settings used after useModel see the new buffer.
  GeneralSettings settings() { return GeneralSettings(common.slot(0)); }
  std::vector<uint8_t> bytesAt(size_t offset, size_t length) {
    return std::vector<uint8_t>(buffer().begin() + offset, buffer().begin() + offset + length);
  }
  // Finds an item's index by its text; a missing text records a failure and returns 0, so the test
  // carries on.
  static size_t itemNamed(const ChoiceSetting& setting, const std::string& text) {
    for (size_t i = 0; i < setting.field.items.size(); ++i) {
      if (setting.field.items[i].text == text) return i;
    }
    ADD_FAILURE() << "no item " << text;
    return 0;
  }

  CCommon common;
};

TEST(GeneralChoices, ListTheirItemsAndValues) {
  struct Case {
    const char* name;
    size_t count;
    size_t index;
    const char* text;
    int value;
  };
  // Each row gives a box's item count and then one item's text and stored value. The value differs
  // from the index where a box skips values, as with KeyPadLock Manual at 255 or a scan digital
  // hang of 500 ms at 5.
  const Case cases[] = {
      {"VOXSensitivityComboBox", 10, 0, "1 .. high sensitivity", 1},
      {"VOXSensitivityComboBox", 10, 4, "5", 5},
      {"VOXSensitivityComboBox", 10, 9, "10 .. low sensitivity", 10},
      {"TxPreambleDurationComboBox", 145, 144, "8640 ms", 144},
      {"RxLowBatteryIntervalComboBox", 128, 127, "635 secs", 127},
      {"BacklightTimeComboBox", 4, 0, "Always", 0},
      {"KeyPadLockTimeComboBox", 4, 0, "Manual", 255},
      {"KeyPadLockTimeComboBox", 4, 3, "15 secs", 3},
      {"TalkPermitToneComboBox", 4, 3, "Digital & Analogue", 3},
      {"CallAlertToneDurationComboBox", 241, 0, "Continuous", 0},
      {"CallAlertToneDurationComboBox", 241, 240, "1200 secs", 240},
      {"ScanDigitalHangTimeComboBox", 20, 0, "500 ms", 5},
      {"ScanDigitalHangTimeComboBox", 20, 19, "10000 ms", 100},
      {"ScanAnalogueHangTimeComboBox", 21, 0, "0 ms", 0},
      {"LoneWorkerResponseTimeComboBox", 255, 0, "1 min", 1},
      {"LoneWorkerResponseTimeComboBox", 255, 1, "2 mins", 2},
      {"LoneWorkerReminderTimeComboBox", 255, 0, "1 sec", 1},
      {"LoneWorkerReminderTimeComboBox", 255, 254, "255 secs", 255},
      {"GroupCallHangTimeComboBox", 15, 14, "7000 ms", 70},
      {"PrivateCallHangTimeComboBox", 15, 1, "500 ms", 5},
      {"CHVoiceAnnouncementComboBox", 2, 1, "English", 1},
      {"ChannelsHangTimeComboBox", 15, 0, "0 sec", 0},
      {"ChannelsHangTimeComboBox", 15, 1, "0.5 sec", 5},
      {"ChannelsHangTimeComboBox", 15, 14, "7.0 sec", 70},
      {"TimeZoneComboBox", 25, 0, "utc -12 hour", 0},
      {"TimeZoneComboBox", 25, 3, "utc  -9 hour", 3},
      {"TimeZoneComboBox", 25, 11, "utc  -1 hour", 11},
      {"TimeZoneComboBox", 25, 12, "utc", 12},
      {"TimeZoneComboBox", 25, 13, "utc  +1 hour", 13},
      {"TimeZoneComboBox", 25, 24, "utc +12 hour", 24},
      {"TxModeComboBox", 4, 2, "Designed CH", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChoiceSetting* setting = generalChoice(c.name);
    ASSERT_NE(setting, nullptr);
    ASSERT_EQ(setting->field.items.size(), c.count);
    EXPECT_EQ(setting->field.items[c.index].text, c.text);
    EXPECT_EQ(setting->field.items[c.index].value, c.value);
  }
}

TEST_F(GeneralSettingsTest, AChoiceWritesOnlyItsOwnBits) {
  struct Case {
    const char* name;
    const char* item;
    size_t offset;
    uint8_t before;
    uint8_t after;
  };
  // Before and after bytes show the bits each box owns. Last Call CH clears bits 6 and 7 of 0xFF
  // to give 0x3F. utc puts 12 into bits 3 to 7, and 12 shifted left by 3 is 0x60, giving 0x67 over
  // 0x07.
  const Case cases[] = {
      {"TxModeComboBox", "Designed CH", kTxModeMonitorLeds, 0x14, 0x94},
      {"TxModeComboBox", "Last Call CH", kTxModeMonitorLeds, 0xFF, 0x3F},
      {"TalkPermitToneComboBox", "Analogue", kTonesPasswordSaver, 0x3F, 0xBF},
      {"TimeZoneComboBox", "utc", kTimeZoneCallMatch, 0x07, 0x67},
      {"TimeZoneComboBox", "utc +12 hour", kTimeZoneCallMatch, 0x00, 0xC0},
      {"CHVoiceAnnouncementComboBox", "English", kScreenVoice, 0xFD, 0xFF},
      {"CHVoiceAnnouncementComboBox", "Off", kScreenVoice, 0xFF, 0xFD},
      {"BacklightTimeComboBox", "15 secs", kBacklightTime, 0xFC, 0xFF},
      {"BacklightTimeComboBox", "Always", kBacklightTime, 0xFF, 0xFC},
      {"KeyPadLockTimeComboBox", "Manual", kKeypadLockTime, 0x01, 0xFF},
      {"VOXSensitivityComboBox", "10 .. low sensitivity", kVoxSensitivity, 0x03, 0x0A},
      {"ChannelsHangTimeComboBox", "2.5 sec", kChannelsHangTime, 0x00, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.item);
    const ChoiceSetting& setting = *generalChoice(c.name);
    buffer()[c.offset] = c.before;
    const std::vector<uint8_t> before = buffer();
    settings().choose(setting, itemNamed(setting, c.item));
    EXPECT_EQ(buffer()[c.offset], c.after);
    // The byte is put back before the comparison so that a change anywhere else shows up, then the
    // new value is restored for the read-back check.
    buffer()[c.offset] = c.before;
    EXPECT_EQ(buffer(), before) << "another byte changed";
    buffer()[c.offset] = c.after;
    EXPECT_EQ(settings().shownChoice(setting), itemNamed(setting, c.item));
  }
}

TEST_F(GeneralSettingsTest, AStoredValueWithoutItemSelectsNothing) {
  // 0 lies below the first VOX value of 1, 145 lies past the last preamble value of 144, and 7 is
  // not among the scan hang values, which run from 5 to 100 in fives.
  buffer()[kVoxSensitivity] = 0;
  EXPECT_FALSE(settings().shownChoice(*generalChoice("VOXSensitivityComboBox")));
  buffer()[kTxPreamble] = 145;
  EXPECT_FALSE(settings().shownChoice(*generalChoice("TxPreambleDurationComboBox")));
  buffer()[kScanDigitalHangTime] = 7;
  EXPECT_FALSE(settings().shownChoice(*generalChoice("ScanDigitalHangTimeComboBox")));
  buffer()[kTimeZoneCallMatch] = 0xFF;  // 31 in bits 3-7
  EXPECT_FALSE(settings().shownChoice(*generalChoice("TimeZoneComboBox")));
}

TEST_F(GeneralSettingsTest, SwitchesSetAndClearTheirBitOnly) {
  struct Case {
    const char* name;
    size_t offset;
    uint8_t mask;
    bool setWhenOn;
  };
  // setWhenOn false marks a switch stored inverted, whose bit is set when the switch is off.
  const Case cases[] = {
      {"MonitorTypeToggleSwitch", kTxModeMonitorLeds, 0x10, true},
      {"LEDsToggleSwitch", kTxModeMonitorLeds, 0x04, true},
      {"BatterySaverSavePreambleToggleSwitch", kTonesPasswordSaver, 0x01, true},
      {"BatterySaverSaveModeRxToggleSwitch", kTonesPasswordSaver, 0x02, true},
      {"MonitorTypeAllTonesToggleSwitch", kTonesPasswordSaver, 0x04, true},
      {"MonitorTypeChannelFreeIndicationToneToggleSwitch", kTonesPasswordSaver, 0x10, false},
      {"IntroScreenTypeToggleSwitch", kScreenVoice, 0x10, true},
      {"ModeSelectAToggleSwitch", kModeSelect, 0x04, true},
      {"ModeSelectBToggleSwitch", kModeSelect, 0x80, true},
      {"GroupCallMatchToggleSwitch", kTimeZoneCallMatch, 0x01, true},
      {"PrivateCallMatchToggleSwitch", kTimeZoneCallMatch, 0x02, true},
      {"EditRadioIDToggleSwitch", kEditIdMicLevel, 0x40, false},
      {"PublicZoneToggleSwitch", kPublicZone, 0x04, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SwitchSetting& setting = *generalSwitch(c.name);
    // Starting from all bits clear and from all bits set shows that the switch changes only its
    // own mask, in both directions.
    for (const uint8_t start : {uint8_t{0x00}, uint8_t{0xFF}}) {
      for (const bool on : {true, false}) {
        buffer()[c.offset] = start;
        settings().setSwitch(setting, on);
        const bool bitSet = on == c.setWhenOn;
        EXPECT_EQ(buffer()[c.offset], bitSet ? (start | c.mask) : (start & ~c.mask));
        EXPECT_EQ(settings().switchIsOn(setting), on);
      }
    }
  }
}

TEST_F(GeneralSettingsTest, FrequencyChannelModeWritesTheWholeByte) {
  const SwitchSetting& mode = *generalSwitch("FCModeToggleSwitch");
  // The frequency/channel switch writes the whole byte: 0x00 for off and 0xFF for on.
  settings().setSwitch(mode, false);
  EXPECT_EQ(buffer()[kFrequencyChannelMode], 0x00);
  EXPECT_FALSE(settings().switchIsOn(mode));
  settings().setSwitch(mode, true);
  EXPECT_EQ(buffer()[kFrequencyChannelMode], 0xFF);
  EXPECT_TRUE(settings().switchIsOn(mode));
}

TEST_F(GeneralSettingsTest, MicLevelKeepsTheEditIdBit) {
  // Level 5 goes into bits 3 to 5: 5 shifted left by 3 is 0x28, and 0xC7 with 0x28 gives 0xEF. 9
  // is out of range and leaves the level at 5.
  buffer()[kEditIdMicLevel] = 0xC7;
  settings().setMicLevel(5);
  EXPECT_EQ(buffer()[kEditIdMicLevel], 0xEF);
  EXPECT_EQ(settings().micLevel(), 5);
  settings().setMicLevel(9);
  EXPECT_EQ(settings().micLevel(), 5);
}

TEST_F(GeneralSettingsTest, RadioIdIsStoredInFourBytesAndClamped) {
  const RadioIdSetting& id = generalRadioIds()[0];
  // enterRadioId returns nothing when the number fits and returns the clamped text when it did
  // not.
  EXPECT_FALSE(settings().enterRadioId(id, "1234"));
  EXPECT_EQ(bytesAt(kRadioId, 4), (std::vector<uint8_t>{0xD2, 0x04, 0x00, 0x00}));
  EXPECT_EQ(settings().radioIdText(id), "1234");

  EXPECT_EQ(settings().enterRadioId(id, "99999999"), "16777215");
  EXPECT_EQ(bytesAt(kRadioId, 4), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x00}));
  // -5 is clamped up to 0.
  EXPECT_EQ(settings().enterRadioId(id, "-5"), "0");
  EXPECT_EQ(bytesAt(kRadioId, 4), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00}));
  // Surrounding spaces are trimmed before the number is stored.
  EXPECT_FALSE(settings().enterRadioId(id, " 42 "));
  EXPECT_EQ(settings().radioIdText(id), "42");

  // Empty, blank, non-numeric or overlong input is ignored, so the stored 42 stays.
  for (const char* notANumber : {"", "  ", "12a", "99999999999999999999999"}) {
    SCOPED_TRACE(notANumber);
    settings().enterRadioId(id, notANumber);
    EXPECT_EQ(settings().radioIdText(id), "42");
  }
}

TEST_F(GeneralSettingsTest, StoredValuesThatAreNoIdShowEmpty) {
  const RadioIdSetting& id = generalRadioIds()[0];
  // Any set bit in the top byte makes the value larger than 16777215, so it is no ID and shows
  // empty.
  const std::vector<std::vector<uint8_t>> notIds = {
      {0x00, 0x00, 0x00, 0x01}, {0x00, 0x00, 0x00, 0x80}, {0xFF, 0xFF, 0xFF, 0xFF}};
  for (const auto& bytes : notIds) {
    std::copy(bytes.begin(), bytes.end(), buffer().begin() + kRadioId);
    EXPECT_EQ(settings().radioIdText(id), "");
  }
}

TEST_F(GeneralSettingsTest, TemplateOfBothFamiliesCarriesId1234) {
  for (const int model : {kModelMd390, kModelUv390}) {
    useModel(model);
    EXPECT_EQ(settings().radioIdText(generalRadioIds()[0]), "1234");
  }
  // The extra UV-family IDs are erased in the template: not set.
  EXPECT_EQ(settings().radioIdText(generalRadioIds()[1]), "");
}

TEST_F(GeneralSettingsTest, UvPanelIsNeverWrittenForA256KibSlot) {
  // For the 256 KiB kModelMd390, writes to every UV-only choice, switch and ID and to the mic
  // level must all leave the buffer as it was.
  useModel(kModelMd390);
  EXPECT_FALSE(settings().showsUvPanel());
  EXPECT_TRUE(settings().batterySaverEnabled());
  const std::vector<uint8_t> before = buffer();
  for (const ChoiceSetting& setting : generalChoices()) {
    if (setting.uvFamilyOnly) settings().choose(setting, 1);
  }
  for (const SwitchSetting& setting : generalSwitches()) {
    if (setting.uvFamilyOnly) {
      settings().setSwitch(setting, true);
      settings().setSwitch(setting, false);
    }
  }
  for (const RadioIdSetting& id : generalRadioIds()) {
    if (id.uvFamilyOnly) settings().enterRadioId(id, "5555");
  }
  settings().setMicLevel(4);
  settings().setMicLevel(1);
  EXPECT_EQ(buffer(), before);

  useModel(kModelMd2017);
  EXPECT_TRUE(settings().showsUvPanel());
  EXPECT_FALSE(settings().batterySaverEnabled());
  settings().enterRadioId(generalRadioIds()[3], "5555");
  // kModelMd2017 shows the UV panel, and 5555 (0x15B3) in ID 3 is stored as B3 15 00 00.
  EXPECT_EQ(bytesAt(kRadioId3, 4), (std::vector<uint8_t>{0xB3, 0x15, 0x00, 0x00}));
}

TEST_F(GeneralSettingsTest, PowerOnPasswordCountsOnlyWithAllEightDigits) {
  const std::string digits = "12345678";
  // Lengths 1 to 7 keep 0x20 set, meaning no password, with zero bytes and empty text.
  for (size_t length = 1; length < 8; ++length) {
    settings().enterPowerOnPassword(digits.substr(0, length));
    EXPECT_TRUE(buffer()[kTonesPasswordSaver] & 0x20) << length;
    EXPECT_EQ(bytesAt(kPowerOnPassword, 4), std::vector<uint8_t>(4, 0x00)) << length;
    EXPECT_EQ(settings().powerOnPasswordText(), "");
  }
  const uint8_t otherBits = buffer()[kTonesPasswordSaver] & ~0x20;
  // Eight digits clear 0x20 and nothing else and pack two digits per byte; the slot then counts as
  // having passwords.
  settings().enterPowerOnPassword(digits);
  EXPECT_EQ(buffer()[kTonesPasswordSaver], otherBits);
  EXPECT_EQ(bytesAt(kPowerOnPassword, 4), (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(settings().powerOnPasswordText(), "12345678");
  EXPECT_TRUE(common.hasPasswords(0));

  // Seven digits set 0x20 again, and hasPasswords turns false once more.
  settings().enterPowerOnPassword("1234567");
  EXPECT_EQ(buffer()[kTonesPasswordSaver], otherBits | 0x20);
  EXPECT_FALSE(common.hasPasswords(0));
}

TEST_F(GeneralSettingsTest, PasswordDigitsAboveNineShowAsQuestionMarks) {
  buffer()[kTonesPasswordSaver] &= ~0x20;
  // The high nibble is read first, and nibbles above 9 show as ?: 0x1A gives 1 then ?, and 0xF2
  // gives ? then 2.
  const uint8_t stored[] = {0x1A, 0xF2, 0x00, 0x99};
  std::copy(std::begin(stored), std::end(stored), buffer().begin() + kPowerOnPassword);
  std::copy(std::begin(stored), std::end(stored), buffer().begin() + kRadioProgramPassword);
  EXPECT_EQ(settings().powerOnPasswordText(), "1??20099");
  EXPECT_EQ(settings().radioProgramPasswordText(), "1??20099");
}

TEST_F(GeneralSettingsTest, RadioProgramPasswordIsEightDigitsOrErased) {
  EXPECT_EQ(settings().radioProgramPasswordText(), "");
  settings().enterRadioProgramPassword("87654321");
  EXPECT_EQ(bytesAt(kRadioProgramPassword, 4), (std::vector<uint8_t>{0x87, 0x65, 0x43, 0x21}));
  EXPECT_EQ(settings().radioProgramPasswordText(), "87654321");
  // Fewer than eight digits erase the password to 0xFF rather than storing part of it.
  settings().enterRadioProgramPassword("8765");
  EXPECT_EQ(bytesAt(kRadioProgramPassword, 4), std::vector<uint8_t>(4, 0xFF));
  EXPECT_EQ(settings().radioProgramPasswordText(), "");
}

TEST_F(GeneralSettingsTest, PcProgramPassword) {
  struct Case {
    const char* text;
    std::vector<uint8_t> stored;
  };
  // The PC password is plain text in 8 bytes. A shorter one ends in 0 with the rest left 0xFF,
  // eight characters fill the field with no terminator, and a ninth is dropped.
  const Case cases[] = {
      {"", std::vector<uint8_t>(8, 0xFF)},
      {"1234", {'1', '2', '3', '4', 0x00, 0xFF, 0xFF, 0xFF}},
      {"1234567", {'1', '2', '3', '4', '5', '6', '7', 0x00}},
      {"12345678", {'1', '2', '3', '4', '5', '6', '7', '8'}},
      {"123456789", {'1', '2', '3', '4', '5', '6', '7', '8'}},
  };
  // The byte after the field must survive every write.
  const uint8_t after = buffer()[kPcProgramPassword + 8];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    settings().enterPcProgramPassword(c.text);
    EXPECT_EQ(bytesAt(kPcProgramPassword, 8), c.stored);
    EXPECT_EQ(settings().pcProgramPasswordText(), std::string(c.text).substr(0, 8));
    EXPECT_EQ(buffer()[kPcProgramPassword + 8], after);
  }
  // Reading stops at the 0 byte, and bytes that are no digit, such as 0x10 and 0xA0, show as ?.
  const uint8_t odd[] = {'1', 0x10, 0xA0, '4', 0x00, '6', '7', '8'};
  std::copy(std::begin(odd), std::end(odd), buffer().begin() + kPcProgramPassword);
  EXPECT_EQ(settings().pcProgramPasswordText(), "1??4");
}

TEST_F(GeneralSettingsTest, PasswordLengthCheckDisablesAndNamesTheBox) {
  settings().enterPowerOnPassword("12345678");
  settings().enterRadioProgramPassword("12345678");
  // An empty or eight-digit entry passes; the checks return no message and leave the stored
  // password alone.
  for (const char* fine : {"", "12345678"}) {
    EXPECT_FALSE(settings().checkPowerOnPasswordLength(fine, PasswordExit::FocusLost));
    EXPECT_FALSE(settings().checkRadioProgramPasswordLength(fine));
  }
  EXPECT_EQ(settings().powerOnPasswordText(), "12345678");

  // A wrong length returns the message and clears the power-on password to zero bytes; Enter or
  // Escape gets a different wording from a focus loss.
  EXPECT_EQ(settings().checkPowerOnPasswordLength("123", PasswordExit::EnterOrEscape),
            "Power-On-Password must be 8 characters in length, or empty");
  EXPECT_EQ(settings().powerOnPasswordText(), "");
  EXPECT_EQ(bytesAt(kPowerOnPassword, 4), std::vector<uint8_t>(4, 0x00));
  EXPECT_EQ(settings().checkPowerOnPasswordLength("123", PasswordExit::FocusLost),
            "Power-On password must be 8 characters in length, or empty");
  EXPECT_EQ(settings().checkRadioProgramPasswordLength("1"),
            "Radio-Program password must be 8 characters in length, or empty");
  EXPECT_EQ(bytesAt(kRadioProgramPassword, 4), std::vector<uint8_t>(4, 0xFF));
}

TEST_F(GeneralSettingsTest, TextsStoreOneCodePageBytePerUnit) {
  const TextSetting& line1 = generalTexts()[1];
  ASSERT_EQ(line1.name, "IntroScreenTextLine1Edit");
  // Each UTF-16 unit becomes one code-page byte followed by a zero byte, and the rest of the
  // 20-byte field is zeroed.
  settings().setText(line1, u"ABC");
  std::vector<uint8_t> expected = {'A', 0, 'B', 0, 'C', 0};
  expected.resize(20, 0x00);
  EXPECT_EQ(bytesAt(kIntroLine1, 20), expected);
  EXPECT_EQ(settings().text(line1), u"ABC");

  settings().setText(line1, u"\u20AC\u0141 x");  // the euro sign is in the code page, the L with stroke not
  EXPECT_EQ(bytesAt(kIntroLine1, 8), (std::vector<uint8_t>{0x80, 0, '?', 0, ' ', 0, 'x', 0}));

  const uint8_t nextField = buffer()[kIntroLine2];
  settings().setText(line1, u"Twelve chars");
  EXPECT_EQ(settings().text(line1), u"Twelve cha");
  EXPECT_EQ(buffer()[kIntroLine2], nextField);

  // Reading stops at erased memory.
  std::fill(buffer().begin() + kRadioName, buffer().begin() + kRadioName + 32, 0xFF);
  buffer()[kRadioName] = ' ';
  buffer()[kRadioName + 1] = 0;
  // The 0xFF after the space ends the text, so only the space is read.
  EXPECT_EQ(settings().text(generalTexts()[0]), u" ");
}

TEST(GeneralTexts, AcceptedCharacters) {
  EXPECT_TRUE(acceptsTextCharacter(u'A'));
  EXPECT_TRUE(acceptsTextCharacter(u' '));
  EXPECT_FALSE(acceptsTextCharacter(u'\t'));
  EXPECT_FALSE(acceptsTextCharacter(u'\u00E9'));
  // Judged by the low byte, as the radio's keyboard handler does.
  EXPECT_TRUE(acceptsTextCharacter(u'\u0141'));
  EXPECT_FALSE(acceptsTextCharacter(u'\u0100'));
}

TEST(GeneralSettingsEmpty, AnEmptySlotShowsAndWritesNothing) {
  // With no codeplug placed, slot 0's buffer is empty; every setter must keep it empty and every
  // getter return nothing.
  CCommon common;
  GeneralSettings settings(common.slot(0));
  EXPECT_FALSE(settings.active());
  EXPECT_FALSE(settings.showsUvPanel());
  settings.enterPowerOnPassword("12345678");
  settings.choose(*generalChoice("VOXSensitivityComboBox"), 2);
  EXPECT_FALSE(settings.checkPowerOnPasswordLength("1", PasswordExit::FocusLost));
  EXPECT_TRUE(common.slot(0)->buffer.empty());
  EXPECT_EQ(settings.radioIdText(generalRadioIds()[0]), "");
  EXPECT_FALSE(settings.shownChoice(*generalChoice("VOXSensitivityComboBox")));
}

TEST(Passwords, AnyOfTheThreeCounts) {
  const std::vector<uint8_t> blank = buildBlankTemplate(TemplateId::BlankMd390);
  // A blank kModelMd390-family template has none of the three passwords, and an empty buffer
  // counts as none too.
  EXPECT_FALSE(codeplugHasPasswords(blank));
  EXPECT_FALSE(codeplugHasPasswords({}));
  struct Case {
    const char* what;
    size_t offset;
    uint8_t value;
  };
  // Each case changes one byte of a copy of the blank template: clearing 0x20 turns the power-on
  // password on, and a first byte of 0x12 or 0x00 in the PC or radio password field is enough to
  // count.
  const Case cases[] = {
      {"power-on password on", kTonesPasswordSaver, static_cast<uint8_t>(blank[kTonesPasswordSaver] & ~0x20)},
      {"PC programming password", kPcProgramPassword, 0x12},
      {"radio programming password", kRadioProgramPassword, 0x00},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = blank;
    bytes[c.offset] = c.value;
    EXPECT_TRUE(codeplugHasPasswords(bytes)) << c.what;
  }
}

}  // namespace
}  // namespace tamberlin
