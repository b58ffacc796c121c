#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamberlin {

// rpt-import CSV [--debug], rpt-info, rpt-search TEXT [--country C],
// rpt-download [--http]: the repeater list of a data folder, with the same
// --dir and --settings rules as the db-* commands. `args` start with the
// command name; the exit code.
int repeaterImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int repeaterInfoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int repeaterSearchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int repeaterDownloadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kRepeaterUsage;

}  // namespace tamberlin
