/*
 * Runs the rpt-import, rpt-info, rpt-search and rpt-download commands against the repeater list in
 * a data folder. Each command parses its words with the shared parseArgs and answers a bad line
 * with usage and exit code 2. Import and download both end in afterParse, which prints the parse
 * log path when debug is on. On failure it prints the last status and code; on success it prints
 * the record count. Info and search only load the saved list.
 */
#include "cli/repeater_commands.h"

#include <ostream>

#include "cli/database_args.h"
#include "cli/stream_prompt.h"
#include "databases/csv_fields.h"
#include "databases/download_sources.h"
#include "databases/repeater_database.h"
#include "databases/repeater_view.h"
#include "databases/server_settings.h"
#include "support/clock.h"
#include "support/ini_document.h"

namespace tamberlin {

const char* const kRepeaterUsage =
    "       tamberlin-cli rpt-import CSV [--debug] [--dir DIR]\n"
    "       tamberlin-cli rpt-info [--dir DIR]\n"
    "       tamberlin-cli rpt-search TEXT [--country COUNTRY] [--dir DIR]\n"
    "       tamberlin-cli rpt-download [--http] [--dir DIR] [--settings FILE]\n";

namespace {

int usage(std::ostream& err) {
  err << "usage:\n" << kRepeaterUsage;
  return 2;
}

void printCount(const RepeaterDatabase& database, std::ostream& out) {
  out << "repeaters: " << database.records()->size() << " records in " << database.filePath().string()
      << "\n";
}

// The log path is printed before the outcome, so it appears on failure too. ok comes from the
// caller comparing its own result enum, and code is that enum as an int.
int afterParse(const RepeaterDatabase& database, bool debug, bool ok, const LastStatus& status, int code,
               std::ostream& out, std::ostream& err) {
  if (debug) err << "parse log: " << database.parseLogPath().string() << "\n";
  if (!ok) {
    err << status.text() << " [" << code << "]\n";
    return 1;
  }
  printCount(database, out);
  return 0;
}

}  // namespace

// Only this command takes --debug. The flag is passed to the import and also makes afterParse
// print the log path.
int repeaterImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseArgs(args, Takes::Debug);
  if (!parsed || parsed->positional.size() != 1) return usage(err);
  RepeaterDatabase database(parsed->directory);
  LastStatus status;
  StreamPrompt prompt(err);
  const RepeaterImportResult result = database.import(parsed->positional[0], parsed->debug, status, prompt);
  return afterParse(database, parsed->debug, result == RepeaterImportResult::Ok, status,
                    static_cast<int>(result), out, err);
}

int repeaterInfoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseArgs(args, Takes::Nothing);
  if (!parsed || !parsed->positional.empty()) return usage(err);
  RepeaterDatabase database(parsed->directory);
  // CannotOpen is shown as a missing file and, like Ok, exits 0. Any other result prints its
  // status text and number and exits 1.
  const RepeaterLoadResult loaded = database.load(silentProgress());
  out << "file: " << database.filePath().string() << " ";
  if (loaded == RepeaterLoadResult::Ok) {
    out << "ok\n";
  } else if (loaded == RepeaterLoadResult::CannotOpen) {
    out << "no file\n";
  } else {
    out << "damaged (" << repeaterLoadStatusText(loaded) << "[" << static_cast<int>(loaded) << "])\n";
  }
  out << "records: " << database.records()->size() << "\n";
  out << "countries: " << database.countries().size() << "\n";
  return loaded == RepeaterLoadResult::Ok || loaded == RepeaterLoadResult::CannotOpen ? 0 : 1;
}

int repeaterSearchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseArgs(args, Takes::Country);
  if (!parsed || parsed->positional.size() != 1) return usage(err);
  RepeaterDatabase database(parsed->directory);
  // The load result is not checked, so the search prints the header and exits 0 either way.
  database.load(silentProgress());
  const RepeaterView view =
      buildRepeaterView(database.records(), parsed->country.value_or("All"), parsed->positional[0]);
  // Every column but the row number, tab-separated and without padding.
  for (int column = 1; column < kRepeaterColumnCount; ++column) {
    // A tab follows each title except the last, which ends the line; the rows below use the same
    // rule.
    out << kRepeaterColumnTitles[column] << (column + 1 < kRepeaterColumnCount ? '\t' : '\n');
  }
  for (size_t row = 0; row < view.size(); ++row) {
    for (int column = 1; column < kRepeaterColumnCount; ++column) {
      // Each cell's text is trimmed before it is printed.
      out << trimmedField(repeaterCellText(view.row(row), row, static_cast<RepeaterColumn>(column)))
          << (column + 1 < kRepeaterColumnCount ? '\t' : '\n');
    }
  }
  // The title with the row count goes to err, leaving out to carry only the tab-separated table.
  err << repeaterViewTitle(view.size(), 0) << "\n";
  return 0;
}

int repeaterDownloadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseArgs(args, Takes::DownloadOptions);
  if (!parsed || !parsed->positional.empty()) return usage(err);
  // --http is passed inverted to the source lookup, and the servers come from the settings file.
  const DownloadSource source = repeaterListSource(serversOf(*parsed), !parsed->http);
  std::vector<uint8_t> body;
  // downloadInto has already written its messages and code to err.
  if (!downloadInto(*parsed, source, err, body)) return 1;
  RepeaterDatabase database(parsed->directory);
  LastStatus status;
  // A downloaded list is parsed without debug, so afterParse is given false and prints no log
  // path.
  const RepeaterParseResult result = database.parse(body, false, status);
  return afterParse(database, false, result == RepeaterParseResult::Ok, status, static_cast<int>(result), out,
                    err);
}

}  // namespace tamberlin
