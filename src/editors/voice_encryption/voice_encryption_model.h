#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "codeplug/cell_table.h"

namespace tamberlin {

class c_codeplug;

inline constexpr int kBasicKeyCount = 16;
inline constexpr size_t kBasicKeySize = 2;
inline constexpr int kEnhancedKeyCount = 8;
inline constexpr size_t kEnhancedKeySize = 16;

// Privacy key k (0-based): a little-endian number of 2 or 16 bytes, all 0xFF
// while unset. Empty when out of range.
std::span<uint8_t> basicKey(c_codeplug& slot, int k);
std::span<uint8_t> enhancedKey(c_codeplug& slot, int k);

// The key as lower-case hexadecimal, highest byte first.
std::string keyText(std::span<const uint8_t> key);

enum class KeyCommitResult {
  Stored,          // the typed number, with zeros in front
  Erased,          // an empty text: the key is unset again (all 0xFF)
  NotHexadecimal,  // nothing written
  TooLong,         // more digits than the key holds; nothing written
};
// Stores a typed key (trimmed; at most two hexadecimal digits per key byte).
KeyCommitResult commitKeyText(std::span<uint8_t> key, std::u16string_view text);

// Radios whose radio info block has a second variant byte of 0 have no
// enhanced keys, and the editor shows only the basic ones.
bool hasEnhancedKeys(const c_codeplug& slot);

enum class KeyColumn { Number, Key };

// One of the two key lists: a fixed number of keys edited in place.
class PrivacyKeyTable final : public CellTable {
 public:
  enum class Kind { Basic, Enhanced };
  PrivacyKeyTable(Kind kind, SlotSource slot) : CellTable(std::move(slot)), kind_(kind) {}

  std::vector<std::string_view> headers() const override;
  int rowCount() const override;
  std::string text(int row, int column) const override;
  CellEditing editing(int column) const override;
  TextCellRule textRule(int column) const override;

 protected:
  bool writeText(int row, int column, std::u16string_view text) override;

 private:
  std::span<uint8_t> key(int row) const;

  Kind kind_;
};

}  // namespace tamberlin
