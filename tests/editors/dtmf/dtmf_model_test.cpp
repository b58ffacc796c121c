/*
 * Checks the three DTMF tables over a codeplug slot: four system rows, thirty-two encode rows and
 * eight decode rows. Each test writes raw bytes into a row through the slot accessors and reads
 * them back as cell text, or it edits a cell through commitText, choose or toggle and checks the
 * bytes left behind. The tables are built from the fixture's source(), so they read the same slot
 * that the byte accessors write, and each call sees the bytes as they stand at that moment. The
 * Ack and revert-channel choices of the decode rows depend on the encode entries and on the slot's
 * channels.
 */
#include "editors/dtmf/dtmf_model.h"

#include <gtest/gtest.h>

#include "codeplug/packed_dtmf.h"
#include "editors/dtmf/dtmf_tables.h"
#include "support/signalling_fixture.h"

namespace tamberlin {
namespace {

// Turns a column enum into the int index that the table methods take; one overload per enum lets
// either table's columns be passed the same way.
int col(DtmfSystemColumn c) { return static_cast<int>(c); }
int col(DtmfDecodeColumn c) { return static_cast<int>(c); }

class DtmfTest : public test::SignallingFixture {
 protected:
  // Raw bytes of system row k in the fixture's slot; a write here is what the systems table then
  // reads.
  std::span<uint8_t> system(int k) { return dtmfSystem(*slot, k); }
  std::span<uint8_t> decode(int k) { return dtmfDecodeEntry(*slot, k); }
  // Types digits into encode entry k's message cell and stops the test at once if the table
  // refuses them; the decode Ack choices are built from these entries.
  void setEncode(int k, const std::string& digits) {
    ASSERT_TRUE(encodes.commitText(k, static_cast<int>(DtmfEncodeColumn::Message), utf8ToUtf16(digits)));
  }

