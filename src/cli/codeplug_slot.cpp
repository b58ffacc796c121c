/*
 * Loads and saves the command line slot through the shared CCommon load and save routines, with
 * the messages of each going to err.
 */
#include "cli/codeplug_slot.h"

#include "session/ccommon.h"

namespace tamberlin {

bool loadCodeplugFile(CCommon& common, const std::string& path, Prompt& prompt, std::ostream& err) {
  // Only NoSuchFile gets a message here; any result other than Loaded returns false.
  const LoadResult result = common.load(kCliSlot, path, true, prompt);
  if (result == LoadResult::NoSuchFile) err << "No such file: " << path << "\n";
  return result == LoadResult::Loaded;
}

bool saveCodeplugFile(CCommon& common, const std::string& path, std::ostream& err) {
  if (common.save(kCliSlot, path).saved()) return true;
  err << "Could not write to the code plug file\n" << path << "\n";
  return false;
}

}  // namespace tamberlin
