/*
 * Reads and writes the basic and enhanced privacy keys as hexadecimal text. basicKey and
 * enhancedKey locate a key's bytes from offsets in the section table. keyText renders those bytes
 * highest byte first, and commitKeyText parses typed text back into the little-endian layout.
 * PrivacyKeyTable ties these to a two-column cell table, picks basic or enhanced by its kind and
 * fetches the slot anew on every call.
 */
#include "editors/voice_encryption/voice_encryption_model.h"

#include <algorithm>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_layout.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {

// This is the filter for typed text. It allows both cases, while keyText always writes lower case.
constexpr std::string_view kHexDigits = "0123456789ABCDEFabcdef";

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return 10 + (c - u'a');
  if (c >= u'A' && c <= u'F') return 10 + (c - u'A');
  return -1;
}

}  // namespace

std::span<uint8_t> basicKey(c_codeplug& slot, int k) {
  // An offset of 0 means the codeplug has no block of basic keys.
  if (slot.sections.basicPrivacyKeys == 0 || k < 0 || k >= kBasicKeyCount) return {};
  return slot.bytes(slot.sections.basicPrivacyKeys + kBasicKeySize * static_cast<size_t>(k), kBasicKeySize);
}

std::span<uint8_t> enhancedKey(c_codeplug& slot, int k) {
  if (slot.sections.enhancedPrivacyKeys == 0 || k < 0 || k >= kEnhancedKeyCount) return {};
  return slot.bytes(slot.sections.enhancedPrivacyKeys + kEnhancedKeySize * static_cast<size_t>(k),
                    kEnhancedKeySize);
}

std::string keyText(std::span<const uint8_t> key) {
  static constexpr char kLower[] = "0123456789abcdef";
  std::string text;
  // The bytes are walked from last to first because the last byte is the highest, so {0x34, 0x12}
  // reads as "1234".
  for (auto byte = key.rbegin(); byte != key.rend(); ++byte) {
    text += kLower[*byte >> 4];
    text += kLower[*byte & 0x0F];
  }
  return text;
}

KeyCommitResult commitKeyText(std::span<uint8_t> key, std::u16string_view typed) {
  const std::u16string text = trimmed(typed);
  if (text.empty()) {
    // An empty text fills the key with 0xFF, the unset value, rather than with zeros.
    std::fill(key.begin(), key.end(), uint8_t{0xFF});
    return KeyCommitResult::Erased;
  }
  const size_t digits = key.size() * 2;
  // For a 2-byte key, 5 digits return TooLong and leave the key as it was.
  if (text.size() > digits) return KeyCommitResult::TooLong;
  // Short input is padded on the left: "ab" for a 2-byte key becomes "00ab" and is stored as
  // {0xab, 0x00}.
  const std::u16string padded = std::u16string(digits - text.size(), u'0') + text;
  // The bytes are built in a scratch buffer, so a bad digit found partway through leaves the key
  // unchanged.
  std::vector<uint8_t> bytes(key.size());
  // The leftmost pair is the highest byte, stored last.
  for (size_t pair = 0; pair < key.size(); ++pair) {
    const int high = hexValue(padded[2 * pair]);
    const int low = hexValue(padded[2 * pair + 1]);
    if (high < 0 || low < 0) return KeyCommitResult::NotHexadecimal;
    bytes[key.size() - 1 - pair] = static_cast<uint8_t>(high << 4 | low);
  }
  std::copy(bytes.begin(), bytes.end(), key.begin());
  return KeyCommitResult::Stored;
}

bool hasEnhancedKeys(const c_codeplug& slot) {
  // If the byte cannot be read, the radio counts as having no enhanced keys.
  const std::span<const uint8_t> variant = slot.bytes(layout::kSecondVariant, 1);
  return !variant.empty() && variant[0] != 0;
}

std::vector<std::string_view> PrivacyKeyTable::headers() const { return {"No.", "Key"}; }

int PrivacyKeyTable::rowCount() const {
  const c_codeplug* s = slot();
  if (!s) return 0;
  if (kind_ == Kind::Basic) return kBasicKeyCount;
  // Enhanced rows exist only where the variant byte allows them, so the enhanced table reports 0
  // rows whenever its list is hidden.
  return hasEnhancedKeys(*s) ? kEnhancedKeyCount : 0;
}

std::span<uint8_t> PrivacyKeyTable::key(int row) const {
  c_codeplug* s = slot();
  if (!s) return {};
  return kind_ == Kind::Basic ? basicKey(*s, row) : enhancedKey(*s, row);
}

std::string PrivacyKeyTable::text(int row, int column) const {
  if (!slot()) return {};
  // The number column counts from 1.
  if (static_cast<KeyColumn>(column) == KeyColumn::Number) return std::to_string(row + 1);
  return keyText(key(row));
}

CellEditing PrivacyKeyTable::editing(int column) const {
  return static_cast<KeyColumn>(column) == KeyColumn::Key ? CellEditing::Text : CellEditing::None;
}

TextCellRule PrivacyKeyTable::textRule(int) const {
  // The length cap is two digits per key byte, the same limit that commitKeyText enforces.
  return {static_cast<int>(2 * (kind_ == Kind::Basic ? kBasicKeySize : kEnhancedKeySize)), kHexDigits};
}

bool PrivacyKeyTable::writeText(int row, int, std::u16string_view text) {
  const std::span<uint8_t> k = key(row);
  if (k.empty()) return false;
  const KeyCommitResult result = commitKeyText(k, text);
  // NotHexadecimal and TooLong report failure, and in both cases the key bytes stay as they were.
  return result == KeyCommitResult::Stored || result == KeyCommitResult::Erased;
}

}  // namespace tamberlin
