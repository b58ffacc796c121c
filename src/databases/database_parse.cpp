/*
 * Turns CSV bytes into the user database or the last-heard list. importDatabase reads the named
 * file, capped at kMaxImportSize, then hands the bytes to parseDatabase as kind 0. parseDatabase
 * runs the line walk of parseDatabaseCsv and passes its records to adopt, which picks the list by
 * the kind found. A memory failure while a list takes the records becomes NotEnoughMemory.
 * databaseImportProblem turns the two-part result into the sentence shown to the user.
 */
#include "databases/database_parse.h"

#include <new>
#include <vector>

#include "databases/csv_fields.h"
#include "databases/last_heard.h"
#include "databases/user_database.h"
#include "support/regular_file.h"

namespace tamberlin {

namespace {

// Routes the parsed records by kind: either user-database kind goes to the database, kind 1 to the
// last-heard list, and anything else (kind 0, no line found) ends in NoRecords. Each path hides
// the progress except a failed last-heard adopt.
DatabaseParseResult adopt(ParsedDatabaseCsv& parsed, DatabaseLists lists, DatabaseProgress& progress,
                          const DatabaseParseOptions& options) {
  if (parsed.kind == kUserDatabaseKind || parsed.kind == kUserDatabaseAlternativeKind) {
    // Not one usable line (an error page, a header alone): the database the
    // user has is worth more than an empty one.
    if (parsed.records.empty()) {
      progress.status("error: empty database");
      progress.hide();
      return DatabaseParseResult::NoRecords;
    }
    if (!lists.database.adoptParsed(std::move(parsed.records), progress, options.forWindow)) {
      progress.status("Error saving the database " + lists.database.filePath().string() + " ");
      progress.hide();
      return DatabaseParseResult::DatabaseNotSaved;
    }
  } else if (parsed.kind == kLastHeardKind) {
    // Runs before the last-heard list takes its records, because that list is completed from the
    // database's records.
    if (options.loadDatabaseFirst) options.loadDatabaseFirst();
    if (lists.lastHeard.adoptParsed(std::move(parsed.records), lists.database, progress) < 0) {
      return DatabaseParseResult::LastHeardNotSaved;
    }
  } else {
    // Neither a header nor a line of the user database's shape.
    progress.status("error: no database lines found");
    progress.hide();
    return DatabaseParseResult::NoRecords;
  }
  progress.hide();
  return DatabaseParseResult::Ok;
}

}  // namespace

DatabaseParseResult parseDatabase(int kind, std::span<const uint8_t> bytes, DatabaseLists lists,
                                  DatabaseProgress& progress, const DatabaseParseOptions& options) {
  ParsedDatabaseCsv parsed = parseDatabaseCsv(kind, bytes, progress);
  // Errors from the line walk are returned as they are, with nothing adopted.
  if (parsed.result != DatabaseParseResult::Ok) return parsed.result;
  try {
    return adopt(parsed, lists, progress, options);
  } catch (const std::bad_alloc&) {
    // The sort or the set ran out: the lists keep what they held.
    progress.status(kNotEnoughMemoryText);
    progress.hide();
    return DatabaseParseResult::NotEnoughMemory;
  }
}

DatabaseImportResult importDatabase(const std::string& path, DatabaseLists lists, DatabaseProgress& progress,
                                    const DatabaseParseOptions& options) {
  progress.status("Parsing the DMR database " + path + " ");
  // The trimmed path is the one opened; the untrimmed one only appears in the status.
  const std::string trimmed(trimmedField(path));
  if (trimmed.empty()) {
    progress.status("Error " + path + " ");
    return {ImportFileResult::EmptyPath};
  }
  std::vector<uint8_t> bytes;
  const ReadFileStatus read = readRegularFile(trimmed, kMaxImportSize, bytes);
  if (read != ReadFileStatus::Ok) {
    progress.status("Error: the file " + trimmed + " " + readFileProblem(read) + " ");
    // A memory shortage while reading counts as TooLarge; any other status without its own case
    // counts as CannotOpen.
    switch (read) {
      case ReadFileStatus::TooLarge:
      case ReadFileStatus::NotEnoughMemory: return {ImportFileResult::TooLarge};
      case ReadFileStatus::ReadFailed: return {ImportFileResult::ShortRead};
      default: return {ImportFileResult::CannotOpen};
    }
  }
  if (bytes.empty()) {
    progress.status("Error parsing the DMR database file .. " + trimmed + " ");
    return {ImportFileResult::Empty};
  }
  // The file's part is Read once bytes exist; the parse result carries the rest.
  return {ImportFileResult::Read, parseDatabase(kDetectKind, bytes, lists, progress, options)};
}

std::string databaseImportProblem(const DatabaseImportResult& result, const std::string& path) {
  if (result.ok()) return {};
  std::string why;
  switch (result.file) {
    case ImportFileResult::Read: break;
    case ImportFileResult::EmptyPath: why = "no file was named"; break;
    case ImportFileResult::CannotOpen: why = "the file could not be opened"; break;
    case ImportFileResult::Empty: why = "the file is empty"; break;
    case ImportFileResult::TooLarge: why = "the file is too large"; break;
    case ImportFileResult::ShortRead: why = "the file could not be read to its end"; break;
  }
  // The file's reason comes first; the parse is only looked at when the file was read.
  if (why.empty()) {
    switch (result.parse) {
      case DatabaseParseResult::Ok: break;
      case DatabaseParseResult::UnknownKind:
      case DatabaseParseResult::NoRecords:
      case DatabaseParseResult::NotADatabase:
        why = "it holds no lines of the user database or of the last-heard list (a CSV file is needed)";
        break;
      case DatabaseParseResult::LastHeardNotSaved: why = "the last-heard file could not be written"; break;
      case DatabaseParseResult::DatabaseNotSaved: why = "the database file could not be written"; break;
      case DatabaseParseResult::NotEnoughMemory: why = "there is not enough memory"; break;
    }
  }
  // For example, a missing file x.csv gives "Nothing was imported from x.csv: the file could not
  // be opened."
  return "Nothing was imported from " + path + ": " + why + ".";
}

}  // namespace tamberlin
