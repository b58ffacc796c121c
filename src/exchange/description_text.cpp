/*
 * Builds the text of a codeplug description. listRecords walks the used records of a list section
 * and hands each one to a caller's fill, which adds fields with trimmed labels and values. The
 * reference helpers name other records by number and quoted name. Field names made at run time are
 * kept in one shared set, so views of them stay valid.
 */
#include "exchange/description_text.h"

#include <cstdio>
#include <set>
#include <utility>

#include "codeplug/c_codeplug.h"
#include "codeplug/member_list.h"
#include "codeplug/record_choices.h"

namespace tamberlin {

std::string_view trimmedLabel(std::string_view label) {
  // Only spaces are stripped, so "  Name " gives "Name"; an empty or all-blank text gives an empty
  // view.
  const size_t first = label.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = label.find_last_not_of(' ');
  return label.substr(first, last - first + 1);
}

std::string_view internedName(const std::string& name) {
  static std::set<std::string, std::less<>> names;
  // Set nodes never move, so the returned view stays valid for the rest of the run; a duplicate
  // name returns the copy already held.
  return *names.insert(name).first;
}

void addField(RecordDescription& record, std::string_view label, std::string_view value) {
  // The label stays a view into the caller's text, so that text must outlive the record; the value
  // is copied.
  record.fields.push_back({trimmedLabel(label), std::string(trimmedLabel(value))});
}

std::string quotedText(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

SectionDescription listRecords(c_codeplug& slot, DescribedSection id, std::string title, ListSectionId list,
                               std::string_view kind,
                               const std::function<void(RecordDescription& record, int index)>& fill) {
  SectionDescription section{id, std::move(title), {}};
  const int used = usedCount(slot, listSectionLayout(slot.sections, list));
  section.records.reserve(static_cast<size_t>(used));
  for (int i = 0; i < used; ++i) {
    // Records are numbered from 1, while fill gets the 0-based index, so record 1 is filled with
    // index 0.
    RecordDescription record{std::string(kind), i + 1, recordNameText(slot, list, i + 1), {}};
    fill(record, i);
    section.records.push_back(std::move(record));
  }
  return section;
}

std::string referenceText(const c_codeplug& slot, ListSectionId section, int number) {
  if (number == 0) return "None";
  return std::to_string(number) + " " + quotedText(recordNameText(slot, section, number));
}

std::string referenceList(const c_codeplug& slot, ListSectionId section, const std::vector<int>& numbers) {
  std::string text;
  for (const int number : numbers) {
    if (!text.empty()) text += ", ";
    text += referenceText(slot, section, number);
  }
  return text;
}

std::string memberReferences(const c_codeplug& slot, ListSectionId section, const MemberList* list) {
  return list ? referenceList(slot, section, members(*list)) : std::string();
}

std::string recordKey(const RecordDescription& record) {
  std::string key = record.kind;
  // A negative number or an empty name is left out, so kind Contact, number 3 and name Ann give
  // Contact 3 "Ann".
  if (record.number >= 0) key += " " + std::to_string(record.number);
  if (!record.name.empty()) key += " " + quotedText(record.name);
  return key;
}

}  // namespace tamberlin
