#pragma once

#include <string>

#include "session/build_info.h"

namespace tamberlin {

// The Help menu's list of keys, one "key<TAB>what it does" per line.
std::string keyboardShortcutsText();

// The About box: the program, its version and build date, and the libraries
// it is built on with their licences.
std::string aboutText(const BuildInfo& build);

}  // namespace tamberlin
