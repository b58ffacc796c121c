/*
 * Holds the last-heard list as one shared, immutable record set and writes it to its .dat file in
 * the data directory after each change. adoptParsed completes parsed records from the user
 * database, replaces the set and saves. deleteSelected and clear also build a new set and save it.
 * load and read bring the file's records back in. Progress is given status text throughout and is
 * hidden afterwards.
 */
#include "databases/last_heard.h"

#include <algorithm>
#include <deque>
#include <system_error>
#include <unordered_map>

#include "databases/user_database.h"

namespace tamberlin {

namespace {

// adoptParsed reports every 512 records, and deleteSelected every 32 selected rows.
constexpr int kDetailsProgressEvery = 512;
constexpr int kDeleteProgressEvery = 32;

// The status text and code of a failed save.
struct SaveFailure {
  const char* text;
  int code;
};

// Ok and CompressedWriteFailed fall through to -8 along with any value outside the listed cases.
// save() returns before calling this on Ok.
SaveFailure saveFailure(DatSaveStatus status) {
  switch (status) {
    case DatSaveStatus::CannotCreate: return {"Error ", -2};
    case DatSaveStatus::StoredWriteFailed: return {"Save error ", -4};
    case DatSaveStatus::NoCompressionBuffer: return {"Compression error ", -5};
    case DatSaveStatus::CompressionFailed: return {"Compression error ", -6};
    case DatSaveStatus::Ok:
    case DatSaveStatus::CompressedWriteFailed: break;
  }
  return {"Save error ", -8};
}

}  // namespace

LastHeardList::LastHeardList(std::filesystem::path dataDirectory)
    : directory_(std::move(dataDirectory)), records_(emptyRecords()) {}

int LastHeardList::adoptParsed(std::vector<uint8_t> records, const UserDatabase& database,
                               DatabaseProgress& progress) {
  constexpr size_t kSize = DatabaseEntryView::kSize;
  const size_t count = records.size() / kSize;
  progress.status("Fetching details ");
  progress.setRange(static_cast<int>(count));
  const DatabaseRecordSet& users = *database.records();
  for (size_t i = 0; i < count; ++i) {
    const auto record = std::span<uint8_t>(records).subspan(i * kSize, kSize);
    // findById gives an index into the database's records or a negative value. A hit overwrites
    // the parsed record whole, so count and order stay as parsed.
    const int found = database.findById(DatabaseEntryView(record).radioId());
    if (found >= 0) {
      const auto details = users[static_cast<size_t>(found)].bytes();
      std::copy(details.begin(), details.end(), record.begin());
    }
    // Only full blocks are reported: with 1000 records the position is set at 512 only.
    if ((i + 1) % kDetailsProgressEvery == 0) progress.setPosition(static_cast<int>(i + 1));
  }
  records_ = makeRecords(std::move(records));
  // Any save failure becomes -6. records_ is already replaced, so the list in memory holds the new
  // records even then.
  if (save(progress) < 0) {
    progress.status("");
    return -6;
  }
  progress.status("");
  progress.hide();
  return 0;
}

int LastHeardList::save(DatabaseProgress& progress, const DatSaveOptions& options) {
  const std::filesystem::path path = filePath();
  progress.status("Saving last heard ");
  progress.setPosition(0);
  progress.hide();
  const DatabaseRecordSet& records = *records_;
  // An empty list has no file: removal errors are ignored and 0 is returned.
  if (records.empty()) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return 0;
  }
  const DatSaveStatus status =
      saveDatFile(path, kLastHeardMagic, static_cast<uint32_t>(records.size()), records.bytes(), options);
  if (status == DatSaveStatus::Ok) return static_cast<int>(records.size());
  const SaveFailure failure = saveFailure(status);
  // The failure text and the path stay in the status label.
  progress.status(failure.text + path.string());
  return failure.code;
}

SharedRecords LastHeardList::read(DatabaseProgress& progress, int* result) const {
  const std::filesystem::path path = filePath();
  progress.status("Loading database " + path.string());
  std::vector<uint8_t> raw;
  const int loaded = loadDatFile(path, kLastHeardMagic, DatabaseEntryView::kSize, raw);
  if (result != nullptr) *result = loaded;
  progress.status("");
  // makeRecords turns an empty `raw` into the shared empty set, so a failed load yields an empty
  // list rather than null.
  return makeRecords(std::move(raw));
}

int LastHeardList::load(DatabaseProgress& progress) {
  int result = 0;
  adopt(read(progress, &result));
  return result;
}

bool LastHeardList::deleteSelected(const DatabaseView& view, std::span<const size_t> selectedRows,
                                   DatabaseProgress& progress) {
  const DatabaseRecordSet& old = *records_;
  // Deletion applies only when the view shows this list.
  if (view.source != DatabaseSource::LastHeard || selectedRows.empty() || old.empty()) return false;
  progress.status("Deleting database entries ");
  progress.setRange(static_cast<int>(selectedRows.size()));

  // Where each ID stands, in list order, so every row takes the first record
  // of its ID that an earlier row has not taken.
  std::unordered_map<int32_t, std::deque<size_t>> positions;
  // The deques hold indices in ascending order. Old IDs [7,9,7] with two selected rows showing 7
  // remove index 0, then index 2; a third such row finds the deque empty and removes nothing.
  for (size_t i = 0; i < old.size(); ++i) positions[old[i].radioId()].push_back(i);
  std::vector<bool> removed(old.size(), false);
  size_t removedCount = 0;
  int done = 0;
  for (const size_t row : selectedRows) {
    // Rows past the view's end still count for progress but remove nothing.
    if (row < view.size()) {
      const int32_t id = view.row(row).radioId();
      const auto found = positions.find(id);
      if (isDeletableRadioId(id) && found != positions.end() && !found->second.empty()) {
        removed[found->second.front()] = true;
        found->second.pop_front();
        ++removedCount;
      }
    }
    if (++done % kDeleteProgressEvery == 0) progress.setPosition(done);
  }
  progress.hide();
  progress.status("");
  if (removedCount == 0) return false;

  // save's result is not checked: true is returned even when the file was not written.
  records_ = recordsWithout(*records_, removed);
  save(progress);
  return true;
}

// Saving the empty set deletes the file.
void LastHeardList::clear(DatabaseProgress& progress) {
  records_ = emptyRecords();
  save(progress);
}

}  // namespace tamberlin
