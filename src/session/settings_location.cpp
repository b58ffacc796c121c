/*
 * Picks the settings file path and the data folder from the executable's location; whether that
 * folder is writable decides between the two places.
 */
#include "session/settings_location.h"

namespace tamberlin {

SettingsLocation settingsLocation(const std::filesystem::path& executable, bool executableFolderWritable,
                                  const std::filesystem::path& userConfigFolder) {
  std::filesystem::path fileName = executable.filename();
  // replace_extension swaps any existing extension, so "app.exe" becomes "app.ini".
  fileName.replace_extension(".ini");
  const std::filesystem::path folder = executableFolderWritable ? executable.parent_path() : userConfigFolder;
  return {folder / fileName, folder};
}

}  // namespace tamberlin
