#pragma once

// Counts what one fuzz input makes the code allocate through operator new, so
// a harness can fail an input whose peak grows far beyond its size (a line of
// commas taking gigabytes) long before the process would run out of memory.
// Include it in exactly one file of a target: it replaces operator new.
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace tamberlin::fuzz {

inline std::atomic<size_t> gLive{0};
inline std::atomic<size_t> gPeak{0};

inline void* counted(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const size_t live = gLive += malloc_usable_size(p);
  size_t peak = gPeak.load();
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
  }
  return p;
}

inline void released(void* p) {
  if (p == nullptr) return;
  gLive -= malloc_usable_size(p);
  std::free(p);
}

// Watches one input: the peak above what was live when it began must stay
// within `perByte` times the input size plus `kept` (what the parse keeps,
// known only at the end) plus a fixed allowance.
class MemoryBound {
 public:
  explicit MemoryBound(size_t inputSize) : inputSize_(inputSize), start_(gLive.load()) { gPeak = start_; }
  void check(size_t kept, size_t perByte = 3, size_t allowance = size_t{1} << 20) const {
    const size_t grown = gPeak.load() - start_;
    const size_t bound = perByte * inputSize_ + kept + allowance;
    if (grown > bound) {
      std::fprintf(stderr,
                   "invariant broken: an input of %zu bytes peaked at %zu allocated bytes (bound %zu)\n",
                   inputSize_, grown, bound);
      std::abort();
    }
  }

 private:
  size_t inputSize_;
  size_t start_;
};

}  // namespace tamberlin::fuzz

void* operator new(size_t size) { return tamberlin::fuzz::counted(size); }
void* operator new[](size_t size) { return tamberlin::fuzz::counted(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return tamberlin::fuzz::counted(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { tamberlin::fuzz::released(p); }
void operator delete[](void* p) noexcept { tamberlin::fuzz::released(p); }
void operator delete(void* p, size_t) noexcept { tamberlin::fuzz::released(p); }
void operator delete[](void* p, size_t) noexcept { tamberlin::fuzz::released(p); }
