/*
 * Keeps the user database records and their country list, and moves record sets between this
 * object, the holder and the .dat file. Every set is sorted by radio ID without duplicates before
 * it is held, which findById's binary search needs. A new set goes into records_ and reaches the
 * holder through publish, which save always calls first; rebuildCountryList reads the holder, so
 * it runs after a save or publish. read and adopt split a load so the file and its country list
 * are prepared without touching what is held, then swapped in.
 */
#include "databases/user_database.h"

#include <algorithm>
#include <system_error>

#include "databases/country_list.h"
#include "databases/record_sort.h"
#include "databases/user_database_holder.h"

namespace tamberlin {

namespace {

constexpr int kDeleteProgressEvery = 32;

// Turns a save status into save's result: Ok gives the record count, each failure its own negative
// code, and CompressedWriteFailed or any status not listed falls through to -9.
int saveCode(DatSaveStatus status, int count) {
  switch (status) {
    case DatSaveStatus::Ok: return count;
    case DatSaveStatus::CannotCreate: return -3;
    case DatSaveStatus::StoredWriteFailed: return -5;
    case DatSaveStatus::NoCompressionBuffer: return -6;
    case DatSaveStatus::CompressionFailed: return -7;
    case DatSaveStatus::CompressedWriteFailed: break;
  }
  return -9;
}

}  // namespace

// records_ starts as the set the holder already has, so both share one set from the start.
UserDatabase::UserDatabase(UserDatabaseHolder& holder, std::filesystem::path dataDirectory)
    : holder_(holder), directory_(std::move(dataDirectory)), records_(holder.userDatabase()) {}

void UserDatabase::publish(SharedRecords records) {
  records_ = std::move(records);
  holder_.setUserDatabase(records_);
}

void UserDatabase::rebuildCountryList(DatabaseProgress& progress) {
  countries_ = buildCountryList(*holder_.userDatabase(), progress);
}

bool UserDatabase::adoptParsed(std::vector<uint8_t> records, DatabaseProgress& progress, bool forWindow) {
  // A list that already ascends (as a downloaded one does) is taken as it is;
  // otherwise the sorted copy replaces it before the compression buffer is
  // taken, so an import peaks at two copies of the records rather than three.
  std::vector<uint8_t> sorted = sortedUniqueRecords(std::move(records), progress);
  // The set is held before saving, so a failed write still keeps the new records in memory.
  records_ = makeRecords(std::move(sorted), forWindow);
  progress.status("Saving database ");
  const int saved = save(filePath());
  progress.status("");
  // The country list reads the holder, which save has just updated, so this must follow the save.
  if (forWindow) rebuildCountryList(progress);
  // An empty list saves as 0, with the file removed, which counts as success.
  return saved >= 0;
}

int UserDatabase::save(const std::filesystem::path& path, const DatSaveOptions& options) {
  // Publishing comes before every check, so an empty path or a failed write still leaves the
  // holder sharing records_.
  publish(records_);
  if (path.empty()) return -1;
  const DatabaseRecordSet& records = *records_;
  if (records.empty()) {
    std::error_code ignored;
    // The error code is ignored, so a file that is already missing is no failure.
    std::filesystem::remove(path, ignored);
    return 0;
  }
  const int count = static_cast<int>(records.size());
  return saveCode(
      saveDatFile(path, kUserDatabaseMagic, static_cast<uint32_t>(count), records.bytes(), options), count);
}

int UserDatabase::load(const std::filesystem::path& path) {
  // The holder is emptied first, so a failed or empty read leaves an empty database rather than
  // the previous one.
  holder_.setUserDatabase(emptyRecords());
  std::vector<uint8_t> raw;
  const int result = loadDatFile(path, kUserDatabaseMagic, DatabaseEntryView::kSize, raw);
  if (result > 0) {
    // Only this program writes the file, but FindById and the duplicate rule
    // rely on the order, so a file from elsewhere is put in order, before the
    // set (and its search index) is built.
    raw = sortedUniqueRecords(std::move(raw), silentProgress());
    holder_.setUserDatabase(makeRecords(std::move(raw)));
  }
  // A result of 0 leaves both empty and returns 0; a negative result is passed through.
  records_ = holder_.userDatabase();
  return result < 0 ? result : static_cast<int>(records_->size());
}

UserDatabase::Loaded UserDatabase::read(const std::filesystem::path& path, DatabaseProgress& progress) const {
  Loaded loaded;
  std::vector<uint8_t> raw;
  loaded.result = loadDatFile(path, kUserDatabaseMagic, DatabaseEntryView::kSize, raw);
  if (loaded.result > 0) loaded.records = makeRecords(sortedUniqueRecords(std::move(raw), silentProgress()));
  // Built even when the read failed, from the empty default set.
  loaded.countries = buildCountryList(*loaded.records, progress);
  return loaded;
}

void UserDatabase::adopt(Loaded loaded) {
  publish(std::move(loaded.records));
  countries_ = std::move(loaded.countries);
}

int UserDatabase::findById(int32_t id) const {
  const DatabaseRecordSet& records = *records_;
  if (records.empty()) return -1;
  // Lower-bound search: lo ends at the first record whose ID is not below id. For IDs 5, 9, 12 and
  // id 9, mid 1 sets hi to 1, mid 0 sets lo to 1, and index 1 matches. For id 10, lo ends at 2,
  // whose ID 12 differs, giving -2.
  size_t lo = 0;
  size_t hi = records.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (records[mid].radioId() < id) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < records.size() && records[lo].radioId() == id ? static_cast<int>(lo) : -2;
}

bool UserDatabase::deleteSelected(const DatabaseView& view, std::span<const size_t> selectedRows,
                                  DatabaseProgress& progress) {
  if (view.source != DatabaseSource::Database || selectedRows.empty() || records_->empty()) return false;
  progress.status("Deleting selected database entries ");
  progress.setRange(static_cast<int>(selectedRows.size()));
  // Marking by record index makes a repeated row, or two rows with the same ID, count once.
  std::vector<bool> removed(records_->size(), false);
  size_t removedCount = 0;
  int done = 0;
  for (const size_t row : selectedRows) {
    if (row < view.size()) {
      const int32_t id = view.row(row).radioId();
      const int index = isDeletableRadioId(id) ? findById(id) : -2;
      if (index >= 0 && !removed[static_cast<size_t>(index)]) {
        removed[static_cast<size_t>(index)] = true;
        ++removedCount;
      }
    }
    // With 70 rows, the position is set at 32 and 64 only.
    if (++done % kDeleteProgressEvery == 0) progress.setPosition(done);
  }
  if (removedCount == 0) {
    progress.status("");
    return false;
  }
  // The marked indices came from findById on this same records_, so they line up with it.
  records_ = recordsWithout(*records_, removed);
  progress.status("Saving the database ");
  save(filePath());
  progress.status("");
  rebuildCountryList(progress);
  return true;
}

void UserDatabase::clear() {
  // Saving an empty set publishes it and removes the file.
  records_ = emptyRecords();
  save(filePath());
}

}  // namespace tamberlin
