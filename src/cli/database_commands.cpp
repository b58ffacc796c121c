/*
 * Runs the db-import, db-info, db-search and db-download commands against the user database and
 * last-heard list of a data folder. Each command parses its words with the shared parseArgs and
 * answers a bad line with usage and exit code 2. Import and download go through FolderLists, which
 * supplies the lists and the parse options, and they report a failed parse through LastStatus and
 * parseFailure with exit code 1. Info and search open a UserDatabase of their own.
 */
#include "cli/database_commands.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/database_args.h"
#include "cli/program_location.h"
#include "cli/stream_prompt.h"
#include "databases/country_list.h"
#include "databases/database_folder.h"
#include "databases/database_parse.h"
#include "databases/database_view.h"
#include "databases/download_sources.h"
#include "databases/downloader.h"
#include "databases/http_module.h"
#include "databases/last_heard.h"
#include "databases/server_settings.h"
#include "databases/user_database.h"
#include "session/ccommon.h"
#include "support/clock.h"
#include "support/ini_document.h"

namespace tamberlin {

const char* const kDatabaseUsage =
    "       tamberlin-cli db-import CSV [--dir DIR]\n"
    "       tamberlin-cli db-info [--dir DIR]\n"
    "       tamberlin-cli db-search TEXT [--country COUNTRY] [--dir DIR]\n"
    "       tamberlin-cli db-download [--http] [--dir DIR] [--settings FILE]\n"
    "         DIR and FILE default to the folder and settings file the program uses\n";

namespace {

// Exit code 2 marks a usage error, apart from the 1 that a failed step returns.
int usage(std::ostream& err) {
  err << "usage:\n" << kDatabaseUsage;
  return 2;
}

// -2 is printed as a missing file, and db-info also does not count it as a failure. Any other
// negative code is shown with its number; for example, -5 gives "damaged (load code -5)".
std::string loadProblem(int code) {
  if (code == -2) return "no file";
  return "damaged (load code " + std::to_string(code) + ")";
}

// The two lists of a data folder, read only as far as a parse needs them: the
// last-heard file (small; its count is printed), and the database file only
// when a last-heard list is to be completed from it. A user-database parse
// replaces the database whatever it held.
struct FolderLists {
  // Only the last-heard list is loaded here; the database waits for loadDatabaseFirst. folder
  // depends on common, and it is built after common because common is declared first.
  explicit FolderLists(const std::filesystem::path& directory) : folder(common, directory) {
    lastHeard.load(silentProgress());
  }
  DatabaseLists lists() { return folder.lists(); }
  DatabaseParseOptions options() {
    DatabaseParseOptions options;
    // The callback captures this, so the options must not outlive the FolderLists that made them.
    options.loadDatabaseFirst = [this] { database.load(database.filePath()); };
    options.forWindow = false;
    return options;
  }

  CCommon common;
  DatabaseFolder folder;
  // These references into folder are bound after folder is constructed, because they are declared
  // after it.
  UserDatabase& database = folder.database();
  LastHeardList& lastHeard = folder.lastHeard();
};

// What went wrong, from the parse's status text and code.
int parseFailure(std::ostream& err, const std::string& status, int code) {
  // Prints the last non-empty status text the parse gave, followed by the code in brackets, and
  // yields exit code 1.
  err << status << " [" << code << "]\n";
  return 1;
}

}  // namespace

// Takes exactly one positional word, the CSV path. On success it prints the record counts and file
// paths of both lists.
int databaseImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseArgs(args, Takes::Nothing);
  if (!parsed || parsed->positional.size() != 1) return usage(err);
  FolderLists loaded(parsed->directory);
  LastStatus status;
  const DatabaseImportResult result =
      importDatabase(parsed->positional[0], loaded.lists(), status, loaded.options());
  if (!result.ok()) return parseFailure(err, status.text(), result.code());
  out << "database: " << loaded.database.records()->size() << " records in "
      << loaded.database.filePath().string() << "\n";
  out << "last heard: " << loaded.lastHeard.records()->size() << " records in "
      << loaded.lastHeard.filePath().string() << "\n";
  return 0;
}

int databaseInfoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseArgs(args, Takes::Nothing);
  if (!parsed || !parsed->positional.empty()) return usage(err);
  CCommon common;
  UserDatabase database(common, parsed->directory);
  // The load code is kept so that a missing file can be told from a damaged one. The country list
  // is rebuilt from whatever records were loaded before countries are counted.
  const int loaded = database.load(database.filePath());
  database.rebuildCountryList(silentProgress());
  out << "file: " << database.filePath().string() << " " << (loaded >= 0 ? "ok" : loadProblem(loaded))
      << "\n";
  out << "records: " << database.records()->size() << "\n";
  out << "countries: " << database.countries().size() << "\n";
  LastHeardList lastHeard(parsed->directory);
  const int heard = lastHeard.load(silentProgress());
  out << "last heard: " << lastHeard.filePath().string() << " " << (heard >= 0 ? "ok" : loadProblem(heard))
      << ", " << lastHeard.records()->size() << " records\n";
  // Only a damaged database file fails the command. A missing one (-2) still exits 0, and the
  // last-heard result never changes the exit code.
  return loaded >= 0 || loaded == -2 ? 0 : 1;
}

int databaseSearchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseArgs(args, Takes::Country);
  if (!parsed || parsed->positional.size() != 1) return usage(err);
  CCommon common;
  UserDatabase database(common, parsed->directory);
  // The load result is not checked, so a search over a missing or damaged file still prints the
  // header and exits 0.
  database.load(database.filePath());
  // Without --country the filter is "All". The single positional word is the search text.
  const DatabaseView view =
      buildDatabaseView(DatabaseSource::Database, database.records(), parsed->country.value_or("All"),
                        parsed->positional[0], silentProgress());
  out << "DMR ID\tCallsign\tName\tCity\tState\tCountry\n";
  for (size_t i = 0; i < view.size(); ++i) {
    const DatabaseEntryView r = view.row(i);
    out << r.radioId() << '\t' << r.callSign() << '\t' << r.name() << '\t' << r.city() << '\t' << r.state()
        << '\t' << r.country() << '\n';
  }
  // The table goes to out and the title with the row count goes to err, so out carries only
  // tab-separated rows.
  err << databaseViewTitle(DatabaseSource::Database, view.size(), 0) << "\n";
  return 0;
}

int databaseDownloadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseArgs(args, Takes::DownloadOptions);
  if (!parsed || !parsed->positional.empty()) return usage(err);
  // --http is passed inverted to the source lookup, and the servers come from the settings file
  // that parseArgs settled on.
  const DownloadSource source = userDatabaseSource(serversOf(*parsed), !parsed->http);
  FolderLists loaded(parsed->directory);
  std::vector<uint8_t> body;
  // A failed download has already printed its messages and code on err, so only the exit code is
  // left to give.
  if (!downloadInto(*parsed, source, err, body)) return 1;
  LastStatus status;
  // As the buttons do: the body is a user database, whatever its first line.
  const DatabaseParseResult result =
      parseDatabase(kUserDatabaseKind, body, loaded.lists(), status, loaded.options());
  // The parse result enum is printed as its integer value after the status text.
  if (result != DatabaseParseResult::Ok) return parseFailure(err, status.text(), static_cast<int>(result));
  out << "database: " << loaded.database.records()->size() << " records in "
      << loaded.database.filePath().string() << "\n";
  return 0;
}

}  // namespace tamberlin
