#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/list_section.h"
#include "codeplug/radio_models.h"

namespace tamberlin {

class c_codeplug;

// The fields of a channel record that have a control of their own (switches,
// sliders and drop-downs). A VFO record shares bytes 0-31 with them.
enum class ChannelField {
  Mode,
  Bandwidth,
  TxPower,
  RxRefFrequency,
  TxRefFrequency,
  Squelch,
  AdmitCriteria,
  ScanList,
  TxTimeOut,
  RekeyDelay,
  RxTone,
  TxTone,
  TailReversal,
  NonQtTurnOff,
  RxSignalling,
  TxSignalling,
  InCallCriteria,
  EmergencySystem,
  VoiceEncryption,
  GpsSystem,
  Dcdm,
  Contact,
  GroupList,
  ColourCode,
  TimeSlot,
  TalkAround,
  RxOnly,
  Vox,
  LoneWorker,
  AutoScan,
  ReverseBurst,
  CompressedUdp,
  EmergencyAlarmAck,
  PrivateCallConfirmed,
  DataCallConfirmed,
  Decode1,
  Decode2,
  Decode3,
  Decode4,
  Decode5,
  Decode6,
  Decode7,
  Decode8,
  DisplayPttId,
  TxGpsInfo,
  RxGpsInfo,
};

// What a control shows for the record: a switch 0 off / 1 on, a slider its
// position, a drop-down the value of its choice. Nothing when the stored value
// has no display of its own.
std::optional<int> readChannelField(std::span<const uint8_t> record, ModelFamily family, ChannelField field);
// Writes a control's value, leaving every other bit of the record as it was.
// Fields of the other family are left alone.
void writeChannelField(std::span<uint8_t> record, ModelFamily family, ChannelField field, int value);

// The value every record shows, or nothing when they differ (a mixed field)
// or there are no records.
std::optional<int> commonChannelField(const std::vector<std::span<uint8_t>>& records, ModelFamily family,
                                      ChannelField field);

struct FieldChoice {
  std::string text;
  int value;
};

// What a channel loses when it moves to a radio of the other family.
enum class ChannelCarryLoss {
  MidPower,      // the 256 KiB radios have Low and High only
  SquelchLevel,  // a level the 256 KiB radios' Normal / Hard cannot hold
  HardSquelch,   // the UV radios have levels instead
  TailReversal,  // 240 deg and Silent
  NonQtTurnOff,
  Dcdm,
  TxInterrupt,  // in-call criteria
};

// Rewrites `record`, a channel of the `from` family copied byte for byte, as a
// channel of the `to` family: the bits only one family uses get the target's
// new-channel values, and the settings both have in another form (power,
// squelch, tail reversal) are carried to their nearest counterpart. Returns
// what could not be carried; nothing changes within one family.
std::vector<ChannelCarryLoss> convertChannelFamily(std::span<uint8_t> record, ModelFamily from,
                                                   ModelFamily to);

// The fixed choices of a drop-down, or the position labels of a slider; empty
// for switches and the name lists.
std::vector<FieldChoice> channelFieldChoices(ChannelField field, ModelFamily family);

// "Correct CTCSS / CDCSS " is offered unless every record is digital, "Colour
// Code " unless every record is analogue.
std::vector<FieldChoice> admitCriteriaChoices(const std::vector<std::span<uint8_t>>& records);

// `none` (value 0), then every used record of the section by name, value its number.
std::vector<FieldChoice> nameListChoices(const c_codeplug& slot, ListSectionId section,
                                         std::string_view none);
// The choices of the channel editor's name lists: "Scan List ", "Emergency
// System ", "Tx Contact Destination " and "Rx Group List ".
std::vector<FieldChoice> channelNameListChoices(const c_codeplug& slot, ChannelField field);

// How the field controls read a kind of record: channels and the VFOs share
// bytes 0-31 but not every display.
struct ChannelFieldRules {
  std::optional<int> (*read)(std::span<const uint8_t> record, ModelFamily family, ChannelField field);
  // A frequency field's text.
  std::string (*frequencyText)(std::span<const uint8_t> bytes);
  // The choices of a name list.
  std::vector<FieldChoice> (*nameList)(const c_codeplug& slot, ChannelField field);
};
const ChannelFieldRules& channelFieldRules();

// How a channel field is shown and set: a two-state switch, a slider over
// position labels, a drop-down of fixed choices or of a section's records.
enum class ChannelFieldKind { Switch, Slider, Choice, NameList };
// The box a field sits in on the channel editor.
enum class ChannelFieldGroup { General, Analogue, Digital, Options, Decodes };

// One control of the channel editor: its label, component name and, for
// switches with a state caption, the texts of the two states.
struct ChannelFieldControl {
  ChannelField field;
  ChannelFieldKind kind;
  std::string_view label;
  std::string_view name;
  ChannelFieldGroup group;
  std::string_view onText = {};  // empty: the switch shows its label
  std::string_view offText = {};
};
// Every field control, in the order the editor lays them out.
std::span<const ChannelFieldControl> channelFieldControls();

// The labels of the frequency boxes.
inline constexpr std::string_view kRxFrequencyLabel = "Rx Freq (MHz) ";
inline constexpr std::string_view kTxFrequencyLabel = "Tx Freq (MHz) ";

// commonChannelField for records read by the rules.
std::optional<int> commonRecordField(const std::vector<std::span<uint8_t>>& records, ModelFamily family,
                                     ChannelField field, const ChannelFieldRules& rules);

// The frequency entry: the typed text as Hz, limited to the bands of the radio
// info block; nothing when it holds no number.
std::optional<int> parseFrequencyEntry(std::string_view text, ModelFamily family, uint8_t bandAIndex,
                                       uint8_t bandBIndex);
// The same, saying when the number was moved into the band, for example
// "limited to the radio's band 400-480 MHz"; the note is empty otherwise.
struct FrequencyEntry {
  int hz;
  std::string limitNote;
};
std::optional<FrequencyEntry> readFrequencyEntry(std::string_view text, ModelFamily family,
                                                 uint8_t bandAIndex, uint8_t bandBIndex);
// Stores Hz as 8 BCD digits of 10 Hz (the last Hz digit is dropped).
void encodeFrequencyHz(std::span<uint8_t> bytes, int hz);
// What a frequency field shows: the decoded digits, or nothing for a stored 0.
std::string frequencyFieldText(std::span<const uint8_t> bytes);
// Tx minus rx as "%+0.5f"; empty when equal or either is not a number.
std::string offsetText(std::string_view rxText, std::string_view txText);

// Whether a typed character may go into a frequency field holding `current`.
bool frequencyCharacterAccepted(char c, std::string_view current);

}  // namespace tamberlin
