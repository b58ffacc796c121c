/*
 * Finds the DTMF systems, encode entries and decode entries inside the codeplug's DTMF section by
 * fixed offsets, and returns spans over their bytes. Each span is empty when the section offset is
 * 0 or the index is out of range. The layout is 4 systems of 48 bytes (0-191), then 32 encode
 * entries of 16 bytes (192-703), then 8 decode entries of 24 bytes from 704. It also reads and
 * writes the 16-byte DTMF string (a count byte, then packed digits) and the revert channel of a
 * decode entry.
 */
#include "editors/dtmf/dtmf_model.h"

#include <algorithm>

#include "codeplug/c_codeplug.h"
#include "codeplug/channel_number_field.h"
#include "codeplug/packed_dtmf.h"
#include "support/endian.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {
constexpr size_t kEncodesInBlock = 192;
constexpr size_t kDecodesInBlock = 704;
// Within a decode entry, bytes 0-15 are the DTMF ID string, bytes 16-21 are the fields that a
// blank entry keeps at zero, and bytes 20-21 hold the revert channel.
constexpr size_t kDtmfIdEnd = 16;
constexpr size_t kKeptBytes = 22;
constexpr size_t kRevertChannel = 20;
constexpr size_t kDtmfStringSize = 16;
}  // namespace

std::span<uint8_t> dtmfSystem(c_codeplug& slot, int k) {
  // Example: system 2 starts at dtmf + 96 and runs to dtmf + 143.
  if (slot.sections.dtmf == 0 || k < 0 || k >= kDtmfSystemCount) return {};
  return slot.bytes(slot.sections.dtmf + kDtmfSystemSize * static_cast<size_t>(k), kDtmfSystemSize);
}

std::span<uint8_t> dtmfEncodeEntry(c_codeplug& slot, int k) {
  if (slot.sections.dtmf == 0 || k < 0 || k >= kDtmfEncodeCount) return {};
  // Encode k starts at dtmf + 192 + 16k. Entry 31 ends at dtmf + 703, just before the decode
  // entries.
  return slot.bytes(slot.sections.dtmf + kEncodesInBlock + kDtmfEncodeSize * static_cast<size_t>(k),
                    kDtmfEncodeSize);
}

std::span<const uint8_t> dtmfEncodeEntry(const c_codeplug& slot, int k) {
  if (slot.sections.dtmf == 0 || k < 0 || k >= kDtmfEncodeCount) return {};
  return slot.bytes(slot.sections.dtmf + kEncodesInBlock + kDtmfEncodeSize * static_cast<size_t>(k),
                    kDtmfEncodeSize);
}

// Byte 0 is the digit count, so a count of 0 or a missing entry both count as unused.
bool dtmfEncodeIsEmpty(std::span<const uint8_t> entry) { return entry.empty() || entry[0] == 0; }

std::string dtmfEncodeDigits(std::span<const uint8_t> entry) { return dtmfStringText(entry); }

std::string dtmfStringText(std::span<const uint8_t> field) {
  if (field.empty()) return {};
  // unpackDtmf gets the packed bytes after the count, and the count tells it how many digits to
  // read.
  return unpackDtmf(field.subspan(1), field[0]);
}

int storeDtmfString(std::span<uint8_t> field, std::u16string_view text) {
  // A field shorter than 16 bytes (including the empty span of an out-of-range entry) is left
  // unchanged, and 0 is returned.
  if (field.size() < kDtmfStringSize) return 0;
  // Only ASCII can be a DTMF digit; anything else would be skipped anyway.
  std::string ascii;
  // Each non-ASCII code unit becomes '?', so only single-byte characters reach packDtmf.
  for (char16_t c : trimmed(text)) ascii += c < 0x80 ? static_cast<char>(c) : '?';
  const int count = packDtmf(field.subspan(1, kPackedDtmfBytes), ascii, kMaxPackedDtmfDigits);
  // The count byte is written after packing, so it always equals the number of digits packDtmf
  // actually stored, which can be fewer than were typed.
  field[0] = static_cast<uint8_t>(count);
  return count;
}

std::span<uint8_t> dtmfDecodeEntry(c_codeplug& slot, int k) {
  if (slot.sections.dtmf == 0 || k < 0 || k >= kDtmfDecodeCount) return {};
  // Decode k starts at dtmf + 704 + 24k. Example: entry 7 covers dtmf + 872 to dtmf + 895.
  return slot.bytes(slot.sections.dtmf + kDecodesInBlock + kDtmfDecodeSize * static_cast<size_t>(k),
                    kDtmfDecodeSize);
}

uint16_t dtmfDecodeRevertChannel(std::span<const uint8_t> entry) {
  return readChannelNumber(entry, kRevertChannel);
}

void setDtmfDecodeRevertChannel(std::span<uint8_t> entry, uint16_t channel) {
  writeChannelNumber(entry, kRevertChannel, channel);
}

void initDtmfDecodeEntry(std::span<uint8_t> entry) {
  // Entries shorter than 24 bytes are left alone. This covers the empty span that
  // resetDtmfDecodeEntry gets for an out-of-range k.
  if (entry.size() < kDtmfDecodeSize) return;
  // A packed DTMF string with no digits: count 0, every nibble 0xF.
  entry[0] = 0;
  std::fill(entry.begin() + 1, entry.begin() + kDtmfIdEnd, uint8_t{0xFF});
  // Bytes 16-21 (response type, decode type, ack, ack delay and the revert channel) become 0.
  // Bytes 22-23 then get 0xFF.
  std::fill(entry.begin() + kDtmfIdEnd, entry.begin() + kKeptBytes, uint8_t{0});
  std::fill(entry.begin() + kKeptBytes, entry.end(), uint8_t{0xFF});
}

void resetDtmfDecodeEntry(c_codeplug& slot, int k) { initDtmfDecodeEntry(dtmfDecodeEntry(slot, k)); }

}  // namespace tamberlin
