/*
 * Maps the channel editor's fields onto the bytes of a channel record for two radio families, the
 * UV family and the 256 KiB family. It also builds the choice lists, frequency parsing and
 * formatting, and family conversion around those fields. Two tables cover most fields: one-bit
 * flags and plain bit fields that both families share. readChannelField and writeChannelField try
 * those tables first, then a switch for fields whose encoding differs by family. commonRecordField
 * compares one field across several selected records. convertChannelFamily rewrites a record for
 * the other family and reports what could not be carried over.
 */
#include "editors/channels/channel_fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "codeplug/band_range.h"
#include "codeplug/bcd_frequency.h"
#include "codeplug/c_codeplug.h"
#include "codeplug/text_field.h"
#include "codeplug/tone_word.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "support/endian.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {

// A value of `width` bits starting `shift` bits up inside byte `byte` of a record.
struct BitField {
  size_t byte;
  int shift;
  int width;
};

// Example: ColourCode {1, 4, 4} returns the upper nibble of byte 1, 0 to 15.
int getBits(std::span<const uint8_t> r, BitField f) { return (r[f.byte] >> f.shift) & ((1 << f.width) - 1); }

// Only the field's bits change; a value wider than the field is cut to its low bits by the mask.
void setBits(std::span<uint8_t> r, BitField f, int value) {
  const int mask = ((1 << f.width) - 1) << f.shift;
  r[f.byte] = static_cast<uint8_t>((r[f.byte] & ~mask) | ((value << f.shift) & mask));
}

struct Flag {
  ChannelField field;
  BitField bits;
  bool inverted;  // the radio stores 0 for on
};

// One-bit switches kept at the same place in both families; an inverted entry is flipped on read
// and on write, so callers always see 1 for on.
constexpr Flag kFlags[] = {
    {ChannelField::TalkAround, {1, 0, 1}, false},
    {ChannelField::RxOnly, {1, 1, 1}, false},
    {ChannelField::Vox, {4, 4, 1}, false},
    {ChannelField::LoneWorker, {0, 7, 1}, false},
    {ChannelField::AutoScan, {0, 4, 1}, false},
    {ChannelField::ReverseBurst, {4, 2, 1}, false},
    {ChannelField::CompressedUdp, {3, 6, 1}, true},
    {ChannelField::EmergencyAlarmAck, {3, 3, 1}, false},
    {ChannelField::PrivateCallConfirmed, {2, 6, 1}, false},
    {ChannelField::DataCallConfirmed, {2, 7, 1}, false},
    {ChannelField::Decode1, {14, 0, 1}, false},
    {ChannelField::Decode2, {14, 1, 1}, false},
    {ChannelField::Decode3, {14, 2, 1}, false},
    {ChannelField::Decode4, {14, 3, 1}, false},
    {ChannelField::Decode5, {14, 4, 1}, false},
    {ChannelField::Decode6, {14, 5, 1}, false},
    {ChannelField::Decode7, {14, 6, 1}, false},
    {ChannelField::Decode8, {14, 7, 1}, false},
    {ChannelField::DisplayPttId, {3, 7, 1}, true},
    {ChannelField::TxGpsInfo, {31, 0, 1}, true},
    {ChannelField::RxGpsInfo, {31, 1, 1}, true},
};

// Fields stored as a plain number in some bits, the same in both families.
struct Plain {
  ChannelField field;
  BitField bits;
};

// Read and written unchanged; ScanList, GroupList and EmergencySystem hold a whole byte with a
// 1-based list number, 0 for none.
constexpr Plain kPlain[] = {
    {ChannelField::RxRefFrequency, {3, 0, 2}},  {ChannelField::TxRefFrequency, {4, 0, 2}},
    {ChannelField::AdmitCriteria, {4, 6, 2}},   {ChannelField::ScanList, {11, 0, 8}},
    {ChannelField::TxTimeOut, {8, 0, 8}},       {ChannelField::RekeyDelay, {9, 0, 8}},
    {ChannelField::RxSignalling, {28, 0, 8}},   {ChannelField::TxSignalling, {29, 0, 8}},
    {ChannelField::InCallCriteria, {5, 4, 2}},  {ChannelField::EmergencySystem, {10, 0, 8}},
    {ChannelField::VoiceEncryption, {2, 0, 6}}, {ChannelField::GpsSystem, {13, 0, 5}},
    {ChannelField::GroupList, {12, 0, 8}},      {ChannelField::ColourCode, {1, 4, 4}},
};

