/*
 * Maps the two VFO records of UV-family codeplugs onto the channel field machinery and adds their
 * frequency step. vfoRecord finds a record by its offset from the section table. The step
 * accessors touch only the low nibble of byte 32. vfoFieldRules bundles three readers that replace
 * the channel editor's bandwidth decoding, frequency display and name list building. The rules
 * object is a function-local static, so every caller shares one instance.
 */
#include "editors/vfo/vfo_model.h"

#include <array>

#include "codeplug/bcd_frequency.h"
#include "codeplug/c_codeplug.h"
#include "codeplug/list_section.h"
#include "codeplug/radio_models.h"
#include "codeplug/text_field.h"
#include "support/endian.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {

constexpr size_t kVfoRecordSize = 64;
constexpr size_t kFrequencyStep = 32;
constexpr size_t kBandwidthByte = 0;
constexpr int kWideBandwidth = 2;

// The bandwidth sits in bits 2-3 of byte 0, and only the value 2 maps to choice 1, so 0, 1 and 3
// all show as choice 0. For example, byte 0x08 gives (0x08>>2)&3 = 2, which is choice 1. Every
// other field is read as a UV channel, whatever family is passed in.
std::optional<int> readVfoField(std::span<const uint8_t> record, ModelFamily, ChannelField field) {
  if (field == ChannelField::Bandwidth && record.size() > kBandwidthByte) {
    return ((record[kBandwidthByte] >> 2) & 3) == kWideBandwidth ? 1 : 0;
  }
  return readChannelField(record, ModelFamily::Uv, field);
}

std::string vfoFrequencyText(std::span<const uint8_t> bytes) {
  // A stored word of 0 or 1, or fewer than 4 bytes, shows an empty frequency instead of a BCD
  // decode.
  if (bytes.size() < 4 || readLe32(bytes) <= 1) return {};
  return bcdFrequencyText(bytes);
}

// Every record of the section with a name, not only those before the first
// free one.
std::vector<FieldChoice> namedRecords(const c_codeplug& slot, ListSectionId section) {
  std::vector<FieldChoice> choices = {{"None", 0}};
  const ListSectionLayout layout = listSectionLayout(slot.sections, section);
  for (int i = 0; i < layout.capacity; ++i) {
    const auto record = listRecord(slot, layout, i);
    // An empty record ends the loop before capacity is reached. An unnamed record is only skipped
    // and does not stop the loop.
    if (record.empty()) break;
    const std::u16string name = decodeTextField(record.subspan(layout.nameOffset), layout.nameUnits, -1);
    // The value is the record's 1-based number, so 0 stays free for None. For example, a named
    // record at index 4 gets value 5 even when record 2 has no name.
    if (!name.empty()) choices.push_back({utf16ToUtf8(name), i + 1});
  }
  return choices;
}

std::vector<FieldChoice> vfoNameListChoices(const c_codeplug& slot, ChannelField field) {
  switch (field) {
    case ChannelField::EmergencySystem: return namedRecords(slot, ListSectionId::EmergencySystems);
    case ChannelField::Contact: return namedRecords(slot, ListSectionId::Contacts);
    case ChannelField::GroupList: return namedRecords(slot, ListSectionId::GroupLists);
    default: return {};
  }
}

constexpr std::array<ChannelField, 4> kWithoutControl = {ChannelField::ScanList, ChannelField::GpsSystem,
                                                         ChannelField::TxGpsInfo, ChannelField::RxGpsInfo};

}  // namespace

std::span<uint8_t> vfoRecord(c_codeplug& slot, int index) {
  if (!slot.holdsCodeplug() || modelFamily(slot.modelCode) != ModelFamily::Uv) return {};
  // A VFO offset of 0 means the section table has no VFO block.
  if (index < 0 || index >= slot.sections.vfoCount || slot.sections.vfo == 0) return {};
  // Each record starts index*64 bytes into the block, so VFO B begins 64 bytes after VFO A.
  return slot.bytes(slot.sections.vfo + static_cast<size_t>(index) * kVfoRecordSize, kVfoRecordSize);
}

int vfoFrequencyStep(std::span<const uint8_t> record) {
  return record.size() > kFrequencyStep ? record[kFrequencyStep] & 0x0F : -1;
}

void setVfoFrequencyStep(std::span<uint8_t> record, int step) {
  if (record.size() <= kFrequencyStep) return;
  // Only the low nibble is replaced: step 9 written to a byte 0xA3 gives 0xA9. A step above 15
  // keeps only its low nibble.
  record[kFrequencyStep] = static_cast<uint8_t>((record[kFrequencyStep] & 0xF0) | (step & 0x0F));
}

std::vector<FieldChoice> frequencyStepChoices() {
  static const char* const kSteps[] = {"2.5kHz ",  "5kHz ",  "6.25kHz ", "8.33kHz ", "10kHz ",
                                       "12.5kHz ", "20kHz ", "25kHz ",   "30kHz ",   "50kHz "};
  std::vector<FieldChoice> choices;
  int value = 0;
  // The values run 0-9 in table order, the same numbers that are stored in the low nibble of byte
  // 32.
  for (const char* step : kSteps) choices.push_back({step, value++});
  return choices;
}

const ChannelFieldRules& vfoFieldRules() {
  static const ChannelFieldRules rules{readVfoField, vfoFrequencyText, vfoNameListChoices};
  return rules;
}

std::span<const ChannelField> fieldsWithoutVfoControl() { return kWithoutControl; }

}  // namespace tamberlin
