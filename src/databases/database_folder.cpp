/*
 * Reads the user database and last-heard files into a Files value, then adopt() moves both into
 * the folder's lists; load() does both at once.
 */
#include "databases/database_folder.h"

namespace tamberlin {

DatabaseFolder::Files DatabaseFolder::read(DatabaseProgress& progress) const {
  Files files;
  const std::filesystem::path path = database_.filePath();
  progress.status("Loading database " + path.string());
  files.database = database_.read(path, progress);
  // Clears the status once the database read ends.
  progress.status("");
  files.lastHeard = lastHeard_.read(progress);
  return files;
}

void DatabaseFolder::adopt(Files files) {
  database_.adopt(std::move(files.database));
  lastHeard_.adopt(std::move(files.lastHeard));
}

void DatabaseFolder::load(DatabaseProgress& progress) { adopt(read(progress)); }

}  // namespace tamberlin
