#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "databases/database_csv.h"
#include "databases/database_progress.h"

namespace tamberlin {

class LastHeardList;
class UserDatabase;

// The two lists a database CSV can fill.
struct DatabaseLists {
  UserDatabase& database;
  LastHeardList& lastHeard;
};

struct DatabaseParseOptions {
  // For a caller that has not read the database file yet: run before a
  // last-heard list is completed from the database, the only parse that
  // needs the old records.
  std::function<void()> loadDatabaseFirst;
  // Builds what only the window reads after a parse (the search index and
  // the country list); a command-line import goes without.
  bool forWindow = true;
};

// Parses CSV bytes of the given kind (0 detects it from the header line) into
// the user database (then sorted, de-duplicated, saved, country list rebuilt)
// or the last-heard list (then completed from the database and saved).
// NoRecords when no line was usable (the database stays), DatabaseNotSaved
// when the new records are held but their file could not be written. The
// caller rebuilds the view afterwards.
DatabaseParseResult parseDatabase(int kind, std::span<const uint8_t> bytes, DatabaseLists lists,
                                  DatabaseProgress& progress, const DatabaseParseOptions& options = {});

// How reading the file of an import went, before any parse.
enum class ImportFileResult : int {
  Read = 0,
  EmptyPath = -2,
  // Missing, unreadable, or not a regular file (a folder, a FIFO, a device).
  CannotOpen = -3,
  Empty = -5,
  // Beyond kMaxImportSize, or more than memory allows.
  TooLarge = -6,
  ShortRead = -8,
};

struct DatabaseImportResult {
  ImportFileResult file = ImportFileResult::Read;
  DatabaseParseResult parse = DatabaseParseResult::Ok;
  bool ok() const { return file == ImportFileResult::Read && parse == DatabaseParseResult::Ok; }
  // The single number an import has always given: the file's code, else the parse's.
  int code() const {
    return file != ImportFileResult::Read ? static_cast<int>(file) : static_cast<int>(parse);
  }
};

// Reads a whole regular file and parses it as kind 0. The status says which
// file could not be read and why.
DatabaseImportResult importDatabase(const std::string& path, DatabaseLists lists, DatabaseProgress& progress,
                                    const DatabaseParseOptions& options = {});

// Why an import stored nothing, as the sentence the window shows; empty when
// it stored the records.
std::string databaseImportProblem(const DatabaseImportResult& result, const std::string& path);

// The largest file an import reads: far beyond any real database.
inline constexpr uint64_t kMaxImportSize = 1ull << 30;

}  // namespace tamberlin
