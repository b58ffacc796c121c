/*
 * Presents the 16 GPS systems as table rows for the cell list. value() decodes each stored field
 * into a choice value, with 0 meaning current channel, off or none. text() renders that value,
 * choices() lists what may be picked, and writeChoice() stores a pick back. References to records
 * that are missing or unnamed read as 0. Intervals above 240 read as off. A 0 pick is written as 0
 * in the first system but as all ones in the others.
 */
#include "editors/gps/gps_table.h"

#include "codeplug/c_codeplug.h"
#include "codeplug/record_choices.h"
#include "editors/channels/channel_record.h"
#include "editors/gps/gps_model.h"

namespace tamberlin {

namespace {

// 240 units of 30 s make 7200 s.
constexpr int kLongestInterval = 240;  // 7200 s in units of 30 s

// The number of a named record, or 0 when the entry names none (0, all ones,
// a number beyond the list's capacity, a record without a name).
int namedRecord(const c_codeplug& slot, ListSectionId section, int number) {
  return recordIsNamed(slot, section, number) ? number : 0;
}

// Values above 240, including an erased 0xFF, read as 0 ("Off").
int shownInterval(int stored) { return stored <= kLongestInterval ? stored : 0; }

}  // namespace

std::vector<std::string_view> GpsSystemTable::headers() const {
  return {"GPS", "Revert Channel", "Default GPS Report Interval", "Destination Contact"};
}

// No slot shows no rows.
int GpsSystemTable::rowCount() const { return slot() ? kGpsSystemCount : 0; }

std::string GpsSystemTable::text(int row, int column) const {
  const std::optional<int> shown = value(row, column);
  // The number column is 1-based; other columns of an unreadable system show nothing.
  if (static_cast<GpsColumn>(column) == GpsColumn::Number) return slot() ? std::to_string(row + 1) : "";
  if (!shown) return {};
  switch (static_cast<GpsColumn>(column)) {
    case GpsColumn::RevertChannel:
      return *shown == 0 ? "Current Channel" : recordNameText(*slot(), ListSectionId::Channels, *shown);
    // 4 is shown as "120 secs".
    case GpsColumn::ReportInterval: return *shown == 0 ? "Off" : std::to_string(*shown * 30) + " secs";
    case GpsColumn::DestinationContact:
      return *shown == 0 ? "None" : recordNameText(*slot(), ListSectionId::Contacts, *shown);
    default: return {};
  }
}

CellEditing GpsSystemTable::editing(int column) const {
  return static_cast<GpsColumn>(column) == GpsColumn::Number ? CellEditing::None : CellEditing::Choice;
}

// The revert list offers only used digital channels. Every list starts with its 0 item, so a value
// read as 0 always has a match.
std::vector<ChoiceItem> GpsSystemTable::choices(int, int column) const {
  c_codeplug* s = slot();
  if (!s) return {};
  switch (static_cast<GpsColumn>(column)) {
    case GpsColumn::RevertChannel:
      return choicesAfter({"Current Channel", 0},
                          usedRecordChoices(*s, ListSectionId::Channels, [](auto record) {
                            return channelMode(record) == ChannelRecord::kDigital;
                          }));
    case GpsColumn::ReportInterval:
      return choicesAfter({"Off", 0}, scaledChoices(1, kLongestInterval, 1, 30, " secs"));
    case GpsColumn::DestinationContact:
      return choicesAfter({"None", 0}, usedRecordChoices(*s, ListSectionId::Contacts));
    default: return {};
  }
}

std::optional<int> GpsSystemTable::value(int row, int column) const {
  c_codeplug* s = slot();
  const std::span<const uint8_t> system = s ? gpsSystem(*s, row) : std::span<uint8_t>{};
  if (system.empty()) return std::nullopt;
  switch (static_cast<GpsColumn>(column)) {
    case GpsColumn::RevertChannel: return namedRecord(*s, ListSectionId::Channels, gpsRevertChannel(system));
    case GpsColumn::ReportInterval: return shownInterval(gpsReportInterval(system));
    case GpsColumn::DestinationContact:
      return namedRecord(*s, ListSectionId::Contacts, gpsDestinationContact(system));
    default: return std::nullopt;
  }
}

void GpsSystemTable::writeChoice(int row, int column, int value) {
  const std::span<uint8_t> system = gpsSystem(*slot(), row);
  if (system.empty()) return;
  // The radio reads "none" as 0 in the first system and as all ones in the others.
  const bool first = row == 0;
  switch (static_cast<GpsColumn>(column)) {
    case GpsColumn::RevertChannel:
      // Row 0 stores "Current Channel" as 0x0000 and row 3 stores it as 0xFFFF; nonzero values are
      // written as given.
      setGpsRevertChannel(system, value != 0 ? static_cast<uint16_t>(value) : first ? 0 : 0xFFFF);
      break;
    case GpsColumn::ReportInterval:
      setGpsReportInterval(system, value != 0 ? static_cast<uint8_t>(value) : first ? 0 : 0xFF);
      break;
    case GpsColumn::DestinationContact:
      setGpsDestinationContact(system, value != 0 ? static_cast<uint16_t>(value) : first ? 0 : 0xFFFF);
      break;
    default: break;
  }
}

}  // namespace tamberlin
