#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "databases/database_progress.h"

namespace tamberlin {

// The records (whole 248-byte records back to back) in ascending radio-ID
// order, keeping of every run of equal IDs only the record that sorts first.
// Equal IDs come out in the order the database's quicksort has always given
// them, so the same duplicate survives as in earlier files; a file that would
// drive that quicksort quadratic (one ID repeated) is finished by heap sort.
std::vector<uint8_t> sortedUniqueRecords(std::span<const uint8_t> records, DatabaseProgress& progress);
// The same, taking the records: when their IDs already strictly ascend (a
// downloaded list, a file this program wrote) one check pass hands them back
// without a sort or a copy.
std::vector<uint8_t> sortedUniqueRecords(std::vector<uint8_t>&& records, DatabaseProgress& progress);

// Whether the IDs strictly ascend: then sorting and de-duplicating change nothing.
bool idsStrictlyAscend(std::span<const uint8_t> records);

inline constexpr std::string_view kUserDatabaseSortLabel = "Sorting the DMR database ";

// The permutation of the quicksort alone, over the IDs (also what the
// repeater list is sorted by). Its progress reads `label` + "%d / %d .. %d%% ".
std::vector<uint32_t> radioIdSortOrder(std::span<const int32_t> ids, DatabaseProgress& progress,
                                       std::string_view label = kUserDatabaseSortLabel);

}  // namespace tamberlin