// Fields whose place or encoding depends on the family; readChannelField and writeChannelField
// choose between the kKib256 and kUv entries.
constexpr BitField kModeBits{0, 0, 2};
constexpr BitField kBandwidthBits{0, 2, 2};
constexpr BitField kKib256Power{4, 5, 1};
constexpr BitField kUvPower{30, 0, 2};
constexpr BitField kKib256Squelch{0, 5, 1};
constexpr BitField kKib256TailReversal{4, 3, 1};
constexpr BitField kUvTailReversal{5, 0, 2};
constexpr BitField kNonQt{5, 6, 2};
constexpr BitField kTimeSlot{1, 2, 2};
constexpr size_t kUvSquelchLevel = 15;
constexpr size_t kContact = 6;
constexpr size_t kRxTone = 24;
constexpr size_t kTxTone = 26;
constexpr size_t kDcdm = 31;
// Byte 31 bit 3 turns DCDM off and bit 4 selects MS; bits 0 and 1 of the same byte are the GPS
// info flags.
constexpr uint8_t kDcdmOff = 0x08;
constexpr uint8_t kDcdmMs = 0x10;
// The UV power byte stores these codes for the positions Low, Mid and High; a stored 1 matches no
// position and reads as no value.
constexpr int kUvPowerValues[] = {0, 2, 3};

// Bits that only one family gives a meaning to; the other keeps its own
// new-channel values there.
struct FamilyOnlyBits {
  size_t byte;
  uint8_t mask;
};
// The masks cover the family-specific bit fields above, for example 0x28 in byte 4 is the 256 KiB
// power bit 5 and tail reversal bit 3. convertChannelFamily copies these bits from a new record of
// the target family.
constexpr FamilyOnlyBits kFamilyOnlyBits[] = {
    {0, 0x20},   // 256 KiB squelch
    {4, 0x28},   // 256 KiB tail reversal and power
    {5, 0xC3},   // UV non-QT turn-off and tail reversal
    {15, 0xFF},  // UV squelch level
    {30, 0x03},  // UV power
    {31, 0x18},  // UV DCDM
};

// Returns nullptr for fields that are not flags, so the caller falls through to the next way of
// encoding.
const Flag* findFlag(ChannelField field) {
  for (const Flag& f : kFlags) {
    if (f.field == field) return &f;
  }
  return nullptr;
}

const Plain* findPlain(ChannelField field) {
  for (const Plain& p : kPlain) {
    if (p.field == field) return &p;
  }
  return nullptr;
}

// Example: numbered(1, 255, " secs") gives "1 secs" with value 1 up to "255 secs" with value 255;
// firstValue lets the values start elsewhere than the labels.
std::vector<FieldChoice> numbered(int from, int to, const std::string& suffix, int firstValue = -1) {
  std::vector<FieldChoice> choices;
  int value = firstValue < 0 ? from : firstValue;
  for (int n = from; n <= to; ++n) choices.push_back({std::to_string(n) + suffix, value++});
  return choices;
}

std::vector<FieldChoice> prepended(FieldChoice first, std::vector<FieldChoice> rest) {
  rest.insert(rest.begin(), std::move(first));
  return rest;
}

// Values are the positions 0, 1, 2 and so on, in the order given.
std::vector<FieldChoice> texts(std::initializer_list<const char*> items) {
  std::vector<FieldChoice> choices;
  int value = 0;
  for (const char* item : items) choices.push_back({item, value++});
  return choices;
}

bool isSeparator(char c) { return c == '.' || c == ','; }

// Accepts a comma as the decimal point, and rejects empty text and text with anything after the
// number.
std::optional<double> parseNumber(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), ',', '.');
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

