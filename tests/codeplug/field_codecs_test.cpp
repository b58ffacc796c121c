/*
 * Tests the codecs that turn single codeplug fields into bytes and back: UTF-16 name fields, BCD
 * frequencies and band limits, tone words and the tone menu, 3- and 4-byte radio IDs, packed DTMF
 * digits and BCD date stamps. Most tests are tables of inputs with the bytes or text expected. The
 * BCD frequency encoder is also compared with a reference built from printf formatting, over every
 * code its four bytes can hold and at the rounding edges.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/bcd_date_time.h"
#include "codeplug/bcd_frequency.h"
#include "codeplug/packed_dtmf.h"
#include "codeplug/radio_id.h"
#include "codeplug/text_field.h"
#include "codeplug/tone_word.h"

namespace tamberlin {
namespace {

// Builds a zeroed field of fieldUnits 16-bit units and writes the values into the first units
// little-endian, low byte first.
std::vector<uint8_t> units(std::initializer_list<uint16_t> values, size_t fieldUnits = 16) {
  std::vector<uint8_t> bytes(fieldUnits * 2, 0);
  size_t i = 0;
  for (uint16_t v : values) {
    bytes[2 * i] = static_cast<uint8_t>(v);
    bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    ++i;
  }
  return bytes;
}

TEST(TextField, EncodesPaddedAndCutAtTheFieldLength) {
  std::vector<uint8_t> field(32, 0xEE);
  // Each character takes two bytes with the high byte 0, and the field is zeroed past the text.
  encodeTextField(field, 16, u"ABC");
  std::vector<uint8_t> expected(32, 0);
  expected[0] = 'A';
  expected[2] = 'B';
  expected[4] = 'C';
  EXPECT_EQ(field, expected);

  // Twenty characters are cut to the field's 16 units.
  encodeTextField(field, 16, u"ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(decodeTextField(field, 16), u"ABCDEFGHIJKLMNOP");
  EXPECT_EQ(field[30], 'P');  // full field: no terminator
  EXPECT_EQ(field[31], 0);
}

TEST(TextField, Decodes) {
  struct Case {
    const char* what;
    std::vector<uint8_t> field;
    int number;
    std::u16string expected;
  };
  std::vector<uint8_t> erased(32, 0xFF);
  // The number is the record's place in a listing: with one, an erased or all-blank name shows as
  // "no_name-N", while -1 marks a stored name and gives an empty string; a zero first unit reads
  // as empty even when listed.
  const std::vector<Case> cases = {
      {"erased, listed", erased, 7, u"no_name-7"},
      {"erased, stored name", erased, -1, u""},
      {"zero first unit, listed", units({0, 'A'}), 3, u""},
      {"blanks around", units({' ', ' ', 'A', 'B', ' '}), -1, u"AB"},
      {"only blanks, listed", units({' ', ' '}), 12, u"no_name-12"},
      {"stops at 0xFFFF", units({'A', 0xFFFF, 'B'}), -1, u"A"},
      {"no field", {}, 5, u""},
      {"non-ASCII", units({0x00C4, 'x'}), -1, u"\u00C4x"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeTextField(c.field, 16, c.number), c.expected) << c.what;
}

TEST(TextField, NeverReadsPastAShortField) {
  const std::vector<uint8_t> three = {'A', 0, 'B'};  // one and a half units
  // Three bytes hold one whole unit, so only "A" is decoded and the odd byte is ignored.
  EXPECT_EQ(decodeTextField(three, 16), u"A");
  std::vector<uint8_t> small(4, 0xEE);
  // A four-byte field takes just two of the six characters.
  encodeTextField(small, 16, u"ABCDEF");
  EXPECT_EQ(decodeTextField(small, 16), u"AB");
}

TEST(BcdFrequency, EncodesAndDecodes) {
  struct Case {
    double mhz;
    std::array<uint8_t, 4> bytes;
    const char* text;
  };
  // A frequency is stored as eight decimal digits in steps of 0.00001 MHz, two per byte with the
  // lowest pair first: 145.6125 is 14561250, giving 0x50, 0x12, 0x56, 0x14.
  const Case cases[] = {
      {145.6125, {0x50, 0x12, 0x56, 0x14}, "145.61250"},  {438.5, {0x00, 0x00, 0x85, 0x43}, "438.50000"},
      {27.125, {0x00, 0x25, 0x71, 0x02}, "027.12500"},    {0.0, {0, 0, 0, 0}, "000.00000"},
      {999.99999, {0x99, 0x99, 0x99, 0x99}, "999.99999"},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 4> bytes{};
    ASSERT_TRUE(encodeBcdFrequency(bytes, c.mhz)) << c.text;
    EXPECT_EQ(bytes, c.bytes) << c.text;
    EXPECT_EQ(bcdFrequencyText(bytes), c.text);
    EXPECT_DOUBLE_EQ(decodeBcdFrequencyMhz(bytes), std::stod(c.text));
  }
}

// The encoder as it was: the digits of printf's "%9.5f". The integer encoder
// must give the same bytes for every double.
std::optional<std::array<uint8_t, 4>> formattedEncoding(double mhz) {
  // A negative value or NaN fails this comparison and is refused.
  if (!(mhz >= 0.0)) return std::nullopt;
  char text[64];
  std::snprintf(text, sizeof text, "%9.5f", mhz);
  // "%9.5f" gives exactly nine characters with the point at index 3 only below 1000 after
  // rounding, so a longer text such as "1000.00000" is refused.
  if (text[9] != '\0' || text[3] != '.') return std::nullopt;
  // The leading space of a value below 100 counts as the digit 0.
  const auto digit = [](char c) { return static_cast<uint8_t>(c == ' ' ? 0 : c - '0'); };
  const auto pair = [&](char high, char low) { return static_cast<uint8_t>(digit(high) << 4 | digit(low)); };
  // Pairs the digits lowest first, skipping the point at index 3: "145.61250" gives (5,0), (1,2),
  // (5,6), (1,4).
  return std::array<uint8_t, 4>{pair(text[7], text[8]), pair(text[5], text[6]), pair(text[2], text[4]),
                                pair(text[0], text[1])};
}

std::optional<std::array<uint8_t, 4>> integerEncoding(double mhz) {
  std::array<uint8_t, 4> bytes{};
  if (!encodeBcdFrequency(bytes, mhz)) return std::nullopt;
  return bytes;
}

// Packs the eight decimal digits of code two per byte, lowest pair first: the bytes the encoder
// must give for code / 1e5 MHz.
std::array<uint8_t, 4> codeDigits(uint32_t code) {
  std::array<uint8_t, 4> bytes{};
  for (uint8_t& b : bytes) {
    b = static_cast<uint8_t>((code / 10 % 10) << 4 | code % 10);
    code /= 100;
  }
  return bytes;
}

TEST(BcdFrequency, TheIntegerEncoderMatchesTheFormattedOne) {
  // Every code the four bytes hold, as the double a caller computes for it.
  // (Formatting each of the 10^8 would take minutes; it gives the code's own
  // digits, as the sampled comparison below shows.)
  for (uint32_t code = 0; code < 100000000; ++code) {
    const auto got = integerEncoding(code / 1e5);
    // FAIL ends the test at the first mismatch and reports the code.
    if (!got || *got != codeDigits(code)) FAIL() << code;
  }
  // Against the formatted encoder: sampled codes, the points halfway between
  // neighbouring codes and the doubles on either side of them (where the
  // fifth decimal rounds), every tie a double can hold exactly (the odd
  // multiples of 1/64) and the edges.
  std::vector<double> values = {0.0,
                                5e-324,
                                1e-6,
                                4.9999e-6,
                                5e-6,
                                5.0001e-6,
                                999.99999,
                                999.999994999,
                                999.999995,
                                999.999996,
                                1000.0,
                                1e300,
                                -1.0,
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  for (uint32_t code = 0; code < 100000000; code += 997) {
    // The midpoint and the doubles just below and above it are where rounding the fifth decimal
    // moves from one code to the next.
    const double half = (code + 0.5) / 1e5;
    for (const double mhz : {code / 1e5, half, std::nextafter(half, 0.0), std::nextafter(half, 2000.0)})
      values.push_back(mhz);
  }
  // Each odd k/64 below 1000 has six decimals ending in 5, such as 1/64 = 0.015625, so it is an
  // exact tie at the fifth decimal.
  for (int k = 1; k < 64000; k += 2) values.push_back(k / 64.0);
  // Comparing the optionals also requires both encoders to refuse the same values.
  for (const double mhz : values) ASSERT_EQ(integerEncoding(mhz), formattedEncoding(mhz)) << mhz;

  // Minus zero was formatted " -0.00000", whose sign landed in the top digit
  // as 0xD: it is zero.
  EXPECT_EQ(integerEncoding(-0.0), codeDigits(0));
}

TEST(BcdFrequency, RefusesWhatFourBytesCannotHold) {
  // 999.999996 rounds up to 1000.00000, past eight digits, so it is refused like 1000 and
  // negatives.
  for (double mhz : {1000.0, 999.999996, -1.0}) {
    std::array<uint8_t, 4> bytes = {1, 2, 3, 4};
    EXPECT_FALSE(encodeBcdFrequency(bytes, mhz)) << mhz;
    // A refused value leaves the bytes untouched.
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{1, 2, 3, 4}));
  }
  const std::array<uint8_t, 4> erased = {0xFF, 0xFF, 0xFF, 0xFF};
  // Nibbles that are not decimal digits show as question marks.
  EXPECT_EQ(bcdFrequencyText(erased), "???.?????");
}

TEST(BandLimit, Decodes) {
  // A band limit is four BCD digits in tenths of a MHz: 0x1745 is 1745 tenths, 174.5 MHz, and
  // 0xFFFF has no value.
  EXPECT_DOUBLE_EQ(*bandLimitMhz(0x4000), 400.0);
  EXPECT_DOUBLE_EQ(*bandLimitMhz(0x1360), 136.0);
  EXPECT_DOUBLE_EQ(*bandLimitMhz(0x1745), 174.5);
  EXPECT_FALSE(bandLimitMhz(0xFFFF).has_value());
}

TEST(ToneWord, Encodes) {
  // A CTCSS tone is stored as BCD tenths of a hertz, so 67.0 Hz is 0x0670.
  EXPECT_EQ(ctcssToneWord(67.0f), 0x0670);
  EXPECT_EQ(ctcssToneWord(79.7f), 0x0797);  // the float lies just below 79.7
  EXPECT_EQ(ctcssToneWord(254.1f), 0x2541);
  // A DCS code is its digits in BCD with 0x8000 set, and 0x4000 added when inverted.
  EXPECT_EQ(dcsToneWord(23, false), 0x8023);
  EXPECT_EQ(dcsToneWord(23, true), 0xC023);
  EXPECT_EQ(dcsToneWord(754, true), 0xC754);
  // A thousands count of 15 fills the top nibble as 0xF.
  EXPECT_EQ(bcdToneWord(15999), 0xF999);
}

TEST(ToneWord, ChoicesInTheirOrder) {
  const auto& choices = toneChoices();
  // One "None" entry, 50 CTCSS tones, 104 DCS codes and the same 104 inverted, at indexes 0, 1 to
  // 50, 51 to 154 and 155 to 258.
  ASSERT_EQ(choices.size(), 1u + 50u + 104u + 104u);
  EXPECT_EQ(choices[0].text, "None");
  EXPECT_EQ(choices[0].word, kToneNone);
  EXPECT_EQ(choices[1].text, "67.0 Hz");
  EXPECT_EQ(choices[50].text, "254.1 Hz");
  EXPECT_EQ(choices[51].text, "D 23");
  EXPECT_EQ(choices[51].word, 0x8023);
  EXPECT_EQ(choices[154].text, "D 754");
  EXPECT_EQ(choices[155].text, "D 23 inv");
  EXPECT_EQ(choices[258].text, "D 754 inv");
  EXPECT_EQ(choices[258].word, 0xC754);
  // Every word is distinct, so a stored word names exactly one entry.
  for (size_t i = 0; i < choices.size(); ++i)
    EXPECT_EQ(toneChoiceIndex(choices[i].word), static_cast<int>(i));
}

TEST(ToneWord, ZeroReadsAsNoneAndIsWrittenBackAsFfff) {
  EXPECT_EQ(toneChoiceIndex(0x0000), 0);
  // 0x0000 is shown as None and written back as 0xFFFF, a listed word passes through unchanged,
  // and an unlisted word has index -1.
  EXPECT_EQ(normalisedToneWord(0x0000), 0xFFFF);
  EXPECT_EQ(normalisedToneWord(0x0885), 0x0885);
  EXPECT_EQ(toneChoiceIndex(0x1234), -1);
}

TEST(RadioId, ThreeAndFourByteForms) {
  std::array<uint8_t, 3> three{};
  // 3-byte IDs are little-endian, so 16777215 fills all three bytes with 0xFF.
  writeRadioId3(three, 16777215);
  EXPECT_EQ(three, (std::array<uint8_t, 3>{0xFF, 0xFF, 0xFF}));
  writeRadioId3(three, 2621234);
  EXPECT_EQ(readRadioId3(three), 2621234u);

  struct Case {
    std::array<uint8_t, 4> bytes;
    std::optional<uint32_t> shown;
  };
  // A 4-byte ID is shown only when it is at most 16777215; anything higher, top bit set or not,
  // shows nothing.
  const Case cases[] = {
      {{0xD2, 0x04, 0x00, 0x00}, 1234},         {{0xFF, 0xFF, 0xFF, 0x00}, 16777215},
      {{0x00, 0x00, 0x00, 0x01}, std::nullopt},  // above the largest ID
      {{0x00, 0x00, 0x00, 0x80}, std::nullopt},  // top bit set
      {{0xFF, 0xFF, 0xFF, 0xFF}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readRadioId4(c.bytes), c.shown);

  std::array<uint8_t, 4> four{};
  // Writing clamps to 0..16777215, so 16777216 reads back as 16777215 and -5 as 0.
  writeRadioId4(four, 16777216);
  EXPECT_EQ(readRadioId4(four), 16777215u);
  writeRadioId4(four, -5);
  EXPECT_EQ(readRadioId4(four), 0u);
}

TEST(PackedDtmf, Packs) {
  struct Case {
    const char* text;
    int maxDigits;
    int count;
    std::vector<uint8_t> firstBytes;
  };
  // Digits pack two per byte, the first in the low nibble: * is 0xE, # is 0xF, A to D in either
  // case are 0xA to 0xD and unused nibbles are 0xF; other characters such as '-' are skipped and
  // maxDigits cuts the rest.
  const Case cases[] = {
      {"12*#a", 16, 5, {0x21, 0xFE, 0xFA, 0xFF, 0xFF}},
      {"1-2", 16, 2, {0x21, 0xFF}},
      {"0123456789", 4, 4, {0x10, 0x32, 0xFF}},
      {"", 16, 0, {0xFF}},
      {"ABCDabcd", 30, 8, {0xBA, 0xDC, 0xBA, 0xDC, 0xFF}},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 15> bytes{};
    EXPECT_EQ(packDtmf(bytes, c.text, c.maxDigits), c.count) << c.text;
    for (size_t i = 0; i < c.firstBytes.size(); ++i)
      EXPECT_EQ(bytes[i], c.firstBytes[i]) << c.text << " byte " << i;
    // Every byte after the digits, up to the fifteenth, becomes 0xFF although the array started
    // zeroed.
    EXPECT_EQ(bytes[14], 0xFF);
  }
}

TEST(PackedDtmf, UnpacksWithinItsBytes) {
  const std::array<uint8_t, 15> bytes = {0x21, 0xFE, 0xFA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // The count limits the digits read, and the nibble 0xA comes back as "A".
  EXPECT_EQ(unpackDtmf(bytes, 5), "12*#A");
  EXPECT_EQ(unpackDtmf(bytes, 0), "");
  // 15 bytes hold at most 30 digits, whatever the stored count says.
  EXPECT_EQ(unpackDtmf(bytes, 200).size(), 30u);  // a corrupt count stops at 30 digits
  // The span's size limits too: two bytes give four digits even with a count of 30.
  EXPECT_EQ(unpackDtmf(std::span(bytes).first(2), 30), "12*#");
}

TEST(BcdDateTime, ShowsTheStamp) {
  const std::array<uint8_t, 7> stamp = {0x20, 0x18, 0x08, 0x12, 0x14, 0x34, 0x05};
  // Seven BCD bytes: century, year, month, day, hour, minute, second.
  EXPECT_EQ(bcdDateTimeText(stamp), "2018.08.12  14:34:05");
  const std::array<uint8_t, 7> none = {0xFF, 0x18, 0x08, 0x12, 0x14, 0x34, 0x05};
  // A first byte that is not BCD gives an empty text.
  EXPECT_EQ(bcdDateTimeText(none), "");
}

}  // namespace
}  // namespace tamberlin
