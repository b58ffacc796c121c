#pragma once

#include <ostream>
#include <string>

namespace tamberlin {

class CCommon;
class Prompt;

// The one slot every command line command works in.
inline constexpr int kCliSlot = 0;

// Loads as the program's Open does, its messages through `prompt`; a missing
// file is named on `err`.
bool loadCodeplugFile(CCommon& common, const std::string& path, Prompt& prompt, std::ostream& err);

// Saves the slot; false, with the program's message on `err`, when the file
// could not be written.
bool saveCodeplugFile(CCommon& common, const std::string& path, std::ostream& err);

}  // namespace tamberlin