namespace {

using F = ChannelField;
using K = ChannelFieldKind;
using G = ChannelFieldGroup;
// Each entry ties a field to its kind of control, its caption, its control name and its group;
// Switch entries also carry their two captions.
constexpr ChannelFieldControl kControls[] = {
    {F::Mode, K::Switch, " Mode ", "ModeToggleSwitch", G::General, "Digital", "Analogue"},
    {F::TxPower, K::Slider, " Tx Power ", "TxPowerTrackBar", G::General},
    {F::RxRefFrequency, K::Slider, " Rx Relative Frequency ", "RxRefFrequencyTrackBar", G::General},
    {F::TxRefFrequency, K::Slider, " Tx Relative Frequency ", "TxRefFrequencyTrackBar", G::General},
    {F::AdmitCriteria, K::Choice, "Admit Criteria ", "AdmitCriteriaComboBox", G::General},
    {F::InCallCriteria, K::Choice, "In Call Criteria ", "InCallCriteriaComboBox", G::General},
    {F::ScanList, K::NameList, "Scan List ", "ScanListComboBox", G::General},
    {F::TxTimeOut, K::Choice, "Tx Time Out ", "TxTimeOutComboBox", G::General},
    {F::RekeyDelay, K::Choice, "Tx Time Out Rekey Delay ", "RekeyDelayComboBox", G::General},

    {F::Bandwidth, K::Switch, " Analogue Bandwidth ", "BandwidthToggleSwitch", G::Analogue, "25kHz",
     "12.5kHz"},
    {F::Squelch, K::Slider, "Analogue Squelch ", "SquelchTrackBar", G::Analogue},
    {F::RxTone, K::Choice, "Rx CTCSS / CDCSS ", "RxToneComboBox", G::Analogue},
    {F::TxTone, K::Choice, "Tx CTCSS / CDCSS ", "TxToneComboBox", G::Analogue},
    {F::TailReversal, K::Choice, "CTCSS Tail Reversal ", "TailReversalComboBox", G::Analogue},
    {F::NonQtTurnOff, K::Choice, "Non-QT/DQT Turn Off Freq ", "NonQtTurnOffComboBox", G::Analogue},
    {F::RxSignalling, K::Choice, "Rx Signalling System ", "RxSignallingComboBox", G::Analogue},
    {F::TxSignalling, K::Choice, "Tx Signalling System ", "TxSignallingComboBox", G::Analogue},

    {F::Contact, K::NameList, "Tx Contact Destination ", "ContactComboBox", G::Digital},
    {F::GroupList, K::NameList, "Rx Group List ", "GroupListComboBox", G::Digital},
    {F::ColourCode, K::Choice, "Colour Code ", "ColourCodeComboBox", G::Digital},
    {F::TimeSlot, K::Switch, "Time Slot ", "TimeSlotToggleSwitch", G::Digital, "2", "1"},
    {F::EmergencySystem, K::NameList, "Emergency System ", "EmergencySystemComboBox", G::Digital},
    {F::VoiceEncryption, K::Choice, "Voice Encryption ", "VoiceEncryptionComboBox", G::Digital},
    {F::GpsSystem, K::Choice, "GPS System ", "GpsSystemComboBox", G::Digital},
    {F::Dcdm, K::Choice, "DCDM Switch ", "DcdmComboBox", G::Digital},

    {F::TalkAround, K::Switch, "Talk Around ", "TalkAroundToggleSwitch", G::Options},
    {F::RxOnly, K::Switch, "Rx Only ", "RxOnlyToggleSwitch", G::Options},
    {F::Vox, K::Switch, "VOX ", "VoxToggleSwitch", G::Options},
    {F::LoneWorker, K::Switch, "Lone Worker", "LoneWorkerToggleSwitch", G::Options},
    {F::AutoScan, K::Switch, "Auto Scan ", "AutoScanToggleSwitch", G::Options},
    {F::ReverseBurst, K::Switch, "Reverse Burst ", "ReverseBurstToggleSwitch", G::Options},
    {F::CompressedUdp, K::Switch, "Compressed UDP Data Header ", "CompressedUdpToggleSwitch", G::Options},
    {F::EmergencyAlarmAck, K::Switch, "Emergency Alarm Ack ", "EmergencyAlarmAckToggleSwitch", G::Options},
    {F::PrivateCallConfirmed, K::Switch, "Private Call Confirmed ", "PrivateCallConfirmedToggleSwitch",
     G::Options},
    {F::DataCallConfirmed, K::Switch, "Data Call Confirmed ", "DataCallConfirmedToggleSwitch", G::Options},
    {F::DisplayPttId, K::Switch, "Display PTT ID", "DisplayPttIdToggleSwitch", G::Options},
    {F::TxGpsInfo, K::Switch, "Tx GPS Info ", "TxGpsInfoToggleSwitch", G::Options},
    {F::RxGpsInfo, K::Switch, "Rx GPS Info ", "RxGpsInfoToggleSwitch", G::Options},
    {F::Decode1, K::Switch, "Decode 1 ", "Decode1ToggleSwitch", G::Decodes},
    {F::Decode2, K::Switch, "Decode 2 ", "Decode2ToggleSwitch", G::Decodes},
    {F::Decode3, K::Switch, "Decode 3 ", "Decode3ToggleSwitch", G::Decodes},
    {F::Decode4, K::Switch, "Decode 4 ", "Decode4ToggleSwitch", G::Decodes},
    {F::Decode5, K::Switch, "Decode 5 ", "Decode5ToggleSwitch", G::Decodes},
    {F::Decode6, K::Switch, "Decode 6 ", "Decode6ToggleSwitch", G::Decodes},
    {F::Decode7, K::Switch, "Decode 7 ", "Decode7ToggleSwitch", G::Decodes},
    {F::Decode8, K::Switch, "Decode 8 ", "Decode8ToggleSwitch", G::Decodes},
};

}  // namespace

