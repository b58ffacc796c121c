/*
 * Keeps the repeater list: downloaded or imported text is parsed into fixed-size records, ordered
 * by repeater ID without repeats, and held as a shared immutable set. After each change the set is
 * saved to its .dat file and the list of distinct countries is rebuilt. Data flows parse or
 * import, then parseLines, then adopt, which sorts and calls saveAndRebuildCountries. load reads
 * the file and sorts again only when the file is out of order, and remove builds a smaller set and
 * saves it. The status texts for load and save results are defined here too.
 */
#include "databases/repeater_database.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>

#include "databases/country_list.h"
#include "databases/csv_fields.h"
#include "databases/record_sort.h"
#include "databases/repeater_parse.h"
#include "support/atomic_file.h"
#include "support/prompt.h"

namespace tamberlin {

namespace {

constexpr size_t kSize = RepeaterEntryView::kSize;

int32_t idAt(std::span<const uint8_t> records, size_t index) {
  return RepeaterEntryView(records.subspan(index * kSize, kSize)).repeaterId();
}

// CompressedWriteFailed and any value outside the cases reach the final return.
RepeaterSaveResult saveResult(DatSaveStatus status) {
  switch (status) {
    case DatSaveStatus::Ok: return RepeaterSaveResult::Ok;
    case DatSaveStatus::CannotCreate: return RepeaterSaveResult::CannotCreate;
    case DatSaveStatus::StoredWriteFailed: return RepeaterSaveResult::StoredWriteFailed;
    case DatSaveStatus::NoCompressionBuffer: return RepeaterSaveResult::NoCompressionBuffer;
    case DatSaveStatus::CompressionFailed: return RepeaterSaveResult::CompressionFailed;
    case DatSaveStatus::CompressedWriteFailed: break;
  }
  return RepeaterSaveResult::CompressedWriteFailed;
}

// Moves the records into the order `order` gives (order[k] = the record that
// goes to k), one cycle at a time through a single spare record.
void permuteInPlace(std::vector<uint8_t>& records, std::vector<uint32_t> order) {
  // order must be a permutation of the record indices. Each slot filled is marked as placed
  // (order[at] = at), so later starts skip it. Trace [2,0,1]: record 0 goes to the spare, record 2
  // to slot 0 and record 1 to slot 2, and the spare goes to slot 1. The result is slots holding
  // records 2, 0, 1.
  uint8_t spare[kSize];
  uint8_t* const base = records.data();
  for (size_t start = 0; start < order.size(); ++start) {
    // Fixed points, and slots already placed by an earlier cycle, cost nothing.
    if (order[start] == start) continue;
    std::memcpy(spare, base + start * kSize, kSize);
    size_t at = start;
    while (order[at] != start) {
      const size_t from = order[at];
      std::memcpy(base + at * kSize, base + from * kSize, kSize);
      order[at] = static_cast<uint32_t>(at);
      at = from;
    }
    std::memcpy(base + at * kSize, spare, kSize);
    order[at] = static_cast<uint32_t>(at);
  }
}

}  // namespace

// Several results share one text, and anything unlisted reads as a read error.
std::string repeaterLoadStatusText(RepeaterLoadResult result) {
  switch (result) {
    case RepeaterLoadResult::Ok: return "";
    case RepeaterLoadResult::CannotOpen: return "error: file open ";
    case RepeaterLoadResult::SeekEndFailed:
    case RepeaterLoadResult::SeekStartFailed: return "error: file seek ";
    case RepeaterLoadResult::FileTooShort:
    case RepeaterLoadResult::StoredSizeWrong: return "error: file size ";
    case RepeaterLoadResult::HeaderReadFailed:
    case RepeaterLoadResult::StoredReadShort:
    case RepeaterLoadResult::CompressedSizeWrong:
    case RepeaterLoadResult::CompressedReadShort: return "error: file read ";
    case RepeaterLoadResult::WrongMagic:
    case RepeaterLoadResult::HeaderCrcWrong:
    case RepeaterLoadResult::RawSizeWrong: return "error: file header ";
    case RepeaterLoadResult::NoRoomForRecords:
    case RepeaterLoadResult::NoRoomForBlock: return "error: not enough memory ";
    case RepeaterLoadResult::BlockCorrupt: return "error: file corrupt ";
    case RepeaterLoadResult::DecompressionFailed: return "error: decompression ";
    case RepeaterLoadResult::DataCorrupt: return "error: data corrupt ";
  }
  return "error: file read ";
}

// Both write failures, and anything unlisted, read "file write".
std::string repeaterSaveStatusText(RepeaterSaveResult result) {
  switch (result) {
    case RepeaterSaveResult::Ok: return "";
    case RepeaterSaveResult::CannotCreate: return "error: file create ";
    case RepeaterSaveResult::NoCompressionBuffer:
    case RepeaterSaveResult::CompressionFailed: return "error: compression ";
    case RepeaterSaveResult::StoredWriteFailed:
    case RepeaterSaveResult::CompressedWriteFailed: break;
  }
  return "error: file write ";
}

void sortUniqueRepeatersInPlace(std::vector<uint8_t>& records, DatabaseProgress& progress) {
  const size_t count = records.size() / kSize;
  std::vector<int32_t> ids(count);
  for (size_t i = 0; i < count; ++i) ids[i] = idAt(records, i);
  progress.status("Sorting the DMR repeater database ");
  std::vector<uint32_t> order = radioIdSortOrder(ids, progress, "Sorting the DMR repeater database ");
  // The ID copy is released before the records are moved, so it is not held alongside them.
  std::vector<int32_t>().swap(ids);
  permuteInPlace(records, std::move(order));

  progress.status("Removing duplicate entries ");
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    // After the sort equal IDs are adjacent, and only the first of each run stays: IDs [5,5,8]
    // keep 2 records, 5 and 8.
    if (kept > 0 && idAt(records, kept - 1) == idAt(records, i)) continue;
    // Until the first repeat, kept equals i and nothing moves.
    if (kept != i) std::memcpy(records.data() + kept * kSize, records.data() + i * kSize, kSize);
    ++kept;
  }
  // count is a floor, so a trailing partial record is dropped too.
  records.resize(kept * kSize);
}

