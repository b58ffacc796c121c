#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/radio_models.h"

// One channel per line of a channel CSV file: every field of the record as a
// raw number in double quotes, under a fixed header line of 52 column names.
namespace tamberlin {

inline constexpr int kChannelCsvColumns = 52;

// The header line, without its line feed.
const std::string& channelCsvHeader();

// The name column as exported: the name in the Windows code page, without
// double quotes and vertical bars, trimmed and padded with spaces to 16.
std::string channelCsvName(std::u16string_view name);

// Appends the line of one channel record (with its line feed); `name` is
// what channelCsvName gave.
void appendChannelCsvLine(std::string& out, std::span<const uint8_t> record, std::string_view name);

// Splits a trimmed line into trimmed fields: a double quote toggles quoting and
// is dropped; outside quotes a comma, semicolon or vertical bar ends a field.
// When a quote is left open every field before it is dropped. `fields` is
// reused to spare allocations on long files.
void splitChannelCsvLine(std::string_view line, std::vector<std::string>& fields);

// Whether the fields are the 52 column names in any case. Comparing fields
// rather than the raw text also takes a header a spreadsheet program saved
// without the quotes or with semicolons.
bool isChannelCsvHeader(const std::vector<std::string>& fields);

// What a data line is checked against: the codeplug's family, band indexes
// and how many scan lists, contacts, receive group lists and emergency
// systems it uses.
struct ChannelCsvLimits {
  ModelFamily family = ModelFamily::Uv;
  uint8_t bandAIndex = 0;
  uint8_t bandBIndex = 0;
  int scanLists = 0;
  int contacts = 0;
  int groupLists = 0;
  int emergencySystems = 0;
};

// Applies a data line's fields to `record`, which holds the new-channel record
// with an empty name. False when the line is refused (a field after the name
// is not an integer, the name is empty or a column rejects its value); the
// record is then partly written and must not be stored.
bool readChannelCsvLine(const std::vector<std::string>& fields, const ChannelCsvLimits& limits,
                        std::span<uint8_t> record);

}  // namespace tamberlin
