#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamberlin {

// channels-export CODEPLUG OUT.csv: the channels of a codeplug file as CSV.
// channels-import CODEPLUG IN.csv [-o OUT]: stores the file's channels and
// saves the codeplug to OUT (or over CODEPLUG) when at least one was stored.
// `args` start with the command name; the exit code.
int channelsExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int channelsImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kChannelUsage;

}  // namespace tamberlin
