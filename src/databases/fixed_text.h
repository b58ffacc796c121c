#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

// The 8-bit texts of the database records: zero-terminated and zero-filled
// within a fixed field.
namespace tamberlin {

// Up to the first zero byte; a field without one ends at its size.
inline std::string_view fixedText(std::span<const uint8_t> record, size_t offset, size_t size) {
  const char* start = reinterpret_cast<const char*>(record.data() + offset);
  const void* zero = std::memchr(start, 0, size);
  return {start, zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - start) : size};
}

// A text longer than the field is cut, leaving room for the terminator.
inline void setFixedText(std::span<uint8_t> record, size_t offset, size_t size, std::string_view text) {
  const size_t kept = std::min(text.size(), size - 1);
  std::copy_n(text.begin(), kept, record.begin() + static_cast<std::ptrdiff_t>(offset));
  std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(offset + kept), size - kept, uint8_t{0});
}

}  // namespace tamberlin
