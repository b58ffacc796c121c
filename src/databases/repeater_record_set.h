#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "databases/record_set.h"
#include "databases/t_repeater_database_file_entry.h"

namespace tamberlin {

// A finished repeater list, back to back as "dmr_repeater_database.dat"
// holds it, with the text the search reads. It never changes once built: the
// window's view keeps the set it was built from while a parse makes the next.
class RepeaterRecordSet {
 public:
  RepeaterRecordSet() = default;
  // `bytes` holds whole records.
  explicit RepeaterRecordSet(std::vector<uint8_t> bytes);

  size_t size() const { return bytes_.size() / RepeaterEntryView::kSize; }
  bool empty() const { return bytes_.empty(); }
  RepeaterEntryView operator[](size_t index) const {
    return RepeaterEntryView(
        std::span<const uint8_t>(bytes_).subspan(index * RepeaterEntryView::kSize, RepeaterEntryView::kSize));
  }
  std::span<const uint8_t> bytes() const { return bytes_; }
  // Per record: the decimal ID, the lower-cased texts, the frequency and the
  // offset as "%0.5f" MHz and the colour code as "%d", zero-separated.
  const DatabaseSearchIndex& searchIndex() const { return index_; }

 private:
  std::vector<uint8_t> bytes_;
  DatabaseSearchIndex index_;
};

using SharedRepeaters = std::shared_ptr<const RepeaterRecordSet>;

SharedRepeaters emptyRepeaters();
SharedRepeaters makeRepeaters(std::vector<uint8_t> bytes);

// A frequency in Hz as MHz with five decimals ("%0.5f"), always with a '.'
// whatever the locale; `width` pads with blanks on the left, `sign` puts '+'
// before positive values ("%+7.3f" with three decimals).
std::string megahertzText(int64_t hz, int decimals, int width = 0, bool sign = false);

}  // namespace tamberlin