std::span<const ChannelFieldControl> channelFieldControls() { return kControls; }

// Records shorter than 32 bytes yield no value, as does any stored value with no place among the
// field's choices. Fields no branch handles also yield no value.
std::optional<int> readChannelField(std::span<const uint8_t> r, ModelFamily family, ChannelField field) {
  if (r.size() < 32) return std::nullopt;
  const bool uv = family == ModelFamily::Uv;
  if (const Flag* f = findFlag(field)) return getBits(r, f->bits) ^ (f->inverted ? 1 : 0);
  if (const Plain* p = findPlain(field)) {
    const int v = getBits(r, p->bits);
    const bool slider = field == ChannelField::RxRefFrequency || field == ChannelField::TxRefFrequency;
    // The relative-frequency sliders have three positions, so a stored 3 is not shown.
    if (slider && v > 2) return std::nullopt;
    return v;
  }
  switch (field) {
    // Anything other than the digital code reads as analogue (0).
    case ChannelField::Mode: return getBits(r, kModeBits) == ChannelRecord::kDigital ? 1 : 0;
    // Any nonzero bandwidth code reads as 1; writeChannelField stores 2 for it.
    case ChannelField::Bandwidth: return getBits(r, kBandwidthBits) == 0 ? 0 : 1;
    case ChannelField::TxPower: {
      if (!uv) return getBits(r, kKib256Power);
      const int v = getBits(r, kUvPower);
      const auto* at = std::find(std::begin(kUvPowerValues), std::end(kUvPowerValues), v);
      if (at == std::end(kUvPowerValues)) return std::nullopt;
      return static_cast<int>(at - std::begin(kUvPowerValues));
    }
    case ChannelField::Squelch:
      // The 256 KiB bit set means Normal (0) and clear means Hard (1), matching the order of its
      // choice list.
      if (!uv) return getBits(r, kKib256Squelch) == 1 ? 0 : 1;
      // UV stores a squelch level byte 0 to 9; larger bytes are not shown.
      if (r[kUvSquelchLevel] > 9) return std::nullopt;
      return r[kUvSquelchLevel];
    case ChannelField::RxTone: return normalisedToneWord(readLe16(r, kRxTone));
    case ChannelField::TxTone: return normalisedToneWord(readLe16(r, kTxTone));
    case ChannelField::TailReversal:
      return uv ? getBits(r, kUvTailReversal) : getBits(r, kKib256TailReversal);
    case ChannelField::NonQtTurnOff:
      if (!uv) return std::nullopt;
      return getBits(r, kNonQt);
    case ChannelField::Dcdm:
      if (!uv) return std::nullopt;
      // The off bit wins over the MS bit; results 0, 1 and 2 match the Off, Leader and MS choices.
      if (r[kDcdm] & kDcdmOff) return 0;
      return (r[kDcdm] & kDcdmMs) ? 2 : 1;
    case ChannelField::Contact: return readLe16(r, kContact);
    case ChannelField::TimeSlot: {
      // Stored slots 1 and 2 read as 0 and 1; 0 or 3 yields no value.
      const int slot = getBits(r, kTimeSlot);
      if (slot != 1 && slot != 2) return std::nullopt;
      return slot - 1;
    }
    default: return std::nullopt;
  }
}

