/*
 * Reads the names of one list section's records for lists and drop-downs. Callers use 1-based
 * record numbers, which become 0-based indexes for listRecord. Names are decoded from each
 * record's name field and converted to UTF-8.
 */
#include "codeplug/record_choices.h"

#include "codeplug/c_codeplug.h"
#include "codeplug/text_field.h"
#include "support/unicode.h"

namespace tamberlin {

std::string recordNameText(const c_codeplug& slot, ListSectionId section, int number) {
  const ListSectionLayout layout = listSectionLayout(slot.sections, section);
  // A number of 0 or one above capacity gives an empty span, which the next line turns into an
  // empty name.
  const std::span<const uint8_t> record = listRecord(slot, layout, number - 1);
  if (record.empty()) return {};
  // The number goes to the decoder so an unreadable name falls back to no_name-N.
  return utf16ToUtf8(decodeTextField(record.subspan(layout.nameOffset), layout.nameUnits, number));
}

bool recordIsNamed(const c_codeplug& slot, ListSectionId section, int number) {
  const ListSectionLayout layout = listSectionLayout(slot.sections, section);
  const std::span<const uint8_t> record = listRecord(slot, layout, number - 1);
  return !record.empty() && !textFieldIsEmpty(record.subspan(layout.nameOffset));
}

std::vector<ChoiceItem> usedRecordChoices(const c_codeplug& slot, ListSectionId section,
                                          const std::function<bool(std::span<const uint8_t>)>& keep) {
  std::vector<ChoiceItem> choices;
  // Without a codeplug there are no records, so the list is empty.
  if (!slot.holdsCodeplug()) return choices;
  const ListSectionLayout layout = listSectionLayout(slot.sections, section);
  const int used = usedCount(slot, layout);
  for (int i = 0; i < used; ++i) {
    const std::span<const uint8_t> record = listRecord(slot, layout, i);
    // A rejected record is skipped, but its number is not reused: if record 2 is refused, the
    // choices store 1 and 3.
    if (keep && !keep(record)) continue;
    choices.push_back(
        {utf16ToUtf8(decodeTextField(record.subspan(layout.nameOffset), layout.nameUnits, i + 1)), i + 1});
  }
  return choices;
}

}  // namespace tamberlin
