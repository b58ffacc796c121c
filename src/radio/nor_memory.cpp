/*
 * Models NOR flash as a sparse map of 64 KiB pages keyed by page index counted from base_, where a
 * missing page reads as all 0xFF. forEachPagePart splits a range of offsets into per-page pieces,
 * and read, program, erase and load all work through it. program ANDs bytes in, so it can only
 * clear bits; erase restores 0xFF and drops fully covered pages; load copies bytes as given,
 * clipped to the memory.
 */
#include "radio/nor_memory.h"

#include <algorithm>

namespace tamberlin {

// Written so that no subtraction wraps: the address must not be below base, its offset must lie
// inside or at the end, and the length must fit what remains. With base 0x1000 and size 0x100,
// address 0x10F0 takes up to 0x10 bytes, and length 0 at 0x1100 passes.
bool NorMemory::contains(uint32_t address, size_t length) const {
  return address >= base_ && address - base_ <= size_ && length <= size_ - (address - base_);
}

// A missing page is created already erased, so programming into it ANDs against 0xFF.
std::vector<uint8_t>& NorMemory::page(size_t index) {
  auto& p = pages_[index];
  if (p.empty()) p.assign(kPageSize, 0xFF);
  return p;
}

template <typename Visit>
void NorMemory::forEachPagePart(uint64_t offset, size_t length, Visit visit) const {
  // Offset 0xFFF0 with length 0x20 gives two visits: page 0 at 0xFFF0 for 0x10 bytes, then page 1
  // at 0 for 0x10 bytes.
  for (size_t done = 0; done < length;) {
    const size_t index = static_cast<size_t>((offset + done) / kPageSize);
    const size_t within = static_cast<size_t>((offset + done) % kPageSize);
    const size_t n = std::min(kPageSize - within, length - done);
    visit(index, within, done, n);
    done += n;
  }
}

void NorMemory::read(uint32_t address, std::span<uint8_t> out) const {
  std::fill(out.begin(), out.end(), 0xFF);
  // Only the part inside the memory is read; the rest stays 0xFF.
  const uint64_t first = std::max<uint64_t>(address, base_);
  // Clipped in 64 bits so address plus length cannot wrap: base 0x1000, size 0x100, address 0xF80
  // and 0x100 bytes give first 0x1000, last 0x1080 and skip 0x80.
  const uint64_t last = std::min<uint64_t>(uint64_t{address} + out.size(), uint64_t{base_} + size_);
  if (first >= last) return;
  const size_t skip = static_cast<size_t>(first - address);
  forEachPagePart(first - base_, static_cast<size_t>(last - first),
                  [&](size_t index, size_t within, size_t done, size_t n) {
                    if (auto p = pages_.find(index); p != pages_.end()) {
                      std::copy_n(p->second.begin() + static_cast<long>(within), n,
                                  out.begin() + static_cast<long>(skip + done));
                    }
                  });
}

bool NorMemory::program(uint32_t address, std::span<const uint8_t> data) {
  if (!contains(address, data.size())) return false;
  forEachPagePart(address - base_, data.size(), [&](size_t index, size_t within, size_t done, size_t n) {
    std::vector<uint8_t>& p = page(index);
    // AND only clears bits: 0xF0 programmed with 0x3C leaves 0x30.
    for (size_t i = 0; i < n; ++i) p[within + i] &= data[done + i];
  });
  return true;
}

bool NorMemory::erase(uint32_t address, size_t length) {
  if (!contains(address, length)) return false;
  forEachPagePart(address - base_, length, [&](size_t index, size_t within, size_t, size_t n) {
    auto p = pages_.find(index);
    if (p == pages_.end()) return;
    // A fully covered page is dropped, since a missing page reads erased; a partly covered one is
    // filled with 0xFF. Missing pages are already erased and are skipped.
    if (n == kPageSize) {
      pages_.erase(p);
    } else {
      std::fill_n(p->second.begin() + static_cast<long>(within), n, 0xFF);
    }
  });
  return true;
}

// Clipped like read, but bytes outside the memory are dropped without failing, and existing bits
// are overwritten rather than ANDed.
void NorMemory::load(uint32_t address, std::span<const uint8_t> data) {
  const uint64_t first = std::max<uint64_t>(address, base_);
  const uint64_t last = std::min<uint64_t>(uint64_t{address} + data.size(), uint64_t{base_} + size_);
  if (first >= last) return;
  const size_t skip = static_cast<size_t>(first - address);
  forEachPagePart(first - base_, static_cast<size_t>(last - first),
                  [&](size_t index, size_t within, size_t done, size_t n) {
                    const auto part = data.subspan(skip + done, n);
                    // A page that is not there reads 0xFF already: erased parts cost no memory.
                    const bool blank =
                        std::all_of(part.begin(), part.end(), [](uint8_t b) { return b == 0xFF; });
                    if (blank && pages_.find(index) == pages_.end()) return;
                    std::copy(part.begin(), part.end(), page(index).begin() + static_cast<long>(within));
                  });
}

}  // namespace tamberlin
