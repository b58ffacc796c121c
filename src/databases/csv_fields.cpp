/*
 * Splits one line of delimited text into trimmed fields. A line without a double quote takes the
 * fast path and yields views into the line itself. A line with one goes through splitQuoted, which
 * copies the unquoted characters into unquoted_ and yields views into that buffer. The fields are
 * therefore valid only until the next split, and splitCsvFields copies them into strings for
 * callers that keep them.
 */
#include "databases/csv_fields.h"

#include <cstring>

namespace tamberlin {

namespace {

// The cast makes bytes from 0x80 up count as text rather than blanks.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

bool endsField(char c) { return c == ',' || c == ';' || c == '|'; }

}  // namespace

std::string_view trimmedField(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

const std::vector<std::string_view>& CsvFieldSplitter::split(std::string_view line, size_t maxFields) {
  fields_.clear();
  line = trimmedField(line);
  if (std::memchr(line.data(), '"', line.size()) != nullptr) {
    splitQuoted(line, maxFields);
    return fields_;
  }
  // Without quotes every field is a piece of the line itself.
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (!endsField(line[i])) continue;
    fields_.push_back(trimmedField(line.substr(start, i - start)));
    // With maxFields 2, "a,b,c,d" stops at the third separator holding three fields, one more than
    // allowed.
    if (fields_.size() > maxFields) return fields_;
    start = i + 1;
  }
  const std::string_view last = trimmedField(line.substr(start));
  // A trailing separator adds no empty last field: "a,b," gives two fields, while "a,,b" keeps its
  // empty middle field.
  if (!last.empty()) fields_.push_back(last);
  return fields_;
}

void CsvFieldSplitter::splitQuoted(std::string_view line, size_t maxFields) {
  // Room for the whole line up front, so the views into it never move.
  unquoted_.clear();
  // unquoted_ never grows past the line's size, because each character is appended at most once,
  // so no reallocation moves the earlier views.
  unquoted_.reserve(line.size());
  const auto fieldFrom = [this](size_t start) {
    return trimmedField(std::string_view(unquoted_).substr(start));
  };
  size_t start = 0;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && endsField(c)) {
      // The view is taken while unquoted_ ends at this field, so it covers just this field even as
      // the buffer grows later.
      fields_.push_back(fieldFrom(start));
      if (fields_.size() > maxFields) return;
      start = unquoted_.size();
    } else {
      unquoted_.push_back(c);
    }
  }
  // `a,"b,c` ends quoted: "a" is dropped and the single field "b,c" is left.
  if (quoted) fields_.clear();
  const std::string_view last = fieldFrom(start);
  if (!last.empty()) fields_.push_back(last);
}

void splitCsvFields(std::string_view line, std::vector<std::string>& fields, size_t maxFields) {
  CsvFieldSplitter splitter;
  const std::vector<std::string_view>& views = splitter.split(line, maxFields);
  fields.assign(views.begin(), views.end());
}

}  // namespace tamberlin
