/*
 * Tests the key tables and commitKeyText directly on the fixture's codeplug. Basic keys are two
 * bytes stored low byte first, enhanced keys are sixteen bytes shown from the last byte, typed
 * text is trimmed and checked, and empty text erases a key to 0xFF. Both PrivacyKeyTable members
 * read the buffer through source(), so bytes written via basicKey or enhancedKey show at once in
 * text().
 */
#include "editors/voice_encryption/voice_encryption_model.h"

#include <gtest/gtest.h>

#include "codeplug/codeplug_layout.h"
#include "support/signalling_fixture.h"

namespace tamberlin {
namespace {

constexpr int kKey = static_cast<int>(KeyColumn::Key);

class VoiceEncryptionTest : public test::SignallingFixture {
 protected:
  std::vector<uint8_t> bytes(std::span<const uint8_t> key) { return {key.begin(), key.end()}; }
  PrivacyKeyTable basic{PrivacyKeyTable::Kind::Basic, source()};
  PrivacyKeyTable enhanced{PrivacyKeyTable::Kind::Enhanced, source()};
};

TEST_F(VoiceEncryptionTest, BasicKeysAreStoredLowByteFirstAndShownHighByteFirst) {
  EXPECT_EQ(basic.text(0, kKey), "ffff");  // unset
  struct Case {
    std::u16string typed;
    KeyCommitResult result;
    std::vector<uint8_t> stored;
    const char* shown;
  };
  // The cases run in order on key 15, and each stored value carries into the next: a rejected text
  // (bad digit, five digits, a "0x" prefix) leaves "beef" in place.
  const Case cases[] = {
      {u"1a2", KeyCommitResult::Stored, {0xA2, 0x01}, "01a2"},
      {u" BEEF ", KeyCommitResult::Stored, {0xEF, 0xBE}, "beef"},
      {u"12g4", KeyCommitResult::NotHexadecimal, {0xEF, 0xBE}, "beef"},
      {u"12345", KeyCommitResult::TooLong, {0xEF, 0xBE}, "beef"},
      {u"0x12", KeyCommitResult::NotHexadecimal, {0xEF, 0xBE}, "beef"},
      {u"", KeyCommitResult::Erased, {0xFF, 0xFF}, "ffff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commitKeyText(basicKey(*slot, 15), c.typed), c.result) << utf16ToUtf8(c.typed);
    EXPECT_EQ(bytes(basicKey(*slot, 15)), c.stored) << utf16ToUtf8(c.typed);
    EXPECT_EQ(basic.text(15, kKey), c.shown);
  }
  // Key 16 is index 15, and each basic key takes two bytes, so its first byte sits at offset 15 ×
  // 2 = 30.
  EXPECT_EQ(slot->buffer[layout::kBasicPrivacyKeys + 30], 0xFF);  // key 16 is the table's last two bytes
  EXPECT_TRUE(basic.commitText(15, kKey, u"1a2"));
  EXPECT_EQ(slot->buffer[layout::kBasicPrivacyKeys + 30], 0xA2);
  EXPECT_FALSE(basic.commitText(15, kKey, u"zz"));
  // The text limit is 4 digits for a two-byte key and 32 for a sixteen-byte key.
  EXPECT_EQ(basic.textRule(kKey).maxLength, 4);
  EXPECT_EQ(enhanced.textRule(kKey).maxLength, 32);
}

TEST_F(VoiceEncryptionTest, EnhancedKeysReadFromTheirLastByte) {
  std::span<uint8_t> key = enhancedKey(*slot, 7);
  // With byte i holding i, the text runs from "0f" down to "00", last byte first.
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(enhanced.text(7, kKey), "0f0e0d0c0b0a09080706050403020100");

  // "5" lands in byte 0, and the other fifteen bytes are zeroed.
  EXPECT_TRUE(enhanced.commitText(7, kKey, u"5"));
  std::vector<uint8_t> five(16, 0);
  five[0] = 5;
  EXPECT_EQ(bytes(key), five);
  // One bad final digit rejects the whole 32-digit text and leaves the key as it was.
  EXPECT_EQ(commitKeyText(key, u"0102030405060708090a0b0c0d0e0f1g"), KeyCommitResult::NotHexadecimal);
  EXPECT_EQ(bytes(key), five);
  EXPECT_TRUE(enhanced.commitText(7, kKey, u""));
  EXPECT_EQ(bytes(key), std::vector<uint8_t>(16, 0xFF));
}

TEST_F(VoiceEncryptionTest, TheEnhancedListIsEmptyWhereTheRadioHasNoEnhancedKeys) {
  EXPECT_TRUE(hasEnhancedKeys(*slot));
  EXPECT_EQ(enhanced.rowCount(), 8);
  // With the second-variant byte cleared, the enhanced table has no rows and refuses commits,
  // while the basic table keeps its 16.
  slot->buffer[layout::kSecondVariant] = 0;
  EXPECT_FALSE(hasEnhancedKeys(*slot));
  EXPECT_EQ(enhanced.rowCount(), 0);
  EXPECT_FALSE(enhanced.commitText(0, kKey, u"1"));
  EXPECT_EQ(basic.rowCount(), 16);
}

}  // namespace
}  // namespace tamberlin