// Mirrors readChannelField and uses the same lookup order; records shorter than 32 bytes are left
// untouched. Plain fields are stored after masking, without a range check.
void writeChannelField(std::span<uint8_t> r, ModelFamily family, ChannelField field, int value) {
  if (r.size() < 32) return;
  const bool uv = family == ModelFamily::Uv;
  if (const Flag* f = findFlag(field)) {
    // Example: turning CompressedUdp on (inverted) writes bit 6 of byte 3 as 0.
    setBits(r, f->bits, (value != 0) ^ f->inverted);
    return;
  }
  if (const Plain* p = findPlain(field)) {
    setBits(r, p->bits, value);
    return;
  }
  switch (field) {
    case ChannelField::Mode:
      setBits(r, kModeBits, value ? ChannelRecord::kDigital : ChannelRecord::kAnalogue);
      break;
    case ChannelField::Bandwidth: setBits(r, kBandwidthBits, value ? 2 : 0); break;
    case ChannelField::TxPower:
      if (uv) {
        // Position is clamped to 0 to 2 and then mapped, so Mid (1) stores 2 and High (2) stores
        // 3.
        setBits(r, kUvPower, kUvPowerValues[std::clamp(value, 0, 2)]);
      } else {
        setBits(r, kKib256Power, value);
      }
      break;
    case ChannelField::Squelch:
      if (uv) {
        r[kUvSquelchLevel] = static_cast<uint8_t>(std::clamp(value, 0, 9));
      } else {
        setBits(r, kKib256Squelch, value == 0 ? 1 : 0);
      }
      break;
    case ChannelField::RxTone: writeLe16(r, kRxTone, static_cast<uint16_t>(value)); break;
    case ChannelField::TxTone: writeLe16(r, kTxTone, static_cast<uint16_t>(value)); break;
    case ChannelField::TailReversal:
      // The 256 KiB field has one bit, so only the low bit of the value is kept there.
      setBits(r, uv ? kUvTailReversal : kKib256TailReversal, uv ? value : value & 1);
      break;
    case ChannelField::NonQtTurnOff:
      if (uv) setBits(r, kNonQt, value);
      break;
    case ChannelField::Dcdm:
      if (!uv) break;
      // Off sets the off bit and keeps the MS bit; Leader clears both bits; MS clears the off bit
      // and sets the MS bit.
      if (value == 0) {
        r[kDcdm] |= kDcdmOff;
      } else if (value == 1) {
        r[kDcdm] &= static_cast<uint8_t>(~(kDcdmOff | kDcdmMs));
      } else {
        r[kDcdm] = static_cast<uint8_t>((r[kDcdm] & ~kDcdmOff) | kDcdmMs);
      }
      break;
    case ChannelField::Contact: writeLe16(r, kContact, static_cast<uint16_t>(value)); break;
    case ChannelField::TimeSlot: setBits(r, kTimeSlot, value ? 2 : 1); break;
    default: break;
  }
}

std::optional<int> commonChannelField(const std::vector<std::span<uint8_t>>& records, ModelFamily family,
                                      ChannelField field) {
  return commonRecordField(records, family, field, channelFieldRules());
}

// Gives the value only when every record reads the same. An empty selection, records that differ
// and records that all read no value give nullopt alike.
std::optional<int> commonRecordField(const std::vector<std::span<uint8_t>>& records, ModelFamily family,
                                     ChannelField field, const ChannelFieldRules& rules) {
  if (records.empty()) return std::nullopt;
  const std::optional<int> first = rules.read(records.front(), family, field);
  for (size_t i = 1; i < records.size(); ++i) {
    if (rules.read(records[i], family, field) != first) return std::nullopt;
  }
  return first;
}

