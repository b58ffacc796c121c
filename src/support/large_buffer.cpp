/*
 * Asks Linux to back the 2 MiB-aligned middle of a block with huge pages; elsewhere it does
 * nothing.
 */
#include "support/large_buffer.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tamberlin {

void adviseLargePages(void* data, size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  if (size < 2 * kHugePage) return;
  const auto start = reinterpret_cast<uintptr_t>(data);
  // Only whole 2 MiB pages inside the block qualify: 5 MiB starting at 0x1000 gives 0x200000 to
  // 0x400000.
  const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (start + size) & ~(kHugePage - 1);
  // Only advice: where the system declines, the buffer works as before.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

void reserveLargeBuffer(std::vector<uint8_t>& buffer, size_t size) {
  buffer.reserve(size);
  adviseLargePages(buffer.data(), buffer.capacity());
}

}  // namespace tamberlin
