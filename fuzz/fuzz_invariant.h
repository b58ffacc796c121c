#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

// What every fuzz target does with a broken invariant: it is as much a
// finding as a crash, so the run stops there with the reason.
namespace tamberlin::fuzz {

[[noreturn]] inline void fault(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  __builtin_trap();
}

inline void check(bool ok, const char* what) {
  if (!ok) fault(what);
}

// A zero-terminated text field of a stored record: printable ASCII, then
// zeros to its end.
inline void checkText(std::span<const uint8_t> record, size_t offset, size_t size) {
  bool ended = false;
  for (size_t i = offset; i < offset + size; ++i) {
    if (record[i] == 0) {
      ended = true;
    } else {
      check(!ended, "zero tail");
      check(record[i] >= 0x20 && record[i] < 0x80, "printable text");
    }
  }
  check(ended, "terminated text");
}

}  // namespace tamberlin::fuzz