// Each choice's value is the stored value, not its position in the list. For example,
// NonQtTurnOff's None is 3, and VoiceEncryption's Basic k is 0x10 | (k - 1), so Basic 1 is 0x10
// and Enhanced 8 is 0x27. Fields not listed get an empty list.
std::vector<FieldChoice> channelFieldChoices(ChannelField field, ModelFamily family) {
  const bool uv = family == ModelFamily::Uv;
  switch (field) {
    case ChannelField::TxPower: return uv ? texts({"Low", "Mid", "High"}) : texts({"Low", "High"});
    case ChannelField::RxRefFrequency:
    case ChannelField::TxRefFrequency: return texts({"Low", "Mid", "High"});
    case ChannelField::Squelch: return uv ? numbered(0, 9, " ") : texts({"Normal ", "Hard "});
    case ChannelField::TxTimeOut: {
      std::vector<FieldChoice> choices = {{"Infinite ", 0}};
      // Value n stands for 15n seconds, so 37 is 555 secs.
      for (int n = 1; n <= 37; ++n) choices.push_back({std::to_string(15 * n) + " secs", n});
      return choices;
    }
    case ChannelField::RekeyDelay: return prepended({"None", 0}, numbered(1, 255, " secs"));
    case ChannelField::RxTone:
    case ChannelField::TxTone: {
      std::vector<FieldChoice> choices;
      for (const ToneChoice& tone : toneChoices()) choices.push_back({tone.text, tone.word});
      return choices;
    }
    case ChannelField::TailReversal:
      return uv ? texts({"180 deg ", "120 deg ", "240 deg ", "Silent "}) : texts({"180 deg ", "120 deg "});
    case ChannelField::NonQtTurnOff: return {{"259.2 Hz ", 0}, {"55.2 Hz ", 1}, {"None ", 3}};
    case ChannelField::RxSignalling:
    case ChannelField::TxSignalling: return texts({"Off ", "DTMF 1 ", "DTMF 2 ", "DTMF 3 ", "DTMF 4 "});
    case ChannelField::InCallCriteria:
      return uv ? texts({"Always ", "Follow Admit Criteria ", "Tx Interrupt "})
                : texts({"Always ", "Follow Admit Criteria "});
    case ChannelField::VoiceEncryption: {
      std::vector<FieldChoice> choices = {{"None ", 0}};
      for (int k = 1; k <= 16; ++k) choices.push_back({"Basic " + std::to_string(k) + " ", 0x10 | (k - 1)});
      for (int k = 1; k <= 8; ++k) choices.push_back({"Enhanced " + std::to_string(k) + " ", 0x20 | (k - 1)});
      return choices;
    }
    case ChannelField::GpsSystem: return prepended({"None ", 0}, numbered(1, 16, " "));
    case ChannelField::Dcdm: return texts({"Off ", "Leader ", "MS "});
    case ChannelField::ColourCode: return numbered(0, 15, " ");
    default: return {};
  }
}

// Correct CTCSS / CDCSS is offered unless every record is digital, and Colour Code unless every
// record is analogue. An empty selection offers both.
std::vector<FieldChoice> admitCriteriaChoices(const std::vector<std::span<uint8_t>>& records) {
  bool allDigital = !records.empty();
  bool allAnalogue = !records.empty();
  for (const std::span<uint8_t>& r : records) {
    const bool digital = ChannelRecord(r).isDigital();
    allDigital = allDigital && digital;
    allAnalogue = allAnalogue && !digital;
  }
  std::vector<FieldChoice> choices = {{"Always ", 0}, {"Channel Free ", 1}};
  if (!allDigital) choices.push_back({"Correct CTCSS / CDCSS ", 2});
  if (!allAnalogue) choices.push_back({"Colour Code ", 3});
  return choices;
}

// The i-th used record gets value i + 1, matching the 1-based numbers channels store, and `none`
// is 0. A slot without a codeplug offers only `none`.
std::vector<FieldChoice> nameListChoices(const c_codeplug& slot, ListSectionId section,
                                         std::string_view none) {
  std::vector<FieldChoice> choices = {{std::string(none), 0}};
  const ListSectionLayout layout = listSectionLayout(slot.sections, section);
  const int used = slot.holdsCodeplug() ? usedCount(slot, layout) : 0;
  for (int i = 0; i < used; ++i) {
    const auto record = listRecord(slot, layout, i);
    choices.push_back(
        {utf16ToUtf8(decodeTextField(record.subspan(layout.nameOffset), layout.nameUnits, -1)), i + 1});
  }
  return choices;
}

