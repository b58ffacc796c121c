/*
 * Turns a shared repeater list, a country filter and a search text into the rows the window shows,
 * and formats the title and each cell. buildRepeaterView keeps the list alive in the view and
 * stores only row indices. With a search it takes the matches from the list's search index;
 * otherwise it scans every record. Cells read the record through RepeaterEntryView and format
 * frequencies with megahertzText.
 */
#include "databases/repeater_view.h"

#include <cstdio>

#include "databases/csv_fields.h"
#include "databases/database_view.h"
#include "support/ascii_text.h"

namespace tamberlin {

namespace {

// 16 bytes hold any int32 in "%2d".
std::string decimal(int32_t value, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

RepeaterView buildRepeaterView(SharedRepeaters records, std::string_view countryFilter,
                               std::string_view searchText) {
  const std::string filter = asciiLowerCased(trimmedField(countryFilter));
  const std::string search = asciiLowerCased(trimmedField(searchText));
  // The comparison comes after lower-casing, so "All", "ALL" and "all" all mean every country.
  const bool anyCountry = filter == "all";

  RepeaterView view;
  // A null list becomes the shared empty set, so row() can always dereference records.
  view.records = records ? std::move(records) : emptyRepeaters();
  const RepeaterRecordSet& set = *view.records;
  const auto passesFilter = [&](size_t i) {
    // The whole lower-cased country must match, not a part of it.
    return anyCountry || asciiLowerCased(set[i].country()) == filter;
  };
  if (!search.empty()) {
    forEachIndexedMatch(set.searchIndex(), search, [&](size_t i) {
      if (passesFilter(i)) view.rows.push_back(static_cast<uint32_t>(i));
    });
    return view;
  }
  // Reserves the whole list only without a country filter, where every record becomes a row.
  view.rows.reserve(anyCountry ? set.size() : 0);
  for (size_t i = 0; i < set.size(); ++i) {
    if (passesFilter(i)) view.rows.push_back(static_cast<uint32_t>(i));
  }
  return view;
}

std::string repeaterViewTitle(size_t rowCount, size_t selectedCount) {
  std::string title = "DMR amateur repeater list ";
  if (selectedCount > 0) {
    // The base text ends in a blank, so this form has two: 12 rows with 2 selected give "... list
    // 2 of 12 selected ".
    return title + " " + std::to_string(selectedCount) + " of " + std::to_string(rowCount) + " selected ";
  }
  return title + std::to_string(rowCount) + " ";
}

std::string repeaterCellText(const RepeaterEntryView& r, size_t row, RepeaterColumn column) {
  // A TX frequency of 0 Hz leaves both the TX and RX cells blank.
  const bool onAir = r.txHz() >= 1;
  switch (column) {
    // Rows are numbered from 1, with a leading blank.
    case RepeaterColumn::Number: return " " + std::to_string(row + 1);
    case RepeaterColumn::DmrId: return std::to_string(r.repeaterId());
    case RepeaterColumn::Callsign: return std::string(r.callSign());
    case RepeaterColumn::TxMhz: return onAir ? megahertzText(r.txHz(), 5, 10) : std::string();
    case RepeaterColumn::OffsetMhz: return r.offsetHz() != 0 ? megahertzText(r.offsetHz(), 3, 7, true) : "";
    case RepeaterColumn::RxMhz:
      // Summed in 64 bits: 439412500 + -7600000 = 431812500 Hz, shown as " 431.81250".
      return onAir ? megahertzText(int64_t{r.txHz()} + r.offsetHz(), 5, 10) : std::string();
    case RepeaterColumn::ColourCode: return decimal(r.colourCode(), "%2d");
    case RepeaterColumn::City: return std::string(r.city());
    case RepeaterColumn::State: return std::string(r.state());
    case RepeaterColumn::Country: return std::string(r.country());
    case RepeaterColumn::Assigned: return std::string(r.assigned());
    case RepeaterColumn::TimeSlot: return std::string(r.timeSlot());
    case RepeaterColumn::Trustee: return std::string(r.trustee());
    case RepeaterColumn::MapInfo: return std::string(r.mapInfo());
    case RepeaterColumn::Map: return decimal(r.mapNumber(), "%2d");
    case RepeaterColumn::IpSiteConnect: return std::string(r.ipSiteConnect());
  }
  // Reached only for a value outside the enumerators.
  return {};
}

}  // namespace tamberlin
