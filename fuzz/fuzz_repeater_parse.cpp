// The repeater list parser over hostile text, with and without its log. The
// records that come out must be whole, hold only printable ASCII with
// zero-filled tails and values in their ranges; sorted they must be unique
// and ascending; and a search over them must only find records that pass.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "databases/repeater_database.h"
#include "databases/repeater_parse.h"
#include "databases/repeater_view.h"
#include "databases/t_repeater_database_file_entry.h"
#include "fuzz_invariant.h"

namespace {

using namespace tamberlin;
using Entry = RepeaterEntryView;

using fuzz::check;

using fuzz::checkText;

void checkRecord(std::span<const uint8_t> record) {
  constexpr std::pair<size_t, size_t> kTexts[] = {
      {Entry::kCallSignAt, Entry::kShortTextSize}, {Entry::kCityAt, Entry::kTextSize},
      {Entry::kStateAt, Entry::kTextSize},         {Entry::kCountryAt, Entry::kTextSize},
      {Entry::kAssignedAt, Entry::kTextSize},      {Entry::kTimeSlotAt, Entry::kShortTextSize},
      {Entry::kTrusteeAt, Entry::kTextSize},       {Entry::kMapInfoAt, Entry::kMapInfoSize},
      {Entry::kIpSiteConnectAt, Entry::kTextSize},
  };
  for (const auto& [at, size] : kTexts) checkText(record, at, size);
  const Entry entry(record);
  check(entry.repeaterId() >= 1 && entry.repeaterId() <= 16777215, "repeater ID");
  check(!entry.callSign().empty(), "call sign");
  check(entry.txHz() >= 0, "frequency");
  check(entry.colourCode() >= 0 && entry.colourCode() <= 15, "colour code");
  // Just under 100 MHz may round to 100 MHz itself.
  check(entry.offsetHz() >= -100000000 && entry.offsetHz() <= 100000000, "offset");
  check(entry.mapNumber() >= 0, "map number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool withLog = (data[0] & 1) != 0;
  const std::span<const uint8_t> text(data + 1, size - 1);
  std::string log;
  ParsedRepeaterLines parsed = parseRepeaterLines(text, withLog ? &log : nullptr, silentProgress());
  check(parsed.records.size() % Entry::kSize == 0, "whole records");
  const size_t count = parsed.records.size() / Entry::kSize;
  for (size_t i = 0; i < count; ++i) {
    checkRecord(std::span<const uint8_t>(parsed.records).subspan(i * Entry::kSize, Entry::kSize));
  }
  if (!withLog) check(log.empty(), "no log unless asked");

  sortUniqueRepeatersInPlace(parsed.records, silentProgress());
  const SharedRepeaters records = makeRepeaters(std::move(parsed.records));
  for (size_t i = 1; i < records->size(); ++i) {
    check((*records)[i - 1].repeaterId() < (*records)[i].repeaterId(), "unique ascending IDs");
  }
  // The search text is a piece of the input; every row it finds holds it.
  const std::string search(reinterpret_cast<const char*>(data + 1), std::min<size_t>(size - 1, 4));
  const RepeaterView view = buildRepeaterView(records, "All", search);
  for (size_t row = 0; row < view.size(); ++row) {
    check(view.rows[row] < records->size(), "row inside the list");
    if (row > 0) check(view.rows[row - 1] < view.rows[row], "rows in list order");
    for (int column = 0; column < kRepeaterColumnCount; ++column) {
      repeaterCellText(view.row(row), row, static_cast<RepeaterColumn>(column));
    }
  }
  return 0;
}
