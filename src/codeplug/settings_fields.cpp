/*
 * Reads and writes settings held in some bits of one byte. The shift comes from the mask's lowest
 * set bit, and each write keeps the byte's other bits. Switches and drop-downs map stored values
 * to on/off or to an item. Further helpers build drop-down item lists.
 */
#include "codeplug/settings_fields.h"

#include <bit>

namespace tamberlin {

namespace {
// Mask 0xC0 gives shift 6; a zero mask gives shift 0.
int shiftOf(uint8_t mask) { return mask == 0 ? 0 : std::countr_zero(mask); }
}  // namespace

std::optional<int> readBits(std::span<const uint8_t> buffer, BitsField field) {
  if (field.offset >= buffer.size()) return std::nullopt;
  // Byte 0xB5 with mask 0xC0: 0xB5 & 0xC0 = 0x80, shifted down by 6 gives 2.
  return (buffer[field.offset] & field.mask) >> shiftOf(field.mask);
}

void writeBits(std::span<uint8_t> buffer, BitsField field, int value) {
  if (field.offset >= buffer.size()) return;
  // The mask cuts values too wide for the field: 5 into mask 0xC0 becomes 0x140 & 0xC0 = 0x40, so
  // 1 is stored.
  const auto placed =
      static_cast<uint8_t>((static_cast<unsigned>(value) << shiftOf(field.mask)) & field.mask);
  // The field's old bits are cleared before the new ones are ORed in, leaving the other settings
  // in the byte unchanged.
  buffer[field.offset] = static_cast<uint8_t>((buffer[field.offset] & ~field.mask) | placed);
}

bool switchIsOn(std::span<const uint8_t> buffer, const SwitchField& field) {
  const std::optional<int> value = readBits(buffer, field.bits);
  // A byte outside the buffer reads as off.
  return value && *value != field.offValue;
}

void writeSwitch(std::span<uint8_t> buffer, const SwitchField& field, bool on) {
  writeBits(buffer, field.bits, on ? field.onValue : field.offValue);
}

std::optional<size_t> shownChoice(std::span<const uint8_t> buffer, const ChoiceField& field) {
  const std::optional<int> value = readBits(buffer, field.bits);
  if (!value) return std::nullopt;
  // The first item with the stored value wins; an unlisted stored value shows no item.
  for (size_t i = 0; i < field.items.size(); ++i) {
    if (field.items[i].value == *value) return i;
  }
  return std::nullopt;
}

void writeChoice(std::span<uint8_t> buffer, const ChoiceField& field, size_t index) {
  if (index >= field.items.size()) return;
  writeBits(buffer, field.bits, field.items[index].value);
}

std::vector<ChoiceItem> scaledChoices(int firstValue, int lastValue, int valueStep, int scale,
                                      std::string_view unit) {
  std::vector<ChoiceItem> items;
  // The loop ends only with a positive valueStep. For example, (2, 6, 2, 10, " ms") gives "20
  // ms"=2, "40 ms"=4, "60 ms"=6.
  for (int value = firstValue; value <= lastValue; value += valueStep) {
    items.push_back({std::to_string(value * scale) + std::string(unit), value});
  }
  return items;
}

std::vector<ChoiceItem> indexedChoices(std::span<const char* const> texts) {
  std::vector<ChoiceItem> items;
  for (size_t i = 0; i < texts.size(); ++i) items.push_back({texts[i], static_cast<int>(i)});
  return items;
}

std::vector<ChoiceItem> choicesAfter(ChoiceItem first, std::vector<ChoiceItem> rest) {
  // `rest` is taken by value, so the caller's list is unchanged.
  rest.insert(rest.begin(), std::move(first));
  return rest;
}

}  // namespace tamberlin
