/*
 * Builds the cells that member and candidate pickers show for channels: the 1-based numbers of the
 * used channel records, and for one number its number, decoded name and mode text, all read from
 * the slot's channel list section.
 */
#include "editors/channels/channel_member_cells.h"

#include "codeplug/c_codeplug.h"
#include "codeplug/list_section.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_record.h"
#include "support/unicode.h"

namespace tamberlin {

std::vector<int> usedChannelNumbers(const c_codeplug& slot) {
  std::vector<int> numbers;
  // A slot without a codeplug yields no numbers; otherwise they run 1..used, so 3 used records
  // give {1, 2, 3}.
  if (!slot.holdsCodeplug()) return numbers;
  const int used = usedCount(slot, listSectionLayout(slot.sections, ListSectionId::Channels));
  numbers.reserve(static_cast<size_t>(used));
  for (int i = 0; i < used; ++i) numbers.push_back(i + 1);
  return numbers;
}

std::u16string channelModeText(int mode, std::string_view unknownPrefix) {
  switch (mode) {
    case 0: return u"Auto";
    case ChannelRecord::kAnalogue: return u"Analogue";
    case ChannelRecord::kDigital: return u"Digital";
    // The mode reaches here as two bits, so 3 is the one value that falls through; with prefix
    // "Mode " it shows as "Mode 3".
    default: return utf8ToUtf16(std::string(unknownPrefix) + std::to_string(mode));
  }
}

std::vector<std::u16string> channelMemberCells(const c_codeplug& slot, int number,
                                               std::string_view unknownPrefix) {
  const auto record = listRecord(slot, listSectionLayout(slot.sections, ListSectionId::Channels), number - 1);
  // `number - 1` turns the 1-based number into a record index; a record shorter than
  // kChannelRecordSize yields no cells at all.
  if (record.size() < kChannelRecordSize) return {};
  // The mode is the low two bits of byte 0.
  const int mode = record[ChannelRecord::kMode] & 0x03;
  return {utf8ToUtf16(std::to_string(number)),
          decodeTextField(record.subspan(ChannelRecord::kName), kNameUnits, number),
          channelModeText(mode, unknownPrefix)};
}

}  // namespace tamberlin
