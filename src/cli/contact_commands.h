#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamberlin {

// contacts-export CODEPLUG OUT.txt|OUT.csv and contacts-import CODEPLUG
// IN.txt|IN.csv [-o OUT]: the contact files of the Import and Export
// buttons. An import writes the codeplug (to OUT, else over CODEPLUG) only
// when it stored something. `args` start with the command name.
int contactsExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int contactsImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kContactUsage;

}  // namespace tamberlin