  DtmfSystemTable systems{source()};
  DtmfEncodeTable encodes{source()};
  DtmfDecodeTable decodes{source()};
};

TEST_F(DtmfTest, TheListsHaveTheirFixedLengthsOnlyWithACodeplug) {
  EXPECT_EQ(systems.rowCount(), 4);
  EXPECT_EQ(encodes.rowCount(), 32);
  EXPECT_EQ(decodes.rowCount(), 8);
  // A source that returns nullptr means there is no codeplug, so the table has no rows and refuses
  // the toggle.
  DtmfSystemTable none([] { return nullptr; });
  EXPECT_EQ(none.rowCount(), 0);
  EXPECT_FALSE(none.toggle(0, col(DtmfSystemColumn::SideTone)));
}

TEST_F(DtmfTest, SystemCellsShowTheirBytes) {
  struct Case {
    DtmfSystemColumn column;
    size_t offset;
    uint8_t byte;
    const char* shown;
  };
  // Values the columns cannot show read as Unknown, as 9 does for the first digit delay, whose
  // lowest choice is 100 ms at 10; side tone, PTT ID and group code all share byte 8, so 0xFE,
  // with bit 0 clear, shows an empty side tone.
  const Case cases[] = {
      {DtmfSystemColumn::FirstDigitDelay, 0, 9, "Unknown"},
      {DtmfSystemColumn::FirstDigitDelay, 0, 10, "100 ms"},
      {DtmfSystemColumn::FirstDigitTime, 1, 2, "Unknown"},
      {DtmfSystemColumn::DigitDurationTime, 2, 3, "30 ms"},
      {DtmfSystemColumn::DigitIntervalTime, 3, 0, "Unknown"},
      {DtmfSystemColumn::StarHashDigitTime, 4, 0, "0 ms"},
      {DtmfSystemColumn::DKeyAssignment, 5, 0, "D Key"},
      {DtmfSystemColumn::DKeyAssignment, 5, 25, "250 ms"},
      {DtmfSystemColumn::NextSequence, 6, 1, "Unknown"},
      {DtmfSystemColumn::NextSequence, 6, 25, "2.5"},
      {DtmfSystemColumn::NextSequence, 6, 255, "25.5"},
      {DtmfSystemColumn::AutoResetTime, 7, 0, "Unknown"},
      {DtmfSystemColumn::AutoResetTime, 7, 10, "10 secs"},
      {DtmfSystemColumn::SideTone, 8, 0x01, "Yes"},
      {DtmfSystemColumn::SideTone, 8, 0xFE, ""},
      {DtmfSystemColumn::PttId, 8, 0x0C, "Pre & Post"},
      {DtmfSystemColumn::GroupCode, 8, 0x60, "#"},
      {DtmfSystemColumn::GroupCode, 8, 0x70, "Unknown"},
  };
  // Every case reuses row 2, so earlier bytes stay behind and each case sets only its own offset;
  // the message names the offset and byte of a failing case.
  for (const Case& c : cases) {
    system(2)[c.offset] = c.byte;
    EXPECT_EQ(systems.text(2, col(c.column)), c.shown) << c.offset << " " << int(c.byte);
  }
}

TEST_F(DtmfTest, SystemDropDownsOfferWhatCanBeStored) {
  const int delay = col(DtmfSystemColumn::FirstDigitDelay);
  system(0)[0] = 9;
  // A stored 9 matches no choice, so value() is not the first choice; that first choice is 100 ms,
  // stored as 10.
  EXPECT_FALSE(systems.value(0, delay) == std::optional<int>(systems.choices(0, delay).front().value));
  EXPECT_EQ(systems.choices(0, delay).front().text, "100 ms");
  EXPECT_TRUE(systems.choose(0, delay, systems.choices(0, delay).front().value));
  EXPECT_EQ(system(0)[0], 10);
  // 9 is not among the choices, so choose refuses it and the 10 just stored stays.
  EXPECT_FALSE(systems.choose(0, delay, 9));

  const int dkey = col(DtmfSystemColumn::DKeyAssignment);
  EXPECT_EQ(choiceTexts(systems, 0, dkey).front(), "D Key");
  // The D key assignment offers all 256 byte values, and the first one is shown as D Key.
  EXPECT_EQ(systems.choices(0, dkey).size(), 256u);
  EXPECT_EQ(choiceTexts(systems, 0, col(DtmfSystemColumn::NextSequence)).front(), "0.2");
  EXPECT_EQ(choiceTexts(systems, 0, col(DtmfSystemColumn::StarHashDigitTime)).front(), "30 ms");
  EXPECT_EQ(choiceTexts(systems, 0, col(DtmfSystemColumn::GroupCode)).back(), "#");

  // The option bits keep each other.
  system(1)[8] = 0x83;  // side tone, a kept bit 1 and bit 7
  EXPECT_TRUE(systems.choose(1, col(DtmfSystemColumn::PttId),
                             valueOf(systems, 1, col(DtmfSystemColumn::PttId), "Post Only")));
  EXPECT_TRUE(systems.choose(1, col(DtmfSystemColumn::GroupCode),
                             valueOf(systems, 1, col(DtmfSystemColumn::GroupCode), "*")));
  // Starting from 0x83, Post Only adds 0x08 and * adds 0x50, and neither clears the kept bits 1
  // and 7 or the side tone bit, so the byte becomes 0xDB.
  EXPECT_EQ(system(1)[8], 0x83 | 0x08 | 0x50);
  EXPECT_TRUE(systems.toggle(1, col(DtmfSystemColumn::SideTone)));
  // Toggling side tone flips bit 0 only: 0xDB becomes 0xDA.
  EXPECT_EQ(system(1)[8], 0x82 | 0x08 | 0x50);
  // PTT ID is a drop-down, not a switch, so toggle refuses it.
  EXPECT_FALSE(systems.toggle(1, col(DtmfSystemColumn::PttId)));
}

TEST_F(DtmfTest, TypedStringsArePackedAsDtmfDigits) {
  const int keyUp = col(DtmfSystemColumn::KeyUpEncode);
  // Offset 16 holds the digit count, here 5. From offset 17 each byte holds two digits with the
  // first in the low nibble, so 0x21 is 1 then 2 and 0xBA is A then B; lower-case letters are
  // stored and shown in upper case.
  EXPECT_TRUE(systems.commitText(0, keyUp, u"12ab#"));
  EXPECT_EQ(system(0)[16], 5);
  EXPECT_EQ(system(0)[17], 0x21);
  EXPECT_EQ(system(0)[18], 0xBA);
  EXPECT_EQ(system(0)[19], 0xFF);  // the last digit's partner nibble and the rest stay erased
  EXPECT_EQ(systems.text(0, keyUp), "12AB#");

  struct Case {
    std::u16string typed;
    std::string stored;
  };
  // Thirty digits is the most an entry keeps, so in the next case the 31st digit is dropped and
  // the count stays 30.
  const std::string thirty = "0123456789ABCD*#0123456789ABCD";
  // Spaces and characters that are no DTMF digit, such as e and x, are skipped rather than
  // refused, which leaves 79*.
  const Case cases[] = {
      {u"  7e9x*  ", "79*"},
      {utf8ToUtf16(thirty), thirty},
      {utf8ToUtf16(thirty + "5"), thirty},  // a 31st digit is dropped
      {u"", ""},
  };
  for (const Case& c : cases) {
    setEncode(3, utf16ToUtf8(c.typed));
    EXPECT_EQ(encodes.text(3, 1), c.stored) << utf16ToUtf8(c.typed);
    // The first byte of the encode entry is the digit count, so it matches the kept string's
    // length, and it is 0 for empty input.
    EXPECT_EQ(dtmfEncodeEntry(std::as_const(*slot), 3)[0], c.stored.size());
  }
  EXPECT_TRUE(decodes.commitText(7, col(DtmfDecodeColumn::DtmfId), u"*99"));
  EXPECT_EQ(decodes.text(7, col(DtmfDecodeColumn::DtmfId)), "*99");
}

TEST_F(DtmfTest, DecodeCellsShowTheirBytes) {
  struct Case {
    DtmfDecodeColumn column;
    size_t offset;
    uint8_t byte;
    const char* shown;
  };
  // Response and decode types show Unknown with the byte when the value names nothing. Ack shows
  // Encode n for a stored 32 and None for 0 or 33. An ack delay byte of 3 reads 150 ms and 0 reads
  // Off.
  const Case cases[] = {
      {DtmfDecodeColumn::ResponseType, 16, 4, "Un-Stun"},
      {DtmfDecodeColumn::ResponseType, 16, 9, "Unknown 9"},
      {DtmfDecodeColumn::DecodeType, 17, 1, "Sel Call"},
      {DtmfDecodeColumn::DecodeType, 17, 2, "Unknown 2"},
      {DtmfDecodeColumn::Ack, 18, 0, "None"},
      {DtmfDecodeColumn::Ack, 18, 32, "Encode 32"},
      {DtmfDecodeColumn::Ack, 18, 33, "None"},
      {DtmfDecodeColumn::AckDelayTime, 19, 0, "Off"},
      {DtmfDecodeColumn::AckDelayTime, 19, 3, "150 ms"},
  };
  for (const Case& c : cases) {
    decode(1)[c.offset] = c.byte;
    EXPECT_EQ(decodes.text(1, col(c.column)), c.shown) << c.offset << " " << int(c.byte);
  }
}

TEST_F(DtmfTest, OnlyEncodeEntriesWithDigitsCanBeAcknowledgedButAStoredOneStays) {
  const int ack = col(DtmfDecodeColumn::Ack);
  setEncode(1, "12");
  // Ack 5 names encode row 4, which has no digits here, yet the stored byte is still shown as
  // Encode 5.
  decode(0)[18] = 5;
  EXPECT_EQ(decodes.text(0, ack), "Encode 5");
  // Only None and the encode rows that hold digits are offered; row 1 holds 12 and is listed as
  // Encode 2, so the numbers are one-based.
  EXPECT_EQ(choiceTexts(decodes, 0, ack), (std::vector<std::string>{"None", "Encode 2"}));
  // 5 is refused while encode row 4 is empty, and the refused choose leaves the stored byte as it
  // was.
  EXPECT_FALSE(decodes.choose(0, ack, 5));
  EXPECT_EQ(decode(0)[18], 5);
  setEncode(4, "3");
  // Once row 4 holds a digit, Encode 5 becomes a valid choice.
  EXPECT_TRUE(decodes.choose(0, ack, 5));
}

TEST_F(DtmfTest, RevertChannelsAreTheAnalogueOnes) {
  const int revert = col(DtmfDecodeColumn::RevertChannel);
  // Each letter marks one channel, and the expected choices show that C2 and C4 are the analogue
  // ones.
  addChannels("dada");
  EXPECT_EQ(decodes.text(0, revert), "Selected");
  EXPECT_EQ(choiceTexts(decodes, 0, revert), (std::vector<std::string>{"Selected", "C2", "C4"}));
  // Channel 1 is digital and is refused; choose takes the one-based channel number, so 4 stores
  // C4.
  EXPECT_FALSE(decodes.choose(0, revert, 1));
  EXPECT_TRUE(decodes.choose(0, revert, 4));
  EXPECT_EQ(dtmfDecodeRevertChannel(decode(0)), 4);
  EXPECT_EQ(decodes.text(0, revert), "C4");
  // 1001 lies past the slot's channels, so it reads as Selected, like no channel at all.
  setDtmfDecodeRevertChannel(decode(0), 1001);
  EXPECT_EQ(decodes.text(0, revert), "Selected");
}

}  // namespace
}  // namespace tamberlin
