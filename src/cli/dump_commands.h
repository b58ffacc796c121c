#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamberlin {

// dump CODEPLUG: the whole codeplug as stable text on stdout.
// diff A B: the records that differ between two codeplugs; exit 0 when there
// are none, 1 when there are, 3 when a file could not be loaded.
// `args` start with the command name; the exit code.
int dumpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int diffCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Exit codes of diff besides the usage error 2.
inline constexpr int kDiffEqual = 0;
inline constexpr int kDiffDifferent = 1;
inline constexpr int kDiffLoadFailed = 3;

extern const char* const kDumpUsage;

}  // namespace tamberlin
