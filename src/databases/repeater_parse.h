#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "databases/database_progress.h"

namespace tamberlin {

// The repeater list's lines turned into records (2484 bytes each, in line
// order). Lines that cannot be used are skipped; with `log` every line read
// leaves one line there, saying what was taken or why the line was not.
struct ParsedRepeaterLines {
  std::vector<uint8_t> records;
  int lineCount = 0;  // the lines counted before the walk
};
ParsedRepeaterLines parseRepeaterLines(std::span<const uint8_t> bytes, std::string* log,
                                       DatabaseProgress& progress);

// A number as the list writes it: '.' as the decimal point whatever the
// locale, the whole field and nothing else; nullopt-like false otherwise.
bool readDecimal(std::string_view text, double& value);
bool readInteger(std::string_view text, int64_t& value);

}  // namespace tamberlin
