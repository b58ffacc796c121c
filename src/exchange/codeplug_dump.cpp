#include "exchange/codeplug_dump.h"

#include <cstdio>

namespace tamberlin {

std::string oneLineText(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      line += escape;
    } else {
      line += c;
    }
  }
  return line;
}

std::string dumpText(const std::vector<SectionDescription>& sections) {
  std::string text;
  for (const SectionDescription& section : sections) {
    if (!text.empty()) text += '\n';
    text += "[" + section.title + "]\n";
    for (const RecordDescription& record : section.records) {
      text += recordKey(record);
      text += '\n';
      for (const FieldText& field : record.fields) {
        text += "  ";
        text += oneLineText(field.name);
        text += ':';
        if (!field.value.empty()) {
          text += ' ';
          text += oneLineText(field.value);
        }
        text += '\n';
      }
    }
  }
  return text;
}

}  // namespace tamberlin
