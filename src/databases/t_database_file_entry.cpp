/*
 * Reads and writes a database record's fields in its byte span. The radio ID and age are
 * little-endian 32-bit values, cast between int32 and uint32 so negatives keep their bits. Texts
 * are fixed-size fields read through fixedText and written through setFixedText, both via
 * writable_.
 */
#include "databases/t_database_file_entry.h"

#include "databases/fixed_text.h"
#include "support/endian.h"

namespace tamberlin {

int32_t DatabaseEntryView::radioId() const { return static_cast<int32_t>(readLe32(bytes_, kRadioIdAt)); }

int32_t DatabaseEntryView::age() const { return static_cast<int32_t>(readLe32(bytes_, kAgeAt)); }

std::string_view DatabaseEntryView::text(size_t offset, size_t size) const {
  return fixedText(bytes_, offset, size);
}

void t_database_file_entry::setRadioId(int32_t id) {
  writeLe32(writable_, kRadioIdAt, static_cast<uint32_t>(id));
}

void t_database_file_entry::setAge(int32_t age) { writeLe32(writable_, kAgeAt, static_cast<uint32_t>(age)); }

void t_database_file_entry::setText(size_t offset, size_t size, std::string_view text) {
  setFixedText(writable_, offset, size, text);
}

}  // namespace tamberlin
