#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/list_section.h"
#include "exchange/codeplug_description.h"

namespace tamberlin {

class c_codeplug;
class MemberList;

// A text without the blanks a form pads its labels and choices with.
std::string_view trimmedLabel(std::string_view label);

// A field name made from parts, kept for the rest of the program's run.
std::string_view internedName(const std::string& name);

// Adds a field named by a control's label (a text that lives as long as the
// program) with the text the control shows.
void addField(RecordDescription& record, std::string_view label, std::string_view value);

// One record for each used record of a list section, keyed by its number and
// its name as the list shows it; `fill` adds the fields of record `index`.
SectionDescription listRecords(c_codeplug& slot, DescribedSection id, std::string title, ListSectionId list,
                               std::string_view kind,
                               const std::function<void(RecordDescription& record, int index)>& fill);

// A reference to record `number` of a section: `12 "GB3XX S1"`, "None" for 0.
std::string referenceText(const c_codeplug& slot, ListSectionId section, int number);
// References in order, comma separated; empty for none.
std::string referenceList(const c_codeplug& slot, ListSectionId section, const std::vector<int>& numbers);
// The members of a member list (nothing when there is none), as references.
std::string memberReferences(const c_codeplug& slot, ListSectionId section, const MemberList* list);

}  // namespace tamberlin
