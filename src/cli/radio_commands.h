#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tamberlin {

// The radio from the command line, over the operations the programming
// window runs: radio-list, radio-read, radio-write, radio-firmware,
// radio-flash-dump, radio-flash-erase and radio-write-userdb, each with
// --simulated DIR for the simulated radio kept in DIR. The radio's log lines
// go to `out` as they come, progress and messages to `err`. `args` start
// with the command name; the exit code.
int radioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
bool isRadioCommand(const std::string& name);

// Offline helpers over the same core: firmware-check FILE.bin and
// userdb-image --flash-size N [--dir DIR] OUT.bin.
int firmwareCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int userDatabaseImageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kRadioUsage;

}  // namespace tamberlin