std::vector<FieldChoice> channelNameListChoices(const c_codeplug& slot, ChannelField field) {
  switch (field) {
    case ChannelField::ScanList: return nameListChoices(slot, ListSectionId::ScanLists, "None");
    case ChannelField::EmergencySystem:
      return nameListChoices(slot, ListSectionId::EmergencySystems, "None ");
    case ChannelField::Contact: return nameListChoices(slot, ListSectionId::Contacts, "None");
    case ChannelField::GroupList: return nameListChoices(slot, ListSectionId::GroupLists, "None");
    default: return {};
  }
}

// Built once on first use and shared; commonChannelField reads through it.
const ChannelFieldRules& channelFieldRules() {
  static const ChannelFieldRules rules{readChannelField, frequencyFieldText, channelNameListChoices};
  return rules;
}

std::optional<int> parseFrequencyEntry(std::string_view text, ModelFamily family, uint8_t bandAIndex,
                                       uint8_t bandBIndex) {
  const auto entry = readFrequencyEntry(text, family, bandAIndex, bandBIndex);
  return entry ? std::optional<int>(entry->hz) : std::nullopt;
}

// Characters other than digits and separators are skipped, only the first six digits after a
// separator are kept, and leading zeros are dropped. Digits are padded with zeros until six follow
// the separator or there are nine digits. Example: "145.5" gives "1455" with the separator after
// 3, padded to 145500000 Hz.
std::optional<FrequencyEntry> readFrequencyEntry(std::string_view text, ModelFamily family,
                                                 uint8_t bandAIndex, uint8_t bandBIndex) {
  std::string whole;
  std::string fraction;
  bool separated = false;
  for (char c : text) {
    if (isSeparator(c)) {
      separated = true;
    } else if (c >= '0' && c <= '9') {
      if (!separated) {
        whole += c;
      } else if (fraction.size() < 6) {
        fraction += c;
      }
    }
  }
  std::string digits = whole + fraction;
  if (digits.empty()) return std::nullopt;
  int separatorAt = static_cast<int>(whole.size());
  const size_t zeros = std::min(digits.find_first_not_of('0'), digits.size());
  digits.erase(0, zeros);
  separatorAt -= static_cast<int>(zeros);
  while (static_cast<int>(digits.size()) - separatorAt < 6 && digits.size() < 9) digits += '0';
  int hz = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), hz);
  // Digit strings too long for an int fail here and give no entry.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  const BandRangeHz a = bandRangeHz(bandAIndex);
  // A UV radio accepts a value inside either band; anything else is clamped into band A with a
  // message naming its range in whole MHz.
  if (family == ModelFamily::Uv) {
    const BandRangeHz b = bandRangeHz(bandBIndex);
    if ((hz >= a.low && hz <= a.high) || (hz >= b.low && hz <= b.high)) return FrequencyEntry{hz, {}};
  }
  const int limited = std::clamp(hz, a.low, a.high);
  if (limited == hz) return FrequencyEntry{hz, {}};
  return FrequencyEntry{limited, "limited to the radio's band " + std::to_string(a.low / 1000000) + "-" +
                                     std::to_string(a.high / 1000000) + " MHz"};
}

// Writes the value as packed BCD with the highest digit pair in byte 3. Example: 145500000 gives
// bytes 0x00, 0x00, 0x55, 0x14. The ninth digit is not stored, so the value is kept in 10 Hz
// steps, and negative values are written as 0.
void encodeFrequencyHz(std::span<uint8_t> bytes, int hz) {
  if (bytes.size() < 4) return;
  char text[16];
  std::snprintf(text, sizeof text, "%09d", std::max(hz, 0));
  auto pair = [&](int at) { return static_cast<uint8_t>(((text[at] - '0') << 4) | (text[at + 1] - '0')); };
  bytes[3] = pair(0);
  bytes[2] = pair(2);
  bytes[1] = pair(4);
  bytes[0] = pair(6);
}

// An all-zero field means no frequency and shows as empty text.
std::string frequencyFieldText(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || readLe32(bytes) == 0) return {};
  return bcdFrequencyText(bytes);
}

