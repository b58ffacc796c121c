#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "databases/repeater_record_set.h"

namespace tamberlin {

// The rows the repeater list shows: indices into the list it was built from,
// which it keeps alive.
struct RepeaterView {
  SharedRepeaters records = emptyRepeaters();
  std::vector<uint32_t> rows;

  size_t size() const { return rows.size(); }
  RepeaterEntryView row(size_t index) const { return (*records)[rows[index]]; }
};

// The repeaters whose country equals the filter (trimmed, any case; "All"
// takes every country) and that hold the search text (trimmed, any case) in
// their ID, texts, "%0.5f" frequency or offset, or "%d" colour code.
RepeaterView buildRepeaterView(SharedRepeaters records, std::string_view countryFilter,
                               std::string_view searchText);

// "DMR amateur repeater list 12 " or "DMR amateur repeater list  2 of 12 selected ".
std::string repeaterViewTitle(size_t rowCount, size_t selectedCount);

enum class RepeaterColumn {
  Number,
  DmrId,
  Callsign,
  TxMhz,
  OffsetMhz,
  RxMhz,
  ColourCode,
  City,
  State,
  Country,
  Assigned,
  TimeSlot,
  Trustee,
  MapInfo,
  Map,
  IpSiteConnect,
};
inline constexpr int kRepeaterColumnCount = 16;
inline constexpr const char* kRepeaterColumnTitles[kRepeaterColumnCount] = {
    "No.",   "DMR ID",  "Callsign", "Tx MHz",    "Offset MHz", "Rx MHz",   "Colour code", "City",
    "State", "Country", "Assigned", "Time slot", "Trustee",    "Map info", "Map",         "IP site connect"};

// The text of a cell of 0-based `row`.
std::string repeaterCellText(const RepeaterEntryView& record, size_t row, RepeaterColumn column);

}  // namespace tamberlin
