#pragma once

#include <string>
#include <vector>

#include "exchange/codeplug_description.h"

namespace tamberlin {

enum class RecordChangeKind { Added, Removed, Changed };

struct FieldChange {
  std::string name;
  std::string oldValue;
  std::string newValue;
};

// One record that differs between two codeplugs. Records are matched by kind
// and number, so a renamed record is a changed one with a "Name" field.
struct RecordChange {
  DescribedSection section;
  std::string sectionTitle;
  RecordChangeKind kind;
  std::string recordKind;
  int number = -1;
  std::string key;                  // the record's key in the second codeplug, or the first when removed
  std::vector<FieldChange> fields;  // of a changed record
};

// What changed from `before` to `after`, section by section in tab order and
// record by record; codeplugs of different models are compared alike.
std::vector<RecordChange> diffDescriptions(const std::vector<SectionDescription>& before,
                                           const std::vector<SectionDescription>& after);

// The changes as text: the section title, then "+ key" for an added record,
// "- key" for a removed one, and "~ key" with a "name: old -> new" line for
// each changed field. Empty when there are none.
std::string diffText(const std::vector<RecordChange>& changes);

}  // namespace tamberlin
