/*
 * Describes every General-tab control as a table entry tied to a byte offset and bit mask in the
 * radio-wide block, and lets GeneralSettings read and write those entries in the slot's buffer.
 * Choice and switch entries are written through writeChoice and writeSwitch. Texts are written as
 * 16-bit little-endian units, radio IDs as 4-byte fields, and the power-on and radio-program
 * passwords as BCD digits. The PC password is stored as raw bytes. Writes are gated by writable():
 * UV-only entries need the UV model family, and all others need active(). familyOnlySettings() is
 * derived from the same tables, so adding a UV-only entry also lists it there.
 */
#include "editors/general/general_model.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "codeplug/c_codeplug.h"
#include "codeplug/radio_id.h"
#include "codeplug/radio_models.h"
#include "support/cp1252.h"
#include "support/endian.h"

namespace tamberlin {

namespace {

using namespace general_layout;

// Selects bits 6 and 7, the two-bit fields Talk Permit Tone and Tx Mode share their bytes with.
constexpr uint8_t kBits67 = 0xC0;
constexpr uint8_t kWholeByte = 0xFF;
// When this bit of kTonesPasswordSaver is set, the power-on password is off. codeplugHasPasswords
// tests the same bit directly on raw bytes.
constexpr int kPowerOnPasswordDisabledBit = 5;
constexpr size_t kPasswordBytes = 4;
constexpr size_t kPcPasswordBytes = 8;
// Bits 3 to 5 of the byte whose bit 6 also holds the Edit Radio ID switch.
constexpr BitsField kMicLevel = {kEditIdMicLevel, 0x38};
constexpr SwitchField kNoPowerOnPassword = flagBit(kTonesPasswordSaver, kPowerOnPasswordDisabledBit);

// Stored value equals the shown number: 1 to 10, with only the two ends carrying a description.
std::vector<ChoiceItem> voxSensitivityChoices() {
  std::vector<ChoiceItem> items = {{"1 .. high sensitivity", 1}};
  for (int n = 2; n <= 9; ++n) items.push_back({std::to_string(n), n});
  items.push_back({"10 .. low sensitivity", 10});
  return items;
}

// Prepends one item, e.g. "Continuous" as 0 ahead of the scaled 1..240 alarm durations.
std::vector<ChoiceItem> withFirst(ChoiceItem first, std::vector<ChoiceItem> rest) {
  rest.insert(rest.begin(), std::move(first));
  return rest;
}

// Values 0 and 5..70 in steps of 5 are tenths of a second: 15 is shown as "1.5 sec", for 15 items
// in all.
std::vector<ChoiceItem> channelsHangTimeChoices() {
  std::vector<ChoiceItem> items = {{"0 sec", 0}};
  for (int n = 5; n <= 70; n += 5) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d sec", n / 10, n % 10);
    items.push_back({text, n});
  }
  return items;
}

// Stored value is hours + 12, so -12 is stored as 0, utc as 12 and +12 as 24. "%+3d" always prints
// a sign, e.g. "utc  +5 hour" and "utc -12 hour".
std::vector<ChoiceItem> timeZoneChoices() {
  std::vector<ChoiceItem> items;
  for (int hours = -12; hours <= 12; ++hours) {
    char text[20];
    if (hours == 0) {
      std::snprintf(text, sizeof text, "utc");
    } else {
      std::snprintf(text, sizeof text, "utc %+3d hour", hours);
    }
    items.push_back({text, hours + 12});
  }
  return items;
}

// Values 1 to 255, with the singular unit only for 1.
std::vector<ChoiceItem> unitChoices(std::string_view one, std::string_view many) {
  std::vector<ChoiceItem> items = {{"1" + std::string(one), 1}};
  for (int n = 2; n <= 255; ++n) items.push_back({std::to_string(n) + std::string(many), n});
  return items;
}

// clang-format off
const std::vector<ChoiceSetting> kChoices = {
    {"VOXSensitivityComboBox", "VOX Sensitivity ", "", {{kVoxSensitivity, kWholeByte}, voxSensitivityChoices()}},
    {"TxPreambleDurationComboBox", "Tx Preamble Duration ", "",
     {{kTxPreamble, kWholeByte}, scaledChoices(0, 144, 1, 60, " ms")}},
    {"RxLowBatteryIntervalComboBox", "Rx Low Battery Alarm Interval ", "",
     {{kRxLowBatteryInterval, kWholeByte}, scaledChoices(0, 127, 1, 5, " secs")}},
    {"BacklightTimeComboBox", "Backlight Time ", "",
     {{kBacklightTime, 0x03}, {{"Always", 0}, {"5 secs", 1}, {"10 secs", 2}, {"15 secs", 3}}}},
    {"KeyPadLockTimeComboBox", "Keypad Auto Lock Time ", "",
     {{kKeypadLockTime, kWholeByte}, {{"Manual", 255}, {"5 secs", 1}, {"10 secs", 2}, {"15 secs", 3}}}},
    {"TalkPermitToneComboBox", "Talk Permit Tone  ", "Beeps when you can start transmitting",
     {{kTonesPasswordSaver, kBits67}, {{"None", 0}, {"Digital", 1}, {"Analogue", 2}, {"Digital & Analogue", 3}}}},
    {"CallAlertToneDurationComboBox", "Call Alert Tone Duration  ", "Beeps if you receive a call alert",
     {{kCallAlertToneDuration, kWholeByte}, withFirst({"Continuous", 0}, scaledChoices(1, 240, 1, 5, " secs"))}},
    {"ScanDigitalHangTimeComboBox", "Digital Hang Time  ", "",
     {{kScanDigitalHangTime, kWholeByte}, scaledChoices(5, 100, 5, 100, " ms")}},
    {"ScanAnalogueHangTimeComboBox", "Analogue Hang Time  ", "",
     {{kScanAnalogueHangTime, kWholeByte}, scaledChoices(0, 100, 5, 100, " ms")}},
    {"LoneWorkerResponseTimeComboBox", "Response Time  ", "",
     {{kLoneWorkerResponse, kWholeByte}, unitChoices(" min", " mins")}},
    {"LoneWorkerReminderTimeComboBox", "Reminder Time  ", "",
     {{kLoneWorkerReminder, kWholeByte}, unitChoices(" sec", " secs")}},
    {"GroupCallHangTimeComboBox", "Group Call Hang Time ", "",
     {{kGroupCallHangTime, kWholeByte}, scaledChoices(0, 70, 5, 100, " ms")}},
    {"PrivateCallHangTimeComboBox", "Private Call Hang Time ", "",
     {{kPrivateCallHangTime, kWholeByte}, scaledChoices(0, 70, 5, 100, " ms")}},
    // The UV-family panel
    {"CHVoiceAnnouncementComboBox", "CH Voice Announcement  ", "",
     {{kScreenVoice, 0x02}, {{"Off", 0}, {"English", 1}}}, true},
    {"ChannelsHangTimeComboBox", "Channels Hang Time ", "",
     {{kChannelsHangTime, kWholeByte}, channelsHangTimeChoices()}, true},
    {"TimeZoneComboBox", "Time Zone ", "", {{kTimeZoneCallMatch, 0xF8}, timeZoneChoices()}, true},
    {"TxModeComboBox", "Tx Mode ", "",
     {{kTxModeMonitorLeds, kBits67},
      {{"Last Call CH", 0}, {"Last Call CH + Hand CH", 1}, {"Designed CH", 2}, {"Designed CH + Hand CH", 3}}},
     true},
};

// Several switches share a byte with other fields: kTonesPasswordSaver holds bits 0, 1, 2 and 4
// here, bit 5 for the power-on password and bits 6 to 7 for Talk Permit Tone. invertedFlagBit
// entries are on while their bit is clear.
const std::vector<SwitchSetting> kSwitches = {
    {"MonitorTypeToggleSwitch", "Monitor Type ", "", "Open Squelch", "Silent", flagBit(kTxModeMonitorLeds, 4)},
    {"LEDsToggleSwitch", "LED's ", "", "Enabled", "Disabled", flagBit(kTxModeMonitorLeds, 2)},
    {"BatterySaverSavePreambleToggleSwitch", "Save Preamble ",
     "Sends a synchronizing preamble to the receiving radio ", "On", "Off", flagBit(kTonesPasswordSaver, 0)},
    {"BatterySaverSaveModeRxToggleSwitch", "Save Mode Rx ", "Enable the battery saver when in receive mode", "On",
     "Off", flagBit(kTonesPasswordSaver, 1)},
    {"IntroScreenTypeToggleSwitch", "Type ", "", "Text", "Logo", flagBit(kScreenVoice, 4)},
    {"MonitorTypeAllTonesToggleSwitch", "All Tones ", "Alert tones", "Enabled", "Disabled",
     flagBit(kTonesPasswordSaver, 2)},
    {"MonitorTypeChannelFreeIndicationToneToggleSwitch", "Channel Free Tone ",
     "Sounds an alert tone when a voice call ends", "Enabled", "Disabled", invertedFlagBit(kTonesPasswordSaver, 4)},
    // The UV-family panel
    {"FCModeToggleSwitch", "Freq/Channel Mode ", "", "Channel", "Frequency",
     {{kFrequencyChannelMode, kWholeByte}, 0xFF, 0x00}, true},
    {"ModeSelectAToggleSwitch", "Mode Select A ", "", "Memory", "VFO", flagBit(kModeSelect, 2), true},
    {"ModeSelectBToggleSwitch", "Mode Select B ", "", "Memory", "VFO", flagBit(kModeSelect, 7), true},
    {"GroupCallMatchToggleSwitch", "Group Call Match ", "", "On", "Off", flagBit(kTimeZoneCallMatch, 0), true},
    {"PrivateCallMatchToggleSwitch", "Private Call Match ", "", "On", "Off", flagBit(kTimeZoneCallMatch, 1), true},
    {"EditRadioIDToggleSwitch", "Edit Radio ID ", "", "On", "Off", invertedFlagBit(kEditIdMicLevel, 6), true},
    {"PublicZoneToggleSwitch", "Public Zone ", "", "On", "Off", flagBit(kPublicZone, 2), true},
};

const std::vector<TextSetting> kTexts = {
    {"RadioNameEdit", "Radio Name ", "Name your radio", kRadioName, 16},
    {"IntroScreenTextLine1Edit", "Text Line 1 ", "", kIntroLine1, 10},
    {"IntroScreenTextLine2Edit", "Text Line 2 ", "", kIntroLine2, 10},
};

// Each ID spans 4 bytes; only the first is written for every active model.
const std::vector<RadioIdSetting> kRadioIds = {
    {"RadioIDEdit", "Your DMR ID Number ", "Your DMR ID number", kRadioId, false},
    {"RadioID1Edit", "DMR ID Number 1 ", "", kRadioId1, true},
    {"RadioID2Edit", "DMR ID Number 2 ", "", kRadioId2, true},
    {"RadioID3Edit", "DMR ID Number 3 ", "", kRadioId3, true},
};

// clang-format on

std::string_view trimmedAscii(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
  // Every byte at or below 0x20, control characters included, has been cut from both ends: "
  // 1234\t" becomes "1234".
  return text;
}

// Exactly kPasswordLength ASCII digits; a sign, a space or a ninth character fails.
bool isEightDigits(std::string_view text) {
  return text.size() == kPasswordLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Eight BCD digits, first digit in the high nibble of the first byte.
void writeBcdPassword(std::span<uint8_t> bytes, std::string_view digits) {
  // Needs digits already checked by isEightDigits and a span of at least 4 bytes: "12345678"
  // becomes 0x12 0x34 0x56 0x78.
  for (size_t i = 0; i < kPasswordBytes; ++i) {
    bytes[i] = static_cast<uint8_t>(((digits[2 * i] - '0') << 4) | (digits[2 * i + 1] - '0'));
  }
}

std::string bcdPasswordText(std::span<const uint8_t> bytes) {
  std::string text;
  for (uint8_t b : bytes) {
    for (const int nibble : {b >> 4, b & 0x0F}) text += nibble > 9 ? '?' : static_cast<char>('0' + nibble);
  }
  return text;
}

}  // namespace

// Each accessor returns a table with static lifetime, so references and element pointers stay
// valid.
const std::vector<TextSetting>& generalTexts() { return kTexts; }
const std::vector<RadioIdSetting>& generalRadioIds() { return kRadioIds; }
const std::vector<ChoiceSetting>& generalChoices() { return kChoices; }
const std::vector<SwitchSetting>& generalSwitches() { return kSwitches; }

// Linear search by component name; the pointer refers into kChoices.
const ChoiceSetting* generalChoice(std::string_view name) {
  for (const ChoiceSetting& setting : kChoices) {
    if (setting.name == name) return &setting;
  }
  return nullptr;
}

const SwitchSetting* generalSwitch(std::string_view name) {
  for (const SwitchSetting& setting : kSwitches) {
    if (setting.name == name) return &setting;
  }
  return nullptr;
}

namespace {

// Matched by component name, so renaming either switch entry drops it from this check.
bool isBatterySaver(const SwitchSetting& setting) {
  return setting.name == "BatterySaverSavePreambleToggleSwitch" ||
         setting.name == "BatterySaverSaveModeRxToggleSwitch";
}

// One byte with the entry's mask for each UV-only choice or switch, the two battery-saver switches
// tagged for the 256 KiB family, and four whole bytes for each UV-only radio ID.
std::vector<FamilyOnlySetting> buildFamilyOnlySettings() {
  std::vector<FamilyOnlySetting> settings;
  for (const ChoiceSetting& setting : kChoices) {
    if (setting.uvFamilyOnly)
      settings.push_back(
          {setting.label, setting.field.bits.offset, 1, setting.field.bits.mask, ModelFamily::Uv});
  }
  for (const SwitchSetting& setting : kSwitches) {
    const BitsField bits = setting.field.bits;
    if (setting.uvFamilyOnly) settings.push_back({setting.label, bits.offset, 1, bits.mask, ModelFamily::Uv});
    if (isBatterySaver(setting))
      settings.push_back({setting.label, bits.offset, 1, bits.mask, ModelFamily::Kib256});
  }
  for (const RadioIdSetting& setting : kRadioIds) {
    if (setting.uvFamilyOnly)
      settings.push_back({setting.label, setting.offset, 4, kWholeByte, ModelFamily::Uv});
  }
  // Mic Level has no table entry, so it is added by hand with its own mask.
  settings.push_back({"Mic Level ", kMicLevel.offset, 1, kMicLevel.mask, ModelFamily::Uv});
  return settings;
}

}  // namespace

// Built once on first call; later calls return the same vector.
const std::vector<FamilyOnlySetting>& familyOnlySettings() {
  static const std::vector<FamilyOnlySetting> settings = buildFamilyOnlySettings();
  return settings;
}

// Only the low eight bits are tested: a character passes when they lie in 0x20..0x7F, so control
// characters and é (0xE9) are refused.
bool acceptsTextCharacter(char16_t c) { return (c & 0xFF) >= 0x20 && (c & 0x80) == 0; }

bool GeneralSettings::showsUvPanel() const { return modelFamily(modelCode()) == ModelFamily::Uv; }

bool GeneralSettings::batterySaverEnabled() const { return modelFamily(modelCode()) == ModelFamily::Kib256; }

// Only the battery-saver switches depend on the model; every other switch stays enabled.
bool GeneralSettings::switchEnabled(const SwitchSetting& setting) const {
  return isBatterySaver(setting) ? batterySaverEnabled() : true;
}

// UV-only settings are gated by the model family alone; all other settings need an active slot.
bool GeneralSettings::writable(bool uvFamilyOnly) const { return uvFamilyOnly ? showsUvPanel() : active(); }

// A write that is not allowed is dropped silently; the caller is not told.
void GeneralSettings::choose(const ChoiceSetting& setting, size_t index) {
  if (writable(setting.uvFamilyOnly)) writeChoice(buffer(), setting.field, index);
}

void GeneralSettings::setSwitch(const SwitchSetting& setting, bool on) {
  if (writable(setting.uvFamilyOnly)) writeSwitch(buffer(), setting.field, on);
}

// Reads little-endian units up to the first 0x0000 or 0xFFFF, so an erased field reads as empty
// and a full field has no terminator. The units are returned as stored, without code page
// conversion.
std::u16string GeneralSettings::text(const TextSetting& setting) const {
  if (!active()) return {};
  // The span may be shorter than asked for or empty; the i + 1 guard stops before a lone trailing
  // byte.
  const std::span<const uint8_t> field = slot().bytes(setting.offset, 2 * static_cast<size_t>(setting.units));
  std::u16string text;
  for (size_t i = 0; i + 1 < field.size(); i += 2) {
    const uint16_t unit = readLe16(field, i);
    if (unit == 0x0000 || unit == 0xFFFF) break;
    text += static_cast<char16_t>(unit);
  }
  return text;
}

// The radio shows 8-bit characters: each unit holds one code page byte.
void GeneralSettings::setText(const TextSetting& setting, std::u16string_view text) {
  if (!active()) return;
  const std::span<uint8_t> field = slot().bytes(setting.offset, 2 * static_cast<size_t>(setting.units));
  // Zero-filling first terminates a shorter text and erases characters left from a longer earlier
  // one.
  std::fill(field.begin(), field.end(), uint8_t{0});
  // Characters past the field's units are dropped: a 17th character of the radio name is lost.
  for (size_t i = 0; i < text.size() && 2 * i + 1 < field.size(); ++i) {
    writeLe16(field, 2 * i, unicodeToCp1252(text[i]));
  }
}

// Empty when inactive, when the slot holds no 4 bytes there, or when readRadioId4 finds no ID.
std::string GeneralSettings::radioIdText(const RadioIdSetting& setting) const {
  if (!active()) return {};
  const std::span<const uint8_t> bytes = slot().bytes(setting.offset, 4);
  if (bytes.empty()) return {};
  const std::optional<uint32_t> id = readRadioId4(bytes);
  return id ? std::to_string(*id) : std::string();
}

std::optional<std::string> GeneralSettings::enterRadioId(const RadioIdSetting& setting,
                                                         std::string_view text) {
  if (!writable(setting.uvFamilyOnly)) return std::nullopt;
  const std::span<uint8_t> bytes = slot().bytes(setting.offset, 4);
  const std::string_view number = trimmedAscii(text);
  long long value = 0;
  // from_chars accepts a leading '-' but not '+'. A value that does not fit in long long gives an
  // error.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Any trailing character, an empty text, an overflow or a missing field writes nothing and shows
  // no replacement text.
  if (bytes.empty() || number.empty() || error != std::errc() || end != number.data() + number.size()) {
    return std::nullopt;
  }
  writeRadioId4(bytes, value);
  // The return value is the text the box shows instead: -5 yields "0" and a number above
  // kMaxRadioId yields that maximum. An in-range number yields nothing.
  if (value < 0) return "0";
  if (value > kMaxRadioId) return std::to_string(kMaxRadioId);
  return std::nullopt;
}

std::string GeneralSettings::radioIdLimitNote() {
  return "limited to the largest radio ID " + std::to_string(kMaxRadioId);
}

// Reads 0 when readBits has no value.
int GeneralSettings::micLevel() const { return readBits(buffer(), kMicLevel).value_or(0); }

// Requires the UV family. 9 is stored as 5 and -1 as 0.
void GeneralSettings::setMicLevel(int level) {
  if (writable(true)) writeBits(buffer(), kMicLevel, std::clamp(level, 0, kMicLevelMax));
}

std::string GeneralSettings::powerOnPasswordText() const {
  // Empty while the disable bit is set, whatever digits are stored.
  if (!active() || tamberlin::switchIsOn(buffer(), kNoPowerOnPassword)) return {};
  return bcdPasswordText(slot().bytes(kPowerOnPassword, kPasswordBytes));
}

// Not gated by active(); each caller checks that first. Sets the disable bit and zeroes all four
// digit bytes.
void GeneralSettings::disablePowerOnPassword() {
  writeSwitch(buffer(), kNoPowerOnPassword, true);
  const std::span<uint8_t> digits = slot().bytes(kPowerOnPassword, kPasswordBytes);
  std::fill(digits.begin(), digits.end(), uint8_t{0x00});
}

// The password counts only while the box holds all eight digits.
void GeneralSettings::enterPowerOnPassword(std::string_view text) {
  if (!active()) return;
  const std::string_view password = trimmedAscii(text);
  const std::span<uint8_t> digits = slot().bytes(kPowerOnPassword, kPasswordBytes);
  // Any text other than exactly eight digits, the empty text included, turns the password off.
  if (!isEightDigits(password) || digits.empty()) {
    disablePowerOnPassword();
    return;
  }
  writeBcdPassword(digits, password);
  // The disable bit is cleared only after the digits are in place.
  writeSwitch(buffer(), kNoPowerOnPassword, false);
}

// Unlike the power-on password there is no flag: four 0xFF bytes mean no password.
std::string GeneralSettings::radioProgramPasswordText() const {
  if (!active()) return {};
  const std::span<const uint8_t> digits = slot().bytes(kRadioProgramPassword, kPasswordBytes);
  if (std::all_of(digits.begin(), digits.end(), [](uint8_t b) { return b == 0xFF; })) return {};
  return bcdPasswordText(digits);
}

// Not gated by active(); its callers check that first.
void GeneralSettings::clearRadioProgramPassword() {
  const std::span<uint8_t> digits = slot().bytes(kRadioProgramPassword, kPasswordBytes);
  std::fill(digits.begin(), digits.end(), uint8_t{0xFF});
}

void GeneralSettings::enterRadioProgramPassword(std::string_view text) {
  if (!active()) return;
  const std::string_view password = trimmedAscii(text);
  const std::span<uint8_t> digits = slot().bytes(kRadioProgramPassword, kPasswordBytes);
  // Same rule as the power-on password: exactly eight digits, or the password is cleared.
  if (isEightDigits(password) && !digits.empty()) {
    writeBcdPassword(digits, password);
  } else {
    clearRadioProgramPassword();
  }
}

// Raw bytes up to the first 0xFF or 0x00, at most eight; bytes outside 0x20..0x7F show as '?'.
std::string GeneralSettings::pcProgramPasswordText() const {
  if (!active()) return {};
  std::string text;
  for (uint8_t b : slot().bytes(kPcProgramPassword, kPcPasswordBytes)) {
    if (b == 0xFF || b == 0x00) break;
    text += (b < 0x20 || b > 0x7F) ? '?' : static_cast<char>(b);
  }
  return text;
}

// Neither trimmed nor checked. "abc" is stored as 61 62 63 00 FF FF FF FF. An empty text leaves
// all 0xFF, and eight characters fill the field with no terminator.
void GeneralSettings::enterPcProgramPassword(std::string_view text) {
  if (!active()) return;
  const std::span<uint8_t> bytes = slot().bytes(kPcProgramPassword, kPcPasswordBytes);
  std::fill(bytes.begin(), bytes.end(), uint8_t{0xFF});
  const size_t length = std::min(text.size(), bytes.size());
  std::copy_n(text.begin(), length, bytes.begin());
  if (length > 0 && length < bytes.size()) bytes[length] = 0x00;
}

std::optional<std::string> GeneralSettings::checkPowerOnPasswordLength(std::string_view text,
                                                                       PasswordExit exit) {
  // Only the length is checked here, not whether the characters are digits.
  if (!active() || text.empty() || text.size() == kPasswordLength) return std::nullopt;
  disablePowerOnPassword();
  // The two messages differ only in wording, chosen by how the box was left.
  return exit == PasswordExit::EnterOrEscape ? "Power-On-Password must be 8 characters in length, or empty"
                                             : "Power-On password must be 8 characters in length, or empty";
}

bool codeplugHasPasswords(std::span<const uint8_t> bytes) {
  // kTonesPasswordSaver and kRadioProgramPassword lie below kPcProgramPassword, so this one bound
  // covers all three reads.
  if (bytes.size() <= kPcProgramPassword) return false;
  // A password counts as set when the power-on disable bit is clear, or when the first byte of
  // either other password is not 0xFF.
  return (bytes[kTonesPasswordSaver] & (1u << kPowerOnPasswordDisabledBit)) == 0 ||
         bytes[kPcProgramPassword] != 0xFF || bytes[kRadioProgramPassword] != 0xFF;
}

std::optional<std::string> GeneralSettings::checkRadioProgramPasswordLength(std::string_view text) {
  // Clears the radio-program password for any non-empty text whose length is not 8, and returns
  // the message.
  if (!active() || text.empty() || text.size() == kPasswordLength) return std::nullopt;
  clearRadioProgramPassword();
  return "Radio-Program password must be 8 characters in length, or empty";
}

}  // namespace tamberlin
