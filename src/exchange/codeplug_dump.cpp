/*
 * Renders descriptions as plain text, one line per field, and escapes control characters so that
 * no value can break a line. dumpText first sums an estimate of the output size to reserve memory
 * once, then writes the sections in the order given.
 */
#include "exchange/codeplug_dump.h"

#include <algorithm>
#include <cstdio>

namespace tamberlin {

namespace {

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes below 0x20 and DEL count as control. Bytes of 0x80 and up, as in UTF-8 sequences, pass
  // through unchanged.
  return byte < 0x20 || byte == 0x7F;
}

// Appends the text with control characters as \xNN; most texts have none.
void appendLine(std::string& out, std::string_view text) {
  if (std::none_of(text.begin(), text.end(), isControl)) {
    out += text;
    return;
  }
  for (const char c : text) {
    if (isControl(c)) {
      char escape[8];
      // A byte 0x0A becomes the four characters \x0A; the 8-byte buffer holds those four plus the
      // terminator.
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
      out += escape;
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string oneLineText(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  appendLine(line, text);
  return line;
}

std::string dumpText(const std::vector<SectionDescription>& sections) {
  size_t size = 0;
  for (const SectionDescription& section : sections) {
    for (const RecordDescription& record : section.records) {
      // The 16 and 5 are per-record and per-field allowances for the key's punctuation and number,
      // and for indent, colon, space and newline. The estimate need not be exact, since reserve
      // only avoids reallocation.
      size += record.kind.size() + record.name.size() + 16;
      for (const FieldText& field : record.fields) size += field.name.size() + field.value.size() + 5;
    }
  }
  std::string text;
  text.reserve(size + 1024);
  for (const SectionDescription& section : sections) {
    // A blank line separates sections, with none before the first.
    if (!text.empty()) text += '\n';
    text += '[';
    text += section.title;
    text += "]\n";
    for (const RecordDescription& record : section.records) {
      text += recordKey(record);
      text += '\n';
      for (const FieldText& field : record.fields) {
        text += "  ";
        appendLine(text, field.name);
        text += ':';
        // An empty value gives "name:" with no trailing space.
        if (!field.value.empty()) {
          text += ' ';
          appendLine(text, field.value);
        }
        text += '\n';
      }
    }
  }
  return text;
}

}  // namespace tamberlin
