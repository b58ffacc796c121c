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

// A control's label as a field name: without the blanks the form pads it with.
std::string trimmedLabel(std::string_view label);

// Adds a field named by a control's label with the text the control shows.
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
