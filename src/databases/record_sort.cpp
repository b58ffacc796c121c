/*
 * Sorts records by radio ID through an index of (ID, position) keys, so the records are copied
 * only once, in the final order. QuickSort is a depth-limited quicksort that falls back to heap
 * sort and reports progress on the way. radioIdSortOrder returns the resulting positions.
 * sortedUniqueRecords copies records in key order, dropping repeated IDs. Its rvalue overload
 * skips all of this when the IDs already strictly ascend.
 */
#include "databases/record_sort.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <string>

#include "databases/t_database_file_entry.h"
#include "support/large_buffer.h"

namespace tamberlin {

namespace {

// `record` is the key's position in the input, which is how the sorted order is turned back into
// records.
struct Key {
  int32_t id;
  uint32_t record;
};

class QuickSort {
 public:
  QuickSort(std::vector<Key>& keys, DatabaseProgress& progress, std::string_view label)
      : keys_(keys), progress_(progress), label_(label) {}

  void run() {
    if (keys_.size() < 2) return;
    // Far more levels than ordinary data ever needs, so only a pathological
    // file leaves the quicksort's own order.
    const int depthLimit = 4 * std::bit_width(keys_.size());
    // For example, 100,000 keys give bit_width 17 and a depth limit of 68.
    sort(0, static_cast<std::ptrdiff_t>(keys_.size()) - 1, depthLimit);
  }

 private:
  // partition leaves the pivot at split - 1, so the sides are lo..split-2 and split..hi. The
  // larger side is handled by the loop, and each partition uses one level of this frame's depth.
  void sort(std::ptrdiff_t lo, std::ptrdiff_t hi, int depth) {
    while (lo < hi) {
      // Post-decrement: the range still partitions when depth is 1 and goes to heap sort at 0.
      if (depth-- == 0) {
        heapSort(lo, hi);
        return;
      }
      const std::ptrdiff_t split = partition(lo, hi);
      // Recursing on the smaller side bounds the stack at log2(n) frames.
      if (split - 1 - lo < hi - split) {
        sort(lo, split - 2, depth);
        lo = split;
      } else {
        sort(split, hi, depth);
        hi = split - 2;
      }
    }
  }

  // The pivot ends at i - 1: smaller IDs before it, equal and larger after.
  std::ptrdiff_t partition(std::ptrdiff_t lo, std::ptrdiff_t hi) {
    // The middle key is the pivot, parked at lo during the scan. Trace [3,1,2]: the pivot is 1 and
    // the keys become [1,3,2]. The scan ends with i = 1, the pivot stays at 0, and the sides are
    // empty and 1..2.
    const std::ptrdiff_t mid = lo + (hi - lo) / 2;
    const int32_t pivot = at(mid).id;
    std::swap(at(mid), at(lo));
    std::ptrdiff_t i = lo + 1;
    std::ptrdiff_t j = hi;
    while (j >= i) {
      while (i <= j && at(i).id < pivot) ++i;
      while (j >= i && at(j).id >= pivot) --j;
      if (i < j) std::swap(at(i), at(j));
    }
    std::swap(at(lo), at(i - 1));
    // Progress appears only when a split falls on a multiple of 512, so reports are sparse.
    if (i % 512 == 0) report(i);
    return i;
  }

  void heapSort(std::ptrdiff_t lo, std::ptrdiff_t hi) {
    const auto byId = [](const Key& a, const Key& b) { return a.id < b.id; };
    // Ranges are inclusive, hence hi + 1. Heap sort is not stable, so equal IDs here may come out
    // in a different order than the quicksort would give.
    std::make_heap(keys_.begin() + lo, keys_.begin() + hi + 1, byId);
    std::sort_heap(keys_.begin() + lo, keys_.begin() + hi + 1, byId);
  }

