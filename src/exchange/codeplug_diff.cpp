/*
 * Compares two codeplug descriptions and reports the records added, removed or changed, with
 * field-level changes, then renders them as text. diffDescriptions pairs sections by
 * DescribedSection in a std::map, so they come out in enum order even when one side lacks a
 * section. diffSection matches records by kind and number. fieldChanges compares fields by name
 * and runs only when the cheaper sameFields test fails. Removed and changed records come in the
 * first description's order, followed by added records in the second's.
 */
#include "exchange/codeplug_diff.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "exchange/codeplug_dump.h"

namespace tamberlin {

namespace {

// Changes come in the after record's field order, followed by fields only before had. Example:
// before {A:1, B:2}, after {A:1, C:3} gives C: "" -> 3, then B: 2 -> "".
std::vector<FieldChange> fieldChanges(const RecordDescription& before, const RecordDescription& after) {
  std::vector<FieldChange> changes;
  if (before.name != after.name) changes.push_back({"Name", before.name, after.name});
  // Fields are matched by name; a field only one side has (another family's
  // field) is compared with an empty value.
  std::map<std::string_view, const std::string*> old;
  // Keys view before's names and values point into before, so the map must not outlive it. With
  // duplicate names, only the first before value is kept.
  for (const FieldText& field : before.fields) old.emplace(field.name, &field.value);
  for (const FieldText& field : after.fields) {
    const auto found = old.find(field.name);
    // The old value is copied before erase invalidates found.
    const std::string oldValue = found == old.end() ? std::string() : *found->second;
    if (found != old.end()) old.erase(found);
    if (oldValue != field.value) changes.push_back({std::string(field.name), oldValue, field.value});
  }
  for (const FieldText& field : before.fields) {
    // A field only before had is reported as removed only when it held a value. An empty one
    // equals the empty value its absence implies.
    if (old.count(field.name) && !field.value.empty()) {
      changes.push_back({std::string(field.name), field.value, {}});
    }
  }
  return changes;
}

// Whether both records hold the same fields in the same order: the usual case,
// compared without building a map.
bool sameFields(const RecordDescription& before, const RecordDescription& after) {
  return before.name == after.name && before.fields == after.fields;
}

void diffSection(const SectionDescription* before, const SectionDescription* after,
                 std::vector<RecordChange>& changes) {
  // diffDescriptions only passes a pair with at least one side set. The section id and title come
  // from after whenever it exists.
  const SectionDescription& shown = after ? *after : *before;
  auto change = [&shown](RecordChangeKind kind, const RecordDescription& record) {
    return RecordChange{shown.section, shown.title, kind, record.kind, record.number, recordKey(record), {}};
  };
  std::unordered_map<std::string, const RecordDescription*> later;
  auto id = [](const RecordDescription& record) {
    // The newline keeps kind and number apart, so "Key1" number 2 and "Key" number 12 give
    // different ids.
    return record.kind + '\n' + std::to_string(record.number);
  };
  if (after) {
    later.reserve(after->records.size());
    for (const RecordDescription& record : after->records) later.emplace(id(record), &record);
  }
  if (before) {
    for (const RecordDescription& record : before->records) {
      const auto found = later.find(id(record));
      if (found == later.end()) {
        changes.push_back(change(RecordChangeKind::Removed, record));
        continue;
      }
      // Records with equal names and fields are skipped without building a map. If fieldChanges
      // still finds nothing, for example when only the field order differs, no Changed entry is
      // pushed.
      if (!sameFields(record, *found->second)) {
        // The key is taken from the after record, so a renamed record shows its new name.
        RecordChange changed = change(RecordChangeKind::Changed, *found->second);
        changed.fields = fieldChanges(record, *found->second);
        if (!changed.fields.empty()) changes.push_back(std::move(changed));
      }
      // Erasing matched entries leaves in later only the records before lacks; the last loop
      // reports those as Added.
      later.erase(found);
    }
  }
  if (after) {
    for (const RecordDescription& record : after->records) {
      if (later.count(id(record))) changes.push_back(change(RecordChangeKind::Added, record));
    }
  }
}

}  // namespace

std::vector<RecordChange> diffDescriptions(const std::vector<SectionDescription>& before,
                                           const std::vector<SectionDescription>& after) {
  std::vector<RecordChange> changes;
  // Sections in tab order, whichever side has them.
  std::map<DescribedSection, std::pair<const SectionDescription*, const SectionDescription*>> sections;
  for (const SectionDescription& section : before) sections[section.section].first = &section;
  for (const SectionDescription& section : after) sections[section.section].second = &section;
  for (const auto& [id, pair] : sections) diffSection(pair.first, pair.second, changes);
  return changes;
}

// A section header is written whenever the title differs from the previous change's. Changes must
// therefore stay grouped by section, as diffDescriptions leaves them, or a title would be written
// again.
std::string diffText(const std::vector<RecordChange>& changes) {
  std::string text;
  const std::string* title = nullptr;
  for (const RecordChange& change : changes) {
    if (!title || *title != change.sectionTitle) {
      text += "[" + change.sectionTitle + "]\n";
      title = &change.sectionTitle;
    }
    const char mark = change.kind == RecordChangeKind::Added     ? '+'
                      : change.kind == RecordChangeKind::Removed ? '-'
                                                                 : '~';
    text += mark;
    text += ' ';
    text += change.key;
    text += '\n';
    for (const FieldChange& field : change.fields) {
      // Name and both values go through oneLineText, so a value holding a newline cannot split the
      // line.
      text += "    " + oneLineText(field.name) + ": " + oneLineText(field.oldValue) + " -> " +
              oneLineText(field.newValue) + "\n";
    }
  }
  return text;
}

}  // namespace tamberlin
