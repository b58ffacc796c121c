#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamberlin {

// convert IN MODEL OUT: a new codeplug of MODEL holding what it can of IN,
// written to OUT; what could not be carried is reported on stdout, one line
// per kind. `args` start with the command name; the exit code.
int convertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kConvertUsage;

}  // namespace tamberlin
