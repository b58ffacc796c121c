/*
 * Reads and writes a repeater record's fields in its byte span: integers as little-endian 32-bit
 * values cast between int32 and uint32, texts as fixed-size fields through fixedText and
 * setFixedText.
 */
#include "databases/t_repeater_database_file_entry.h"

#include "databases/fixed_text.h"
#include "support/endian.h"

namespace tamberlin {

int32_t RepeaterEntryView::readInt(size_t offset) const {
  return static_cast<int32_t>(readLe32(bytes_, offset));
}

std::string_view RepeaterEntryView::text(size_t offset, size_t size) const {
  return fixedText(bytes_, offset, size);
}

void t_repeater_database_file_entry::writeInt(size_t offset, int32_t value) {
  writeLe32(writable_, offset, static_cast<uint32_t>(value));
}

void t_repeater_database_file_entry::setText(size_t offset, size_t size, std::string_view text) {
  setFixedText(writable_, offset, size, text);
}

}  // namespace tamberlin