  void report(std::ptrdiff_t i) {
    const auto n = static_cast<int64_t>(keys_.size());
    // The percentage is computed in 64 bits, so i * 100 cannot overflow for int-sized counts.
    progress_.status(std::string(label_) + std::to_string(i) + " / " + std::to_string(n) + " .. " +
                     std::to_string(i * 100 / n) + "% ");
    progress_.setPosition(static_cast<int>(i));
  }

  Key& at(std::ptrdiff_t index) { return keys_[static_cast<size_t>(index)]; }

  // QuickSort sorts the caller's vector in place through this reference.
  std::vector<Key>& keys_;
  DatabaseProgress& progress_;
  std::string_view label_;
};

std::vector<Key> sortedKeys(std::vector<Key> keys, DatabaseProgress& progress,
                            std::string_view label = kUserDatabaseSortLabel) {
  QuickSort(keys, progress, label).run();
  return keys;
}

}  // namespace

std::vector<uint32_t> radioIdSortOrder(std::span<const int32_t> ids, DatabaseProgress& progress,
                                       std::string_view label) {
  std::vector<Key> keys(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) keys[i] = {ids[i], static_cast<uint32_t>(i)};
  keys = sortedKeys(std::move(keys), progress, label);
  std::vector<uint32_t> order(keys.size());
  // order[k] is the input position of the k-th smallest ID.
  std::transform(keys.begin(), keys.end(), order.begin(), [](const Key& k) { return k.record; });
  return order;
}

std::vector<uint8_t> sortedUniqueRecords(std::span<const uint8_t> records, DatabaseProgress& progress) {
  constexpr size_t kSize = DatabaseEntryView::kSize;
  const size_t count = records.size() / kSize;
  std::vector<Key> keys(count);
  for (size_t i = 0; i < count; ++i) {
    keys[i] = {DatabaseEntryView(records.subspan(i * kSize, kSize)).radioId(), static_cast<uint32_t>(i)};
  }
  progress.status("Sorting the DMR database ");
  keys = sortedKeys(std::move(keys), progress);

  progress.status("Removing duplicate entries ");
  // unique keeps the first key of each run of equal IDs, so which duplicate survives depends on
  // how the sort arranged them.
  keys.erase(std::unique(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.id == b.id; }),
             keys.end());
  std::vector<uint8_t> sorted;
  // Exactly one record per remaining key, so no growth copy happens.
  reserveLargeBuffer(sorted, keys.size() * kSize);
  for (const Key& key : keys) {
    const auto from = records.subspan(size_t{key.record} * kSize, kSize);
    sorted.insert(sorted.end(), from.begin(), from.end());
  }
  return sorted;
}

// Zero or one whole record counts as ascending; trailing partial bytes are ignored.
bool idsStrictlyAscend(std::span<const uint8_t> records) {
  constexpr size_t kSize = DatabaseEntryView::kSize;
  const size_t count = records.size() / kSize;
  for (size_t i = 1; i < count; ++i) {
    if (DatabaseEntryView(records.subspan((i - 1) * kSize, kSize)).radioId() >=
        DatabaseEntryView(records.subspan(i * kSize, kSize)).radioId()) {
      return false;
    }
  }
  return true;
}

std::vector<uint8_t> sortedUniqueRecords(std::vector<uint8_t>&& records, DatabaseProgress& progress) {
  if (idsStrictlyAscend(records)) {
    // The same steps are reported, so the status reads as it always has.
    progress.status("Sorting the DMR database ");
    progress.status("Removing duplicate entries ");
    // Drops trailing partial bytes, as the sorting path does by copying only whole records.
    records.resize(records.size() - records.size() % DatabaseEntryView::kSize);
    return std::move(records);
  }
  std::vector<uint8_t> sorted = sortedUniqueRecords(std::span<const uint8_t>(records), progress);
  // The input's buffer is freed here, leaving the caller's vector empty just as on the fast path.
  std::vector<uint8_t>().swap(records);
  return sorted;
}

}  // namespace tamberlin
