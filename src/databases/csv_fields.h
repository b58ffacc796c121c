#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The field splitter shared by every CSV the program reads (user database,
// last heard, repeaters, contacts).
namespace tamberlin {

// Without leading and trailing characters of code 0x20 and below.
std::string_view trimmedField(std::string_view text);

inline constexpr size_t kNoFieldLimit = std::numeric_limits<size_t>::max();

// A double quote toggles quoting and is dropped; outside quotes ',' ';' and
// '|' end a field, which is kept trimmed even when empty. A quote still open at
// the end drops the fields gathered so far; the rest of the line, trimmed,
// becomes the last field unless it is empty.
//
// Splitting stops once a line has more than `maxFields` fields: the result
// then holds maxFields + 1 of them, so a caller's count check still refuses
// the line, without one string per comma of a line of millions of commas. (A
// line whose quote stays open would have given at most one field, which no
// reader that wants two or more accepts either.)
class CsvFieldSplitter {
 public:
  // The fields stay valid until the next split or the line's text goes.
  const std::vector<std::string_view>& split(std::string_view line, size_t maxFields = kNoFieldLimit);
  const std::vector<std::string_view>& fields() const { return fields_; }

 private:
  void splitQuoted(std::string_view line, size_t maxFields);

  std::vector<std::string_view> fields_;
  // The text of the fields of a quoted line, which are not pieces of the line.
  std::string unquoted_;
};

// The same into strings. `fields` is reused between lines.
void splitCsvFields(std::string_view line, std::vector<std::string>& fields,
                    size_t maxFields = kNoFieldLimit);

}  // namespace tamberlin
