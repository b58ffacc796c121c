#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "databases/database_progress.h"

namespace tamberlin {

// What a CSV holds: 0 tells from its header line.
enum DatabaseKind : int {
  kDetectKind = 0,
  kLastHeardKind = 1,
  kUserDatabaseKind = 2,
  // The user database with the state column named "state/prov" and the
  // country in the seventh column.
  kUserDatabaseAlternativeKind = 3,
};

// What a database parse came to.
enum class DatabaseParseResult : int {
  Ok = 0,
  UnknownKind = -1,
  // No bytes, or not one usable line: the lists stay as they were.
  NoRecords = -2,
  LastHeardNotSaved = -6,
  NotADatabase = -10,
  // The new records are held, but their file could not be written.
  DatabaseNotSaved = -12,
  // The records would not fit in memory: refused, the lists stay.
  NotEnoughMemory = -11,
};

struct ParsedDatabaseCsv {
  // Ok, UnknownKind, NoRecords (no bytes), NotADatabase or NotEnoughMemory.
  DatabaseParseResult result = DatabaseParseResult::Ok;
  // The kind the lines were read as; 0 when no header or data line was found.
  int kind = kDetectKind;
  // The records in line order, 248 bytes each.
  std::vector<uint8_t> records;
};

// The line walk of a database parse: splits the lines into fields, finds the
// kind, and turns each usable line into a record. Unusable lines are skipped
// without a word.
ParsedDatabaseCsv parseDatabaseCsv(int kind, std::span<const uint8_t> bytes, DatabaseProgress& progress);

// The status text of a parse or import that ran out of memory.
inline constexpr const char* kNotEnoughMemoryText = "error: not enough memory for the database";

// IDs that the user-database lines never take (they belong to network
// services, not users).
bool isExcludedRadioId(int32_t id);

}  // namespace tamberlin