RepeaterDatabase::RepeaterDatabase(std::filesystem::path dataDirectory)
    : directory_(std::move(dataDirectory)) {}

// The list changes only on Ok. On failure records_ and the countries stay as they were.
RepeaterParseResult RepeaterDatabase::parse(std::span<const uint8_t> bytes, bool debug,
                                            DatabaseProgress& progress) {
  std::vector<uint8_t> records;
  const RepeaterParseResult result = parseLines(bytes, debug, progress, records);
  if (result == RepeaterParseResult::Ok) adopt(std::move(records), progress);
  return result;
}

RepeaterParseResult RepeaterDatabase::parseLines(std::span<const uint8_t> bytes, bool debug,
                                                 DatabaseProgress& progress, std::vector<uint8_t>& records) {
  std::string log;
  // The log is written whole at the end, so a failed write costs the log
  // and nothing else.
  const auto writeLog = [&] {
    // Without debug nothing is written, and parseRepeaterLines gets no log to fill.
    if (debug)
      writeFileAtomically(parseLogPath(),
                          std::span(reinterpret_cast<const uint8_t*>(log.data()), log.size()));
  };
  if (bytes.empty()) {
    log = "error: empty database file data\n";
    writeLog();
    progress.status("");
    return RepeaterParseResult::NoData;
  }
  progress.status("Parsing the database ");
  records = parseRepeaterLines(bytes, debug ? &log : nullptr, progress).records;
  writeLog();
  // The error stays in the status label, and `records` is left empty.
  if (records.empty()) {
    progress.status("error: not one usable repeater in the data ");
    progress.hide();
    return RepeaterParseResult::NoUsableLine;
  }
  return RepeaterParseResult::Ok;
}

// Sorting comes first, so the set and the saved file share one order. The save result is shown
// only through the status.
void RepeaterDatabase::adopt(std::vector<uint8_t> records, DatabaseProgress& progress) {
  sortUniqueRepeatersInPlace(records, progress);
  records_ = makeRepeaters(std::move(records));
  progress.status("Saving DMR repeater database ");
  saveAndRebuildCountries(progress);
  progress.hide();
}

// The status is cleared after saving so the rebuild's messages show. The rebuild clears it again
// at its end, so a failure is restated afterwards.
void RepeaterDatabase::saveAndRebuildCountries(DatabaseProgress& progress) {
  const RepeaterSaveResult saved = save(progress);
  progress.status("");
  rebuildCountryList(progress);
  // The list changed but its file did not: that stays in the status label.
  if (saved != RepeaterSaveResult::Ok) progress.status(repeaterSaveStatusText(saved) + filePath().string());
}

void RepeaterDatabase::rebuildCountryList(DatabaseProgress& progress) {
  progress.status("Building country list .. ");
  const RepeaterRecordSet& records = *records_;
  countries_ = distinctCountries(records.size(), [&records](size_t i) { return records[i].country(); });
  progress.status("");
}

