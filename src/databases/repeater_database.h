#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "databases/dat_container.h"
#include "databases/database_progress.h"
#include "databases/repeater_record_set.h"

namespace tamberlin {

class Prompt;

inline constexpr uint32_t kRepeaterDatabaseMagic = 0xAD6A3E97u;
inline constexpr const char* kRepeaterDatabaseFileName = "dmr_repeater_database.dat";
inline constexpr const char* kRepeaterParseLogName = "repeater_parse_debug.txt";

enum class RepeaterParseResult : int {
  Ok = 0,
  NoData = -2,
  // Not one line gave a repeater (an error page, a header alone): the list
  // and its file stay as they were.
  NoUsableLine = -3,
};

enum class RepeaterSaveResult : int {
  Ok = 0,
  CannotCreate = -2,
  StoredWriteFailed = -4,
  NoCompressionBuffer = -5,
  CompressionFailed = -6,
  CompressedWriteFailed = -8,
};

// The checks of a load in their order; every failure leaves the list empty.
enum class RepeaterLoadResult : int {
  Ok = 0,
  CannotOpen = -2,
  SeekEndFailed = -3,
  FileTooShort = -4,
  SeekStartFailed = -5,
  HeaderReadFailed = -6,
  WrongMagic = -7,
  HeaderCrcWrong = -8,
  RawSizeWrong = -9,
  NoRoomForRecords = -10,
  StoredSizeWrong = -11,
  StoredReadShort = -12,
  CompressedSizeWrong = -13,
  NoRoomForBlock = -14,
  CompressedReadShort = -15,
  BlockCorrupt = -16,
  DecompressionFailed = -17,
  DataCorrupt = -18,
};

enum class RepeaterImportResult : int {
  Ok = 0,
  EmptyPath = -2,
  CannotOpen = -3,
  SeekFailed = -4,
  EmptyFile = -5,
  NoMemory = -6,
  SeekBackFailed = -7,
  ReadShort = -8,
  // The file gave not one repeater.
  NoUsableLine = -9,
};

// The status text of a failed load or save, without the path.
std::string repeaterLoadStatusText(RepeaterLoadResult result);
std::string repeaterSaveStatusText(RepeaterSaveResult result);

// The repeater list of the repeater window, in ascending repeater-ID order
// without duplicates, kept in "dmr_repeater_database.dat" in the data folder.
// Every change but a load saves the file.
class RepeaterDatabase {
 public:
  explicit RepeaterDatabase(std::filesystem::path dataDirectory);

  const SharedRepeaters& records() const { return records_; }
  const std::vector<std::string>& countries() const { return countries_; }
  std::filesystem::path filePath() const { return directory_ / kRepeaterDatabaseFileName; }
  std::filesystem::path parseLogPath() const { return directory_ / kRepeaterParseLogName; }

  // CSV bytes to the list: line by line (with `debug` into the parse log),
  // sorted by repeater ID, duplicates dropped, saved, countries rebuilt.
  RepeaterParseResult parse(std::span<const uint8_t> bytes, bool debug, DatabaseProgress& progress);
  // Reads a whole CSV file and parses it. File problems show in the status
  // label; the ones after the file opened also as an error through `prompt`.
  RepeaterImportResult import(const std::string& path, bool debug, DatabaseProgress& progress,
                              Prompt& prompt);

  RepeaterSaveResult save(DatabaseProgress& progress, const DatSaveOptions& options = {});
  // At start: the file into the list, then the country list. A failure shows
  // in the status label only and leaves the list empty.
  RepeaterLoadResult load(DatabaseProgress& progress);

  // Removes these records (indices into records(), any order) and saves;
  // false when none of them was there.
  bool remove(std::vector<uint32_t> recordIndices, DatabaseProgress& progress);

 private:
  // The line walk of a parse, with its log: the records in line order.
  RepeaterParseResult parseLines(std::span<const uint8_t> bytes, bool debug, DatabaseProgress& progress,
                                 std::vector<uint8_t>& records);
  void adopt(std::vector<uint8_t> records, DatabaseProgress& progress);
  void rebuildCountryList(DatabaseProgress& progress);
  void saveAndRebuildCountries(DatabaseProgress& progress);

  std::filesystem::path directory_;
  SharedRepeaters records_ = emptyRepeaters();
  std::vector<std::string> countries_;
};

// The records in ascending repeater-ID order, of every run of equal IDs only
// the first in sorted order, done in place: a parse never holds two copies of
// the list.
void sortUniqueRepeatersInPlace(std::vector<uint8_t>& records, DatabaseProgress& progress);

// The largest file an import reads: far beyond any real repeater list.
inline constexpr uint64_t kMaxRepeaterImportSize = 1ull << 30;

}  // namespace tamberlin