// Example: rx "145.500" and tx "145.000" give "-0.50000". Text that does not parse, or equal
// values, give empty text.
std::string offsetText(std::string_view rxText, std::string_view txText) {
  const auto rx = parseNumber(rxText);
  const auto tx = parseNumber(txText);
  if (!rx || !tx || *rx == *tx) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%+0.5f", *tx - *rx);
  return text;
}

bool frequencyCharacterAccepted(char c, std::string_view current) {
  // Control characters such as backspace pass, so editing keys still work.
  if (static_cast<unsigned char>(c) < 0x20) return true;
  if (c >= '0' && c <= '9') return true;
  if (!isSeparator(c)) return false;
  // A separator is accepted only when the text has none yet.
  return std::none_of(current.begin(), current.end(), isSeparator);
}

// Does nothing for a short record, the same family or either family None. It keeps a copy of the
// source and builds a new record of each family. Family-only bits are reset to the target's
// new-record values, then power, tail reversal and in-call criteria are carried over, and each
// choice that cannot be carried is listed.
std::vector<ChannelCarryLoss> convertChannelFamily(std::span<uint8_t> record, ModelFamily from,
                                                   ModelFamily to) {
  std::vector<ChannelCarryLoss> losses;
  if (record.size() < kChannelRecordSize || from == to || from == ModelFamily::None ||
      to == ModelFamily::None)
    return losses;
  std::array<uint8_t, kChannelRecordSize> source{};
  std::copy_n(record.begin(), source.size(), source.begin());
  std::array<uint8_t, kChannelRecordSize> sourceBlank{};
  std::array<uint8_t, kChannelRecordSize> targetBlank{};
  initChannelRecord(sourceBlank, from, 0, u"");
  initChannelRecord(targetBlank, to, 0, u"");
  for (const FamilyOnlyBits& bits : kFamilyOnlyBits) {
    record[bits.byte] =
        static_cast<uint8_t>((record[bits.byte] & ~bits.mask) | (targetBlank[bits.byte] & bits.mask));
  }
  const bool toUv = to == ModelFamily::Uv;
  // A value that differs from what a new channel of the source family holds
  // is one the user chose.
  auto chosen = [&](ChannelField field) {
    return readChannelField(source, from, field) != readChannelField(sourceBlank, from, field);
  };

  if (const std::optional<int> power = readChannelField(source, from, ChannelField::TxPower)) {
    // Positions: 256 KiB Low, High; UV Low, Mid, High.
    int position = *power;
    if (toUv) {
      // 256 KiB High (1) becomes UV High (2) and Low stays Low. From UV, Mid is reported lost and
      // both Mid and High become High.
      position = position == 1 ? 2 : 0;
    } else {
      if (position == 1) losses.push_back(ChannelCarryLoss::MidPower);
      position = position >= 1 ? 1 : 0;
    }
    writeChannelField(record, to, ChannelField::TxPower, position);
  }
  if (toUv) {
    // The UV squelch byte was already reset above; a 256 KiB Hard setting (1) has nothing to map
    // to and is reported.
    if (readChannelField(source, from, ChannelField::Squelch) == 1)
      losses.push_back(ChannelCarryLoss::HardSquelch);
  } else {
    // Settings that only UV has are reported only when they differ from a new UV channel.
    if (chosen(ChannelField::Squelch)) losses.push_back(ChannelCarryLoss::SquelchLevel);
    if (chosen(ChannelField::NonQtTurnOff)) losses.push_back(ChannelCarryLoss::NonQtTurnOff);
    if (chosen(ChannelField::Dcdm)) losses.push_back(ChannelCarryLoss::Dcdm);
  }
  if (const std::optional<int> tail = readChannelField(source, from, ChannelField::TailReversal)) {
    if (*tail > 1) losses.push_back(ChannelCarryLoss::TailReversal);
    // UV 240 deg and Silent (2 and 3) have no 256 KiB place and become 180 deg (0).
    writeChannelField(record, to, ChannelField::TailReversal, *tail > 1 ? 0 : *tail);
  }
  // Tx Interrupt (2) is UV-only and becomes Always (0).
  if (!toUv && readChannelField(source, from, ChannelField::InCallCriteria) == 2) {
    losses.push_back(ChannelCarryLoss::TxInterrupt);
    writeChannelField(record, to, ChannelField::InCallCriteria, 0);
  }
  return losses;
}

}  // namespace tamberlin
