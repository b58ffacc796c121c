/*
 * Maps the bytes of the DTMF section onto the CellTable interface, one table each for systems,
 * encode strings and decode entries. text renders a byte or bit field, editing picks toggle, text
 * or drop-down per column, and choices and value fill and select the drop-down. The protected
 * write methods store edits back into the bytes. Every method reaches the bytes through slot() and
 * the dtmf_model accessors; without a codeplug there are no rows and every text is empty. Times
 * are stored as units of 10 ms, tenths of a second, whole seconds or 50 ms, depending on the
 * column.
 */
#include "editors/dtmf/dtmf_tables.h"

#include <array>
#include <cstdio>
#include <utility>

#include "codeplug/c_codeplug.h"
#include "codeplug/record_choices.h"
#include "editors/channels/channel_record.h"
#include "editors/dtmf/dtmf_model.h"

namespace tamberlin {

namespace {

// System record
constexpr size_t kFirstDigitDelay = 0;
constexpr size_t kFirstDigitTime = 1;
constexpr size_t kDigitDurationTime = 2;
constexpr size_t kDigitIntervalTime = 3;
constexpr size_t kStarHashDigitTime = 4;
constexpr size_t kDKeyAssignment = 5;
constexpr size_t kNextSequence = 6;
constexpr size_t kAutoResetTime = 7;
constexpr size_t kOptions = 8;
constexpr size_t kKeyUpEncode = 16;
constexpr size_t kKeyDownEncode = 32;
constexpr size_t kStringSize = 16;
constexpr uint8_t kSideToneBit = 0x01;
// Both fields live in the options byte next to the side-tone bit 0x01. PTT ID uses mask 0x0C, a
// two-bit value 0-3 that kPttIds fully names. Group code uses mask 0x70, a three-bit value 0-7 of
// which only 0-6 have names.
constexpr BitsField kPttId = {kOptions, 0x0C};
constexpr BitsField kGroupCode = {kOptions, 0x70};

// Decode entry
constexpr size_t kDtmfId = 0;
constexpr size_t kResponseType = 16;
constexpr size_t kDecodeType = 17;
constexpr size_t kAck = 18;
constexpr size_t kAckDelay = 19;

constexpr std::array<const char*, 4> kPttIds = {"None", "Pre Only", "Post Only", "Pre & Post"};
constexpr std::array<const char*, 7> kGroupCodes = {"None", "A", "B", "C", "D", "*", "#"};
constexpr std::array<const char*, 5> kResponseTypes = {"General", "Kill", "Stun", "Active", "Un-Stun"};
constexpr std::array<const char*, 2> kDecodeTypes = {"None", "Sel Call"};

// Every DTMF text cell uses the limit 30 and the DTMF character set from dtmf_model.
constexpr TextCellRule kDtmfStringRule = {30, kDtmfCharacters};

// A text of the list, or "Unknown " and the value beyond it.
std::string listedText(std::span<const char* const> items, int value) {
  return value < static_cast<int>(items.size()) ? items[static_cast<size_t>(value)]
                                                : "Unknown " + std::to_string(value);
}

// Example: a stored 5 shows "50 ms".
std::string tensOfMs(int value) { return std::to_string(value * 10) + " ms"; }

// Times below the radio's shortest are shown "Unknown".
std::string timeOrUnknown(int value, int shortest) { return value < shortest ? "Unknown" : tensOfMs(value); }

std::string tenthsOfSecond(int value) {
  char text[16];
  // Example: a stored 25 shows "2.5".
  std::snprintf(text, sizeof text, "%0.1f", value / 10.0);
  return text;
}

int field(std::span<const uint8_t> record, BitsField bits) { return *readBits(record, bits); }

}  // namespace

// ---- systems

std::vector<std::string_view> DtmfSystemTable::headers() const {
  return {"No.",
          "DTMF Side Tone",
          "PTT ID",
          "Group Code",
          "Next Sequence",
          "Auto Reset Time",
          "KeyUp Encode",
          "KeyDown Encode",
          "1st Digit Delay",
          "1st Digit Time",
          "Digit Duration Time",
          "Digit Interval Time",
          "*# Digit Time",
          "D Key Assignment"};
}

// A fixed 4 rows while a codeplug is selected, none otherwise.
int DtmfSystemTable::rowCount() const { return slot() ? kDtmfSystemCount : 0; }

std::string DtmfSystemTable::text(int row, int column) const {
  // No codeplug, or a row outside 0-3, gives an empty span, so every column of that row is blank.
  const std::span<const uint8_t> system = slot() ? dtmfSystem(*slot(), row) : std::span<uint8_t>{};
  if (system.empty()) return {};
  switch (static_cast<DtmfSystemColumn>(column)) {
    case DtmfSystemColumn::Number: return std::to_string(row + 1);
    // A cleared side-tone bit shows blank, not "No".
    case DtmfSystemColumn::SideTone: return system[kOptions] & kSideToneBit ? "Yes" : "";
    // Indexed without a bounds check, because the two-bit value cannot exceed the four names.
    case DtmfSystemColumn::PttId: return kPttIds[static_cast<size_t>(field(system, kPttId))];
    case DtmfSystemColumn::GroupCode: {
      const int code = field(system, kGroupCode);
      return code < static_cast<int>(kGroupCodes.size()) ? kGroupCodes[static_cast<size_t>(code)] : "Unknown";
    }
    case DtmfSystemColumn::NextSequence: {
      const int tenths = system[kNextSequence];
      // Tenths of a second: 0 and 1 show "Unknown", and 15 shows "1.5".
      return tenths < 2 ? "Unknown" : tenthsOfSecond(tenths);
    }
    case DtmfSystemColumn::AutoResetTime: {
      const int seconds = system[kAutoResetTime];
      // A 0 shows "Unknown"; any other value shows as that many seconds, for example 30 shows "30
      // secs".
      return seconds == 0 ? "Unknown" : std::to_string(seconds) + " secs";
    }
    case DtmfSystemColumn::KeyUpEncode: return dtmfStringText(system.subspan(kKeyUpEncode, kStringSize));
    case DtmfSystemColumn::KeyDownEncode: return dtmfStringText(system.subspan(kKeyDownEncode, kStringSize));
    // The first digit delay needs at least 10 (100 ms), and the next three times need at least 3
    // (30 ms). The *# time shows any value.
    case DtmfSystemColumn::FirstDigitDelay: return timeOrUnknown(system[kFirstDigitDelay], 10);
    case DtmfSystemColumn::FirstDigitTime: return timeOrUnknown(system[kFirstDigitTime], 3);
    case DtmfSystemColumn::DigitDurationTime: return timeOrUnknown(system[kDigitDurationTime], 3);
    case DtmfSystemColumn::DigitIntervalTime: return timeOrUnknown(system[kDigitIntervalTime], 3);
    case DtmfSystemColumn::StarHashDigitTime: return tensOfMs(system[kStarHashDigitTime]);
    case DtmfSystemColumn::DKeyAssignment: {
      const int value = system[kDKeyAssignment];
      // A 0 assigns the D key; other values show in 10 ms units.
      return value == 0 ? "D Key" : tensOfMs(value);
    }
  }
  return {};
}

CellEditing DtmfSystemTable::editing(int column) const {
  switch (static_cast<DtmfSystemColumn>(column)) {
    case DtmfSystemColumn::Number: return CellEditing::None;
    case DtmfSystemColumn::SideTone: return CellEditing::Toggle;
    case DtmfSystemColumn::KeyUpEncode:
    case DtmfSystemColumn::KeyDownEncode: return CellEditing::Text;
    // The default covers PTT ID, group code and every whole-byte time column.
    default: return CellEditing::Choice;
  }
}

// Only the two encode-string columns are text cells, so one rule serves every column.
TextCellRule DtmfSystemTable::textRule(int) const { return kDtmfStringRule; }

std::vector<ChoiceItem> DtmfSystemTable::choices(int, int column) const {
  if (!slot()) return {};
  switch (static_cast<DtmfSystemColumn>(column)) {
    case DtmfSystemColumn::PttId: return indexedChoices(kPttIds);
    case DtmfSystemColumn::GroupCode: return indexedChoices(kGroupCodes);
    case DtmfSystemColumn::NextSequence: {
      std::vector<ChoiceItem> choices;
      // Starts at 2, the same lower bound that text() treats as known.
      for (int tenths = 2; tenths <= 255; ++tenths) choices.push_back({tenthsOfSecond(tenths), tenths});
      return choices;
    }
    case DtmfSystemColumn::AutoResetTime: return scaledChoices(1, 255, 1, 1, " secs");
    // The first arguments, 10 and 3, are the same shortest values that text() checks before
    // showing a time.
    case DtmfSystemColumn::FirstDigitDelay: return scaledChoices(10, 255, 1, 10, " ms");
    case DtmfSystemColumn::FirstDigitTime:
    case DtmfSystemColumn::DigitDurationTime:
    case DtmfSystemColumn::DigitIntervalTime:
    case DtmfSystemColumn::StarHashDigitTime: return scaledChoices(3, 255, 1, 10, " ms");
    case DtmfSystemColumn::DKeyAssignment:
      // "D Key" (value 0) is placed ahead of the timed choices.
      return choicesAfter({"D Key", 0}, scaledChoices(1, 255, 1, 10, " ms"));
    default: return {};
  }
}

namespace {
// The byte behind each drop-down column that stores a whole byte.
std::optional<size_t> systemByte(DtmfSystemColumn column) {
  switch (column) {
    case DtmfSystemColumn::NextSequence: return kNextSequence;
    case DtmfSystemColumn::AutoResetTime: return kAutoResetTime;
    case DtmfSystemColumn::FirstDigitDelay: return kFirstDigitDelay;
    case DtmfSystemColumn::FirstDigitTime: return kFirstDigitTime;
    case DtmfSystemColumn::DigitDurationTime: return kDigitDurationTime;
    case DtmfSystemColumn::DigitIntervalTime: return kDigitIntervalTime;
    case DtmfSystemColumn::StarHashDigitTime: return kStarHashDigitTime;
    case DtmfSystemColumn::DKeyAssignment: return kDKeyAssignment;
    default: return std::nullopt;
  }
}
}  // namespace

std::optional<int> DtmfSystemTable::value(int row, int column) const {
  const std::span<const uint8_t> system = slot() ? dtmfSystem(*slot(), row) : std::span<uint8_t>{};
  if (system.empty()) return std::nullopt;
  const auto which = static_cast<DtmfSystemColumn>(column);
  // The bit-field columns are tested first, so they return the field value rather than the raw
  // options byte.
  if (which == DtmfSystemColumn::PttId) return field(system, kPttId);
  if (which == DtmfSystemColumn::GroupCode) return field(system, kGroupCode);
  if (const auto byte = systemByte(which)) return system[*byte];
  return std::nullopt;
}

void DtmfSystemTable::writeChoice(int row, int column, int value) {
  const std::span<uint8_t> system = dtmfSystem(*slot(), row);
  // A row outside 0-3 yields an empty span, and nothing is written.
  if (system.empty()) return;
  const auto which = static_cast<DtmfSystemColumn>(column);
  if (which == DtmfSystemColumn::PttId) {
    writeBits(system, kPttId, value);
  } else if (which == DtmfSystemColumn::GroupCode) {
    writeBits(system, kGroupCode, value);
  } else if (const auto byte = systemByte(which)) {
    // Stored as a single byte; every choice offered for these columns lies between 0 and 255.
    system[*byte] = static_cast<uint8_t>(value);
  }
}

void DtmfSystemTable::writeToggle(int row, int) {
  const std::span<uint8_t> system = dtmfSystem(*slot(), row);
  // XOR flips only bit 0 of the options byte, so the PTT ID and group code bits stay as they were.
  if (!system.empty()) system[kOptions] ^= kSideToneBit;
}

bool DtmfSystemTable::writeText(int row, int column, std::u16string_view text) {
  const std::span<uint8_t> system = dtmfSystem(*slot(), row);
  if (system.empty()) return false;
  // Any column other than KeyUpEncode selects the key-down string at byte 32.
  const size_t at =
      static_cast<DtmfSystemColumn>(column) == DtmfSystemColumn::KeyUpEncode ? kKeyUpEncode : kKeyDownEncode;
  // The digit count is not used: true means only that the row exists, even if no digits were
  // stored.
  storeDtmfString(system.subspan(at, kStringSize), text);
  return true;
}

// ---- encode strings

std::vector<std::string_view> DtmfEncodeTable::headers() const { return {"No.", "Message"}; }

// A fixed 32 rows while a codeplug is selected.
int DtmfEncodeTable::rowCount() const { return slot() ? kDtmfEncodeCount : 0; }

std::string DtmfEncodeTable::text(int row, int column) const {
  if (!slot()) return {};
  if (static_cast<DtmfEncodeColumn>(column) == DtmfEncodeColumn::Number) return std::to_string(row + 1);
  // std::as_const picks the const overload of dtmfEncodeEntry. An out-of-range row gives an empty
  // span and therefore empty text.
  return dtmfStringText(dtmfEncodeEntry(std::as_const(*slot()), row));
}

CellEditing DtmfEncodeTable::editing(int column) const {
  return static_cast<DtmfEncodeColumn>(column) == DtmfEncodeColumn::Message ? CellEditing::Text
                                                                            : CellEditing::None;
}

TextCellRule DtmfEncodeTable::textRule(int) const { return kDtmfStringRule; }

bool DtmfEncodeTable::writeText(int row, int, std::u16string_view text) {
  const std::span<uint8_t> entry = dtmfEncodeEntry(*slot(), row);
  if (entry.empty()) return false;
  // The whole 16-byte entry is the string field, with no other data around it.
  storeDtmfString(entry, text);
  return true;
}

// ---- decode entries

std::vector<std::string_view> DtmfDecodeTable::headers() const {
  return {"No.", "Response Type", "Decode Type", "Ack", "Revert Channel", "DTMF ID", "Ack Delay Time"};
}

int DtmfDecodeTable::rowCount() const { return slot() ? kDtmfDecodeCount : 0; }

std::string DtmfDecodeTable::text(int row, int column) const {
  c_codeplug* s = slot();
  // `s` may be null, in which case the row shows blank.
  const std::span<const uint8_t> entry = s ? dtmfDecodeEntry(*s, row) : std::span<uint8_t>{};
  if (entry.empty()) return {};
  switch (static_cast<DtmfDecodeColumn>(column)) {
    case DtmfDecodeColumn::Number: return std::to_string(row + 1);
    case DtmfDecodeColumn::ResponseType: return listedText(kResponseTypes, entry[kResponseType]);
    case DtmfDecodeColumn::DecodeType: return listedText(kDecodeTypes, entry[kDecodeType]);
    case DtmfDecodeColumn::Ack: {
      const int ack = entry[kAck];
      // Stores a 1-based encode number. Example: 3 shows "Encode 3", which is encode entry k = 2.
      // A 0 or anything above 32 shows "None".
      return ack >= 1 && ack <= kDtmfEncodeCount ? "Encode " + std::to_string(ack) : "None";
    }
    case DtmfDecodeColumn::RevertChannel: {
      // Looks up the channel record named by the stored number. An empty name, which covers 0,
      // shows "Selected".
      const std::string name = recordNameText(*s, ListSectionId::Channels, dtmfDecodeRevertChannel(entry));
      return name.empty() ? "Selected" : name;
    }
    case DtmfDecodeColumn::DtmfId: return dtmfStringText(entry.subspan(kDtmfId, kStringSize));
    case DtmfDecodeColumn::AckDelayTime: {
      const int delay = entry[kAckDelay];
      // Units of 50 ms: 4 shows "200 ms", and 0 shows "Off".
      return delay == 0 ? "Off" : std::to_string(delay * 50) + " ms";
    }
  }
  return {};
}

CellEditing DtmfDecodeTable::editing(int column) const {
  switch (static_cast<DtmfDecodeColumn>(column)) {
    case DtmfDecodeColumn::Number: return CellEditing::None;
    case DtmfDecodeColumn::DtmfId: return CellEditing::Text;
    default: return CellEditing::Choice;
  }
}

TextCellRule DtmfDecodeTable::textRule(int) const { return kDtmfStringRule; }

std::vector<ChoiceItem> DtmfDecodeTable::choices(int, int column) const {
  c_codeplug* s = slot();
  if (!s) return {};
  switch (static_cast<DtmfDecodeColumn>(column)) {
    case DtmfDecodeColumn::ResponseType: return indexedChoices(kResponseTypes);
    case DtmfDecodeColumn::DecodeType: return indexedChoices(kDecodeTypes);
    case DtmfDecodeColumn::Ack: {
      // Only encode entries that hold digits can be sent as acknowledgement.
      std::vector<ChoiceItem> choices = {{"None", 0}};
      for (int k = 0; k < kDtmfEncodeCount; ++k) {
        if (!dtmfEncodeIsEmpty(dtmfEncodeEntry(std::as_const(*s), k)))
          choices.push_back({"Encode " + std::to_string(k + 1), k + 1});
      }
      return choices;
    }
    case DtmfDecodeColumn::RevertChannel:
      // After "Selected" (0), only used channel records whose mode is analogue are offered.
      return choicesAfter({"Selected", 0}, usedRecordChoices(*s, ListSectionId::Channels, [](auto record) {
                            return channelMode(record) == ChannelRecord::kAnalogue;
                          }));
    case DtmfDecodeColumn::AckDelayTime: return choicesAfter({"Off", 0}, scaledChoices(1, 255, 1, 50, " ms"));
    default: return {};
  }
}

std::optional<int> DtmfDecodeTable::value(int row, int column) const {
  c_codeplug* s = slot();
  const std::span<const uint8_t> entry = s ? dtmfDecodeEntry(*s, row) : std::span<uint8_t>{};
  if (entry.empty()) return std::nullopt;
  switch (static_cast<DtmfDecodeColumn>(column)) {
    case DtmfDecodeColumn::ResponseType: return entry[kResponseType];
    case DtmfDecodeColumn::DecodeType: return entry[kDecodeType];
    case DtmfDecodeColumn::Ack: return entry[kAck];
    // The revert channel is a two-byte number, so it is read with the channel-number helper rather
    // than as a byte.
    case DtmfDecodeColumn::RevertChannel: return dtmfDecodeRevertChannel(entry);
    case DtmfDecodeColumn::AckDelayTime: return entry[kAckDelay];
    default: return std::nullopt;
  }
}

void DtmfDecodeTable::writeChoice(int row, int column, int value) {
  const std::span<uint8_t> entry = dtmfDecodeEntry(*slot(), row);
  if (entry.empty()) return;
  // Every column except the revert channel keeps only the low byte of `value`; the revert channel
  // takes the full 16-bit value.
  const auto byte = static_cast<uint8_t>(value);
  switch (static_cast<DtmfDecodeColumn>(column)) {
    case DtmfDecodeColumn::ResponseType: entry[kResponseType] = byte; break;
    case DtmfDecodeColumn::DecodeType: entry[kDecodeType] = byte; break;
    case DtmfDecodeColumn::Ack: entry[kAck] = byte; break;
    case DtmfDecodeColumn::RevertChannel:
      setDtmfDecodeRevertChannel(entry, static_cast<uint16_t>(value));
      break;
    case DtmfDecodeColumn::AckDelayTime: entry[kAckDelay] = byte; break;
    default: break;
  }
}

bool DtmfDecodeTable::writeText(int row, int, std::u16string_view text) {
  const std::span<uint8_t> entry = dtmfDecodeEntry(*slot(), row);
  if (entry.empty()) return false;
  // The DTMF ID is the string at bytes 0-15 of the entry.
  storeDtmfString(entry.subspan(kDtmfId, kStringSize), text);
  return true;
}

}  // namespace tamberlin