RepeaterImportResult RepeaterDatabase::import(const std::string& path, bool debug, DatabaseProgress& progress,
                                              Prompt& prompt) {
  const std::string trimmed(trimmedField(path));
  if (trimmed.empty()) {
    progress.status("");
    return RepeaterImportResult::EmptyPath;
  }
  std::ifstream file(trimmed, std::ios::binary);
  // Open and seek failures only set the status. Failures from the size check on also raise a
  // prompt through `fail`.
  if (!file) {
    progress.status("error: file open " + trimmed + " ");
    return RepeaterImportResult::CannotOpen;
  }
  const auto fail = [&](RepeaterImportResult result, const std::string& text) {
    progress.status(text);
    prompt.error(text);
    return result;
  };
  if (!file.seekg(0, std::ios::end)) {
    progress.status("error: file seek " + trimmed + " ");
    return RepeaterImportResult::SeekFailed;
  }
  const std::streamoff size = file.tellg();
  // Catches an empty file and also a failed tellg, which returns -1.
  if (size < 1) return fail(RepeaterImportResult::EmptyFile, "error: file size ");
  const std::string noMemory = "error: not enough memory whilst parsing " + trimmed;
  // The size cap is checked before allocating, and a failed allocation is caught as well. Both
  // give NoMemory.
  if (static_cast<uint64_t>(size) > kMaxRepeaterImportSize)
    return fail(RepeaterImportResult::NoMemory, noMemory);
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return fail(RepeaterImportResult::NoMemory, noMemory);
  }
  if (!file.seekg(0, std::ios::beg)) {
    return fail(RepeaterImportResult::SeekBackFailed, "error: file seeking whilst parsing " + trimmed);
  }
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
    return fail(RepeaterImportResult::ReadShort, "error: file read whilst parsing " + trimmed);
  }
  file.close();
  std::vector<uint8_t> records;
  // bytes holds at least one byte here, so parseLines can fail only with NoUsableLine.
  if (parseLines(bytes, debug, progress, records) != RepeaterParseResult::Ok) {
    return RepeaterImportResult::NoUsableLine;
  }
  // The file's bytes go before the list is sorted and saved.
  std::vector<uint8_t>().swap(bytes);
  adopt(std::move(records), progress);
  return RepeaterImportResult::Ok;
}

// The status shows the path while saving. It is then cleared on Ok, or left with the error text
// and path.
RepeaterSaveResult RepeaterDatabase::save(DatabaseProgress& progress, const DatSaveOptions& options) {
  const std::string path = filePath().string();
  progress.status("Saving the database " + path);
  const RepeaterRecordSet& records = *records_;
  const RepeaterSaveResult result = saveResult(saveDatFile(
      filePath(), kRepeaterDatabaseMagic, static_cast<uint32_t>(records.size()), records.bytes(), options));
  progress.status(result == RepeaterSaveResult::Ok ? std::string() : repeaterSaveStatusText(result) + path);
  return result;
}

// records_ is emptied first, so a failed load leaves an empty list with no countries.
RepeaterLoadResult RepeaterDatabase::load(DatabaseProgress& progress) {
  const std::string path = filePath().string();
  progress.status("Loading the database " + path);
  records_ = emptyRepeaters();
  std::vector<uint8_t> raw;
  const int loaded = loadDatFile(filePath(), kRepeaterDatabaseMagic, kSize, raw);
  // Used only when `loaded` is negative: the load code then serves as the result value itself.
  const auto result = static_cast<RepeaterLoadResult>(std::min(loaded, 0));
  if (loaded < 0) {
    countries_.clear();
    progress.status(repeaterLoadStatusText(result) + path);
    return result;
  }
  // Only this program writes the file, but the list is kept in order and
  // without repeats whatever a file says.
  bool ordered = true;
  // Equal neighbours count as out of order, and the scan stops at the first pair that is not
  // ascending.
  for (size_t i = 1; i < raw.size() / kSize && ordered; ++i) ordered = idAt(raw, i - 1) < idAt(raw, i);
  // silentProgress keeps the sort's messages out of the load's status.
  if (!ordered) sortUniqueRepeatersInPlace(raw, silentProgress());
  records_ = makeRepeaters(std::move(raw));
  progress.status("");
  rebuildCountryList(progress);
  return RepeaterLoadResult::Ok;
}

// The indices are into the current set. Out-of-range and repeated indices are ignored: [3,3,99] on
// 10 records removes one.
bool RepeaterDatabase::remove(std::vector<uint32_t> recordIndices, DatabaseProgress& progress) {
  progress.status("Deleting selected database entries ");
  const RepeaterRecordSet& records = *records_;
  std::vector<bool> removed(records.size(), false);
  size_t removedCount = 0;
  for (const uint32_t index : recordIndices) {
    if (index < records.size() && !removed[index]) {
      removed[index] = true;
      ++removedCount;
    }
  }
  if (removedCount == 0) {
    progress.status("");
    return false;
  }
  std::vector<uint8_t> kept;
  // Exact size: removedCount counts distinct valid indices only.
  kept.reserve((records.size() - removedCount) * kSize);
  for (size_t i = 0; i < records.size(); ++i) {
    if (!removed[i]) kept.insert(kept.end(), records[i].bytes().begin(), records[i].bytes().end());
  }
  records_ = makeRepeaters(std::move(kept));
  progress.status("Saving the database ");
  // Saving and the country rebuild happen only when something was removed.
  saveAndRebuildCountries(progress);
  return true;
}

}  // namespace tamberlin
