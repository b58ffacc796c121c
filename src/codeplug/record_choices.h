#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "codeplug/list_section.h"
#include "codeplug/settings_fields.h"

namespace tamberlin {

class c_codeplug;

// The name of record `number` (1-based) as its list shows it (no_name-N when
// unreadable); empty for 0 or a number above the section's capacity.
std::string recordNameText(const c_codeplug& slot, ListSectionId section, int number);
// Whether record `number` (1-based) exists and its name is not empty.
bool recordIsNamed(const c_codeplug& slot, ListSectionId section, int number);

// The used records of a section that `keep` accepts (all when it is empty),
// by name as the list shows them, each storing its number.
std::vector<ChoiceItem> usedRecordChoices(const c_codeplug& slot, ListSectionId section,
                                          const std::function<bool(std::span<const uint8_t>)>& keep = {});

}  // namespace tamberlin
