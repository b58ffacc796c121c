#pragma once

#include <string>
#include <vector>

#include "exchange/codeplug_description.h"

namespace tamberlin {

// The description as stable text: each section under its title, each record
// under its key, one `name: value` line per field. The same codeplug always
// gives the same text, and one changed field changes one line.
std::string dumpText(const std::vector<SectionDescription>& sections);

// A field value made fit for one line: control characters become \xNN.
std::string oneLineText(std::string_view text);

}  // namespace tamberlin
