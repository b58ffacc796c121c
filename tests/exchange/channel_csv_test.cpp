/*
 * Tests the channel CSV exchange of a codeplug slot: exporting channels as a quoted,
 * comma-separated file behind a fixed header, importing such files back, the editor's report texts
 * and the CSV file-name helper. The fixture places a new codeplug in slot 0, sets its band bytes
 * and blanks every channel. It builds input lines by rendering a fresh channel record through the
 * exporter's own line writer and splitting that line back into fields, so each case overrides only
 * the columns it tests. Results are checked through the slot's used count, decoded channel names
 * and fields, and the texts the scripted prompt recorded.
 */
#include "exchange/channel_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_layout.h"
#include "codeplug/list_section.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/contacts_model.h"
#include "editors/emergency/emergency_model.h"
#include "editors/groups/groups_model.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "exchange/channel_csv_format.h"
#include "session/ccommon.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

// The exact first line export writes; import cases also feed it in capitals, or without quotes and
// with semicolons, to check that the header is still recognised.
const char* const kHeader =
    "\"name\",\"mode\",\"rx freq\",\"tx freq\",\"bandwidth\",\"auto scan\",\"squelch mode\",\"lone worker\","
    "\"talk around\",\"rx only\",\"repeater slot\",\"colour code\",\"private call confirmed\",\"data call "
    "confirmed\",\"privacy mode\",\"privacy key\",\"emergency alarm ack\",\"compressed udp data header\","
    "\"display ptt id\",\"reverse burst turn off code\",\"qt reverse\",\"vox\",\"gps system\",\"admit "
    "criteria\",\"rx rel freq\",\"tx rel freq\",\"tx power\",\"scan list\",\"contact\",\"rx group\","
    "\"emergency system\",\"tx time out\",\"tx time out rekey delay\",\"decode 1\",\"decode 2\",\"decode "
    "3\",\"decode 4\",\"decode 5\",\"decode 6\",\"decode 7\",\"decode 8\",\"tx dtmf\",\"rx dtmf\",\"rx ctcss "
    "cdcss\",\"tx ctcss cdcss\",\"tx gps info\",\"rx gps info\",\"in call criteria\",\"squelch level\",\"tx "
    "power level\",\"qt reverse 2\",\"non qt\"";

// Column positions the cases change.
constexpr int kMode = 1;
constexpr int kRxFreq = 2;
// Zero-based like the header, where 0 is "name": 2 is "rx freq", 11 "colour code" and 24 "rx rel
// freq".
constexpr int kColourCode = 11;
constexpr int kRxRelFreq = 24;

// Copies each char into a byte, which is the form TempDir::write takes.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

class ChannelCsvTest : public ::testing::Test {
 protected:
  // Places a new codeplug of the model in slot 0 and blanks every channel, so used() starts at 0.
  // ASSERT_EQ in a void method returns early if placing fails, leaving slot unchanged.
  void open(int model, uint8_t bandA = 2, uint8_t bandB = 0) {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, model, silent), PlaceResult::Placed);
    slot = common.slot(0);
    slot->buffer[layout::kBandAIndex] = bandA;
    // The band B byte is written only for the Uv family; for other models bandB is ignored.
    if (modelFamily(model) == ModelFamily::Uv) slot->buffer[layout::kBandBIndex] = bandB;
    for (int i = 0; i < slot->sections.channelCount; ++i) initialiseChannel(*slot, i, u"");
  }
  // Number of used records in the channel list section, as the list counts them.
  int used() const { return usedCount(*slot, listSectionLayout(slot->sections, ListSectionId::Channels)); }
  std::string name(int index) const { return utf16ToUtf8(channelName(*slot, index)); }
  int field(int index, ChannelField f) const {
    // Gives -1 when readChannelField returns no value, so a missing field shows up as a mismatch
    // rather than a crash.
    return readChannelField(slot->channel(index), modelFamily(slot->modelCode), f).value_or(-1);
  }

  // The line of a new channel with this name, with some columns replaced.
  std::string dataLine(const std::string& channel, std::vector<std::pair<int, std::string>> changes = {}) {
    std::array<uint8_t, 64> record{};
    // A fresh record in the slot's model family and band A, so the frequencies written by default
    // fall inside the slot's band.
    initChannelRecord(record, modelFamily(slot->modelCode), slot->buffer[layout::kBandAIndex], u"");
    std::string line;
    // The exporter's line ends in a line feed, which pop_back removes before splitting.
    appendChannelCsvLine(line, record, "x");
    line.pop_back();
    std::vector<std::string> fields;
    // Splitting removes the quotes; the loop below puts each field back between quotes.
    splitChannelCsvLine(line, fields);
    fields[0] = channel;
    // Each change replaces one field by its zero-based column, after the name has been set in
    // column 0.
    for (auto& [column, value] : changes) fields[static_cast<size_t>(column)] = value;
    std::string joined;
    // Fields are joined as "a","b",... with no trailing line feed; callers add the line ends they
    // need.
    for (const std::string& f : fields) joined += (joined.empty() ? "\"" : ",\"") + f + "\"";
    return joined;
  }

  ChannelImportResult importText(const std::string& text) {
    // Every call writes in.csv again, so each import reads only the text given here.
    return importChannels(*slot, dir.write("in.csv", bytesOf(text)), prompt);
  }

  // Owns the codeplug slots; slot points into it and is reset by each open().
  CCommon common;
  // Records every message an import or export shows, so cases can check both the text and that
  // nothing was shown.
  test::ScriptedPrompt prompt;
  test::TempDir dir;
  c_codeplug* slot = nullptr;
};

// Two named channels on an MD390 with band byte 0: the file must hold the header and exactly those
// two lines.
TEST_F(ChannelCsvTest, ExportWritesTheHeaderThenOneLinePerChannel) {
  open(kModelMd390, 0);
  initialiseChannel(*slot, 0, u"Base");
  writeChannelField(slot->channel(0), ModelFamily::Kib256, ChannelField::ColourCode, 7);
  initialiseChannel(*slot, 1, u"Second");
  const std::string file = dir.file("out.csv");
  const ChannelExportResult result = exportChannels(*slot, file, prompt);
  EXPECT_EQ(result.status, ChannelExportStatus::Exported);
  // For a successful export code() is the number of channels written.
  EXPECT_EQ(result.code(), 2);
  EXPECT_TRUE(prompt.shown.empty());

  const std::vector<uint8_t> bytes = test::TempDir::read(file);
  const std::string text(bytes.begin(), bytes.end());
  const std::string header = std::string(kHeader) + "\n";
  ASSERT_EQ(text.substr(0, header.size()), header);
  // Takes the first data line, its line feed included, by finding the first line feed after the
  // header.
  const std::string first = text.substr(header.size(), text.find('\n', header.size()) - header.size() + 1);
  // The name is padded with spaces to 16 characters and some numeric fields are right-aligned,
  // e.g. the colour code 7 appears as " 7".
  EXPECT_EQ(
      first,
      "\"Base            \",\"1\",\"14500000\",\"14500000\",\"0\",\"0\",\"1\",\"0\",\"0\",\"0\",\"1\",\" "
      "7\",\"0\",\"0\",\"0\",\" 0\",\"0\",\"1\",\"1\",\"0\",\"0\",\"0\",\" 0\",\"0\",\"1\",\"1\",\"0\",\"  "
      "0\",\"    0\",\"  0\",\"  0\",\"  4\",\"  0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"  "
      "0\",\"  "
      "0\",\"65535\",\"65535\",\"1\",\"1\",\"0\",\"255\",\"3\",\"3\",\"3\"\n");
  // Three line feeds: the header and the two named channels, so blank channels are not written.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST_F(ChannelCsvTest, ExportedNamesAreWindowsTextWithoutQuotesOrBars) {
  struct Case {
    std::u16string name;
    std::string exported;
  };
  // Quotes and bars are dropped, letters are mapped to single-byte Windows text (é to 0xE9, € to
  // 0x80), a letter with no mapping becomes '?', and the result is padded to 16 characters.
  const Case cases[] = {
      {u"A\"B|C", "ABC             "},           {u"Caf\u00e9", "Caf\xe9            "},
      {u"\u20ac Euro", "\x80 Euro          "},   {u"\u4e2d", "?               "},
      {u"Sixteen chars ok", "Sixteen chars ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(channelCsvName(c.name), c.exported) << utf16ToUtf8(c.name);

  // A used channel whose name is all blanks is exported under the name the list shows.
  open(kModelUv390);
  initialiseChannel(*slot, 0, u"One");
  initialiseChannel(*slot, 1, u"Two");
  // Overwrites the second channel's 16-unit name field at offset 32 with blanks while the channel
  // stays used.
  encodeTextField(slot->channel(1).subspan(32), 16, u"  ");
  ASSERT_EQ(exportChannels(*slot, dir.file("blank.csv"), prompt).code(), 2);
  const std::vector<uint8_t> bytes = test::TempDir::read(dir.file("blank.csv"));
  // The blank name is exported as "no_name-" plus the channel's 1-based number, padded to 16.
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("\n\"no_name-2       \","), std::string::npos);
}

// Export, clear the list and import again: everything comes back but the DCDM
// switch and the reserved bits, which take the new-channel values.
TEST_F(ChannelCsvTest, ExportThenImportRestoresEveryFieldButDcdmAndReservedBits) {
  // Bits the file does not carry: byte 0 bit 6, byte 3 bits 2, 4, 5, byte 5
  // bits 2-3, byte 13 bits 5-7, byte 30 bits 2-7, byte 31 bits 2-7.
  std::array<uint8_t, 32> notCarried{};
  // A set bit marks a bit the file does not carry; e.g. 0x34 for byte 3 is bits 2, 4 and 5.
  notCarried[0] = 0x40;
  notCarried[3] = 0x34;
  notCarried[5] = 0x0C;
  notCarried[13] = 0xE0;
  notCarried[30] = 0xFC;
  notCarried[31] = 0xFC;
  for (int model : {kModelMd390, kModelUv390}) {
    SCOPED_TRACE(model);
    open(model, 2, 0);
    // Three contacts, two group lists, two emergency systems and one scan list exist, so the
    // random references set below stay valid instead of falling back to defaults.
    for (int i = 0; i < 3; ++i) initContactRecord(slot->contact(i), u"Contact");
    for (int i = 0; i < 2; ++i) initGroupListRecord(slot->groupList(i), u"Group");
    for (int i = 0; i < 2; ++i) initEmergencySystemRecord(slot->emergencySystem(i), u"Emergency");
    initScanListRecord(slot->scanList(0), u"Scan");

    // Seeded with the model code, so each model's random records are the same on every run.
    std::mt19937 random(static_cast<unsigned>(model));
    std::vector<std::vector<uint8_t>> before;
    constexpr int kChannels = 40;
    for (int i = 0; i < kChannels; ++i) {
      initialiseChannel(*slot, i, utf8ToUtf16("Channel " + std::to_string(i + 1)));
      std::span<uint8_t> r = slot->channel(i);
      // Randomises the first 32 bytes, then overwrites the reference and frequency bytes with
      // values that import accepts.
      for (size_t b = 0; b < 32; ++b) r[b] = static_cast<uint8_t>(random());
      r[6] = static_cast<uint8_t>(random() % 4);  // contacts 0..3
      r[7] = 0;
      r[10] = static_cast<uint8_t>(random() % 3);  // emergency systems 0..2
      r[11] = static_cast<uint8_t>(random() % 2);  // scan lists 0..1
      r[12] = static_cast<uint8_t>(random() % 3);  // group lists 0..2
      // Frequencies inside band A (400-480 MHz) or band B (136-174 MHz, UV only).
      encodeFrequencyHz(r.subspan(16, 4), 400000000 + static_cast<int>(random() % 8000000) * 10);
      // The UV case uses 146.52 MHz in band B; the MD390 has only band A, so it uses the top of
      // band A.
      encodeFrequencyHz(r.subspan(20, 4), modelFamily(model) == ModelFamily::Uv ? 146520000 : 479999990);
      // Keeps all 64 bytes of each record, name included, for comparison after the import.
      before.emplace_back(r.begin(), r.end());
    }
    ASSERT_EQ(exportChannels(*slot, dir.file("round.csv"), prompt).code(), kChannels);
    // Blanks the whole list so the import fills it from the first record.
    for (int i = 0; i < slot->sections.channelCount; ++i) initialiseChannel(*slot, i, u"");
    ASSERT_EQ(used(), 0);

    const ChannelImportResult result = importChannels(*slot, dir.file("round.csv"), prompt);
    EXPECT_EQ(result.code(), kChannels);
    ASSERT_EQ(used(), kChannels);
    std::array<uint8_t, 64> fresh{};
    // Band 2 matches open(model, 2, 0), so fresh holds the values a new channel gets for the bits
    // the file does not carry.
    initChannelRecord(fresh, modelFamily(model), 2, u"");
    for (int i = 0; i < kChannels; ++i) {
      const std::span<uint8_t> after = slot->channel(i);
      for (size_t b = 0; b < 32; ++b) {
        const auto expected =
            static_cast<uint8_t>((before[i][b] & ~notCarried[b]) | (fresh[b] & notCarried[b]));
        EXPECT_EQ(after[b], expected) << "channel " << i + 1 << " byte " << b;
      }
      // Bytes 32 to 63 hold the name and must come back exactly.
      EXPECT_TRUE(std::equal(after.begin() + 32, after.end(), before[i].begin() + 32)) << "name of " << i + 1;
    }
    EXPECT_TRUE(prompt.shown.empty());
  }
}

// What a file does to an empty UV channel list.
TEST_F(ChannelCsvTest, ImportRules) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // joined with line feeds
    int stored;
    std::vector<std::string> names;
    std::string message;  // the error shown, if any
  };
  open(kModelUv390);
  const std::string header = kHeader;
  // The same header upper-cased, to check that header matching ignores letter case.
  std::string capitals = header;
  std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  // The header with its quotes removed and its commas turned into semicolons.
  std::string unquotedHeader;
  for (char c : header)
    if (c != '"') unquotedHeader += c == ',' ? ';' : c;
  std::string oddQuotes = dataLine("Odd");
  // Removes the quote that closes the name before the mode field "1", leaving the line an odd
  // number of quotes.
  oddQuotes.erase(oddQuotes.find("\",\"1\""), 1);

  // Each case lists the file's lines, how many channels are stored, the names expected in list
  // order, and the one error text shown, if any.
  const std::vector<Case> cases = {
      {"a data line first", {dataLine("A"), dataLine("B")}, 0, {}, "error: invalid header line on line 1."},
      {"short lines before the header are not counted as headers",
       {"Channels of my radio", "", header, dataLine("A")},
       1,
       {"A"},
       ""},
      {"the header line number counts non-blank lines",
       {"", "a title", "", dataLine("A")},
       0,
       {},
       "error: invalid header line on line 2."},
      {"a header in capitals", {capitals, dataLine("A")}, 1, {"A"}, ""},
      {"a header without quotes, with semicolons", {unquotedHeader, dataLine("A")}, 1, {"A"}, ""},
      {"mode 7 is skipped", {header, dataLine("Seven", {{kMode, "7"}}), dataLine("B")}, 1, {"B"}, ""},
      {"a column that is not a number skips the line",
       {header, dataLine("A", {{kColourCode, "x"}}), dataLine("B")},
       1,
       {"B"},
       ""},
      {"an extra column must be a number too",
       {header, dataLine("A") + ",\"x\"", dataLine("B") + ",\"9\""},
       1,
       {"B"},
       ""},
      {"an empty name is skipped", {header, dataLine(""), dataLine("B")}, 1, {"B"}, ""},
      {"an accented letter arrives as a space", {header, dataLine("R\xe9p 1")}, 1, {"R p 1"}, ""},
      {"an odd number of quotes is skipped", {header, oddQuotes, dataLine("B")}, 1, {"B"}, ""},
      {"names are cut to 16 characters",
       {header, dataLine("Seventeen chars!!")},
       1,
       {"Seventeen chars!"},
       ""},
      {"only a header", {header}, 0, {}, "error: no channel line could be read."},
      {"an empty file", {}, 0, {}, "error: no channel line could be read."},
  };
  // Each case starts from a fresh UV390 with an empty prompt record. The status stays Imported
  // even when an error is shown; the count alone tells failure apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(kModelUv390);
    prompt.shown.clear();
    std::string text;
    // Each line, the last one included, ends with a line feed; an empty list gives an empty file.
    for (const std::string& line : c.lines) text += line + "\n";
    const ChannelImportResult result = importText(text);
    EXPECT_EQ(result.status, ChannelImportStatus::Imported);
    EXPECT_EQ(result.code(), c.stored);
    ASSERT_EQ(used(), static_cast<int>(c.names.size()));
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(name(static_cast<int>(i)), c.names[i]);
    if (c.message.empty()) {
      EXPECT_TRUE(prompt.shown.empty());
    } else {
      ASSERT_EQ(prompt.shown.size(), 1u);
      EXPECT_EQ(prompt.shown[0].text, c.message);
      EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
    }
  }
}

// Values outside a column's range or set are replaced by the column's default rather than skipping
// the line.
TEST_F(ChannelCsvTest, ColumnsOutOfRangeTakeTheirDefault) {
  open(kModelUv390);
  initScanListRecord(slot->scanList(0), u"Scan");
  const std::string text =
      std::string(kHeader) + "\n" +
      dataLine("A", {{kRxRelFreq, "9"}, {27, "2"}, {31, "300"}, {48, "-5"}, {49, "0x3"}}) + "\n" +
      dataLine("B", {{27, "1"}, {48, "1000"}, {43, "65536"}}) + "\n";
  ASSERT_EQ(importText(text).code(), 2);
  EXPECT_EQ(field(0, ChannelField::RxRefFrequency), 0);
  EXPECT_EQ(slot->channel(0)[11], 0);      // scan list 2 of 1 used
  // 4 is the value the exported new channel shows in the tx time out column.
  EXPECT_EQ(slot->channel(0)[8], 4);       // tx time out 300
  EXPECT_EQ(slot->channel(0)[15], 0);      // squelch level -5
  // Checks only the low two bits of byte 30, where the tx power level lands.
  EXPECT_EQ(slot->channel(0)[30] & 3, 3);  // 0x3 read as hexadecimal
  EXPECT_EQ(slot->channel(1)[11], 1);
  // 1000 is above the squelch range, so byte 15 takes 255, the value a new channel exports for the
  // squelch level.
  EXPECT_EQ(slot->channel(1)[15], 255);
  EXPECT_EQ(slot->channel(1)[24], 0);
  EXPECT_EQ(slot->channel(1)[25], 0);
}

TEST_F(ChannelCsvTest, ASpreadsheetFileWithCrLfAndByteOrderMarkImports) {
  open(kModelUv390);
  const std::string text =
      "\xEF\xBB\xBF" + std::string(kHeader) + "\r\n" + dataLine("A") + "\r\n" + dataLine("B") + "\r\n\r\n";
  EXPECT_EQ(importText(text).code(), 2);
  EXPECT_EQ(name(1), "B");
  EXPECT_TRUE(prompt.shown.empty());
}

// Names match without regard to case or surrounding blanks; a matching line updates that channel
// and replaces its name with the file's spelling.
TEST_F(ChannelCsvTest, ALineUpdatesTheChannelOfTheSameName) {
  open(kModelUv390);
  initialiseChannel(*slot, 0, u"Home");
  initialiseChannel(*slot, 1, u" Repeater ");
  // "dup" is added as a new channel and "Dup" then updates it, so three lines are stored but only
  // two channels are added.
  const std::string text = std::string(kHeader) + "\n" + dataLine("REPEATER", {{kColourCode, "3"}}) + "\n" +
                           dataLine("dup") + "\n" + dataLine("Dup", {{kColourCode, "9"}}) + "\n";
  EXPECT_EQ(importText(text).code(), 3);
  ASSERT_EQ(used(), 3);
  EXPECT_EQ(name(1), "REPEATER");
  EXPECT_EQ(field(1, ChannelField::ColourCode), 3);
  EXPECT_EQ(name(2), "Dup");
  EXPECT_EQ(field(2, ChannelField::ColourCode), 9);
  // Channel 0 is not named in the file and keeps the new-channel colour code 1.
  EXPECT_EQ(field(0, ChannelField::ColourCode), 1);
}

TEST_F(ChannelCsvTest, AFullListUpdatesMatchingNamesAndDropsTheRest) {
  // Every MD390 channel is filled, named C1 to C<capacity>, so no line can add a channel.
  open(kModelMd390, 2);
  const int capacity = slot->sections.channelCount;
  for (int i = 0; i < capacity; ++i) initialiseChannel(*slot, i, utf8ToUtf16("C" + std::to_string(i + 1)));
  const std::string text = std::string(kHeader) + "\n" + dataLine("New one") + "\n" +
                           dataLine("c500", {{kColourCode, "12"}}) + "\n";
  // Only "c500" is stored, updating the channel at index 499; "New one" is dropped.
  EXPECT_EQ(importText(text).code(), 1);
  EXPECT_EQ(used(), capacity);
  EXPECT_EQ(field(499, ChannelField::ColourCode), 12);
  EXPECT_EQ(name(capacity - 1), "C" + std::to_string(capacity));

  prompt.shown.clear();
  // A file holding only a new name stores nothing and shows the list-full error.
  EXPECT_EQ(importText(std::string(kHeader) + "\n" + dataLine("Another") + "\n").code(), 0);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "error: the channel list is full, no channel could be added.");
}

TEST_F(ChannelCsvTest, FrequenciesAreLimitedToTheBands) {
  struct Case {
    int model;
    uint8_t bandA;
    uint8_t bandB;
    const char* value;
    std::string stored;
  };
  // File values are in units of 10 Hz, e.g. 14552500 is 145.52500 MHz. Values outside the allowed
  // bands are clamped to the nearest band edge: band byte 0 on the MD390 allows 136 to 174 MHz,
  // band byte 2 allows 400 to 480 MHz, and the UV390 with bytes 2 and 0 allows both ranges. Band
  // bytes 9 and 9 store an empty frequency.
  const Case cases[] = {
      {kModelMd390, 0, 0, "50000000", "174.00000"}, {kModelMd390, 0, 0, "1000000", "136.00000"},
      {kModelMd390, 0, 0, "14552500", "145.52500"}, {kModelMd390, 2, 0, "14600000", "400.00000"},
      {kModelUv390, 2, 0, "14600000", "146.00000"}, {kModelUv390, 2, 0, "43912500", "439.12500"},
      {kModelUv390, 2, 0, "30000000", "400.00000"}, {kModelUv390, 2, 0, "99999999", "480.00000"},
      {kModelUv390, 9, 9, "14600000", "0.00000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " model " + std::to_string(c.model));
    open(c.model, c.bandA, c.bandB);
    ASSERT_EQ(importText(std::string(kHeader) + "\n" + dataLine("F", {{kRxFreq, c.value}}) + "\n").code(), 1);
    // frequencyFieldText shows an empty frequency as "", which the table writes as "0.00000".
    EXPECT_EQ(frequencyFieldText(slot->channel(0).subspan(16, 4)), c.stored == "0.00000" ? "" : c.stored);
  }
}

TEST_F(ChannelCsvTest, AFailedExportLeavesTheOldFileAsItWas) {
  open(kModelUv390);
  initialiseChannel(*slot, 0, u"One");
  initialiseChannel(*slot, 1, u"Two");
  const std::vector<uint8_t> old = bytesOf("the old file\n");
  struct Case {
    size_t failAfter;
    ChannelExportStatus status;
  };
  // The fourth argument makes writing fail after that many bytes: 10 is inside the header, and the
  // header's length plus 1 is just past its line feed, so the failure lands in a channel line.
  const Case cases[] = {{10, ChannelExportStatus::HeaderWriteFailed},
                        {std::string(kHeader).size() + 1, ChannelExportStatus::LineWriteFailed},
                        {std::string(kHeader).size() + 200, ChannelExportStatus::LineWriteFailed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failAfter);
    prompt.shown.clear();
    const std::string file = dir.write("out.csv", old);
    // Each case starts from the same old content in out.csv.
    const ChannelExportResult result = exportChannels(*slot, file, prompt, {c.failAfter});
    EXPECT_EQ(result.status, c.status);
    // A failed export's code() is its status value.
    EXPECT_EQ(result.code(), static_cast<int>(c.status));
    EXPECT_EQ(test::TempDir::read(file), old);
    // A single entry in the directory: the failed export leaves no other file beside out.csv.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    ASSERT_EQ(prompt.texts(), std::vector<std::string>{"Could not write to the file ..\n\n" + file});
    EXPECT_EQ(channelExportReport(result, file), "Failed to export channels too .. \n\n" + file);
  }
}

TEST_F(ChannelCsvTest, FileErrorsAreToldAndCoded) {
  open(kModelUv390);
  const std::string missingFolder = dir.file("no/such/folder/out.csv");
  EXPECT_EQ(exportChannels(*slot, missingFolder, prompt).status, ChannelExportStatus::CreateFailed);
  // A blank name gives NoFileName and shows no text; the prompt list below holds only the three
  // file errors.
  EXPECT_EQ(exportChannels(*slot, "  ", prompt).status, ChannelExportStatus::NoFileName);
  const std::string missing = dir.file("missing.csv");
  EXPECT_EQ(importChannels(*slot, missing, prompt).code(), -3);
  // A directory path cannot be opened as a file and gives OpenFailed.
  EXPECT_EQ(importChannels(*slot, dir.path().string(), prompt).status, ChannelImportStatus::OpenFailed);
  EXPECT_EQ(importChannels(*slot, "", prompt).status, ChannelImportStatus::NoFileName);
  EXPECT_EQ(prompt.texts(),
            (std::vector<std::string>{"Could not create the file ..\n\n" + missingFolder,
                                      "Could not open the file ..\n\n" + missing,
                                      "Could not open the file ..\n\n" + dir.path().string()}));

  // A default-constructed codeplug gives -1 for both directions, and export then creates no file.
  c_codeplug empty;
  EXPECT_EQ(exportChannels(empty, dir.file("x.csv"), prompt).code(), -1);
  EXPECT_EQ(importChannels(empty, missing, prompt).code(), -1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.csv")));
}

TEST(ChannelCsvReport, TheEditorsTexts) {
  EXPECT_EQ(channelExportReport({ChannelExportStatus::Exported, 12}, "/tmp/a.csv"),
            "Exported 12 channels too .. \n\n/tmp/a.csv");
  EXPECT_EQ(channelImportReport({ChannelImportStatus::Imported, 3}, "b.csv"),
            "Imported 3 channels from .. \n\nb.csv");
  // An import that stored 0 channels is reported as a failure, the same way a status other than
  // Imported is.
  EXPECT_EQ(channelImportReport({ChannelImportStatus::Imported, 0}, "b.csv"),
            "Failed to import channels from .. \n\nb.csv");
  EXPECT_EQ(channelImportReport({ChannelImportStatus::SeekFailed}, "b.csv"),
            "Failed to import channels from .. \n\nb.csv");
}

TEST(ChannelCsvName, TheCsvFilterAppendsTheExtension) {
  // A .csv suffix in any case is kept; any other name gets ".csv" appended, even when ".csv"
  // appears earlier in the name.
  const std::pair<const char*, const char*> cases[] = {
      {"list", "list.csv"},           {"list.CSV", "list.CSV"}, {"list.txt", "list.txt.csv"},
      {"a.csv.bak", "a.csv.bak.csv"}, {"x/y.csv", "x/y.csv"},
  };
  for (const auto& [given, result] : cases) EXPECT_EQ(withCsvExtension(given), result) << given;
}

}  // namespace
}  // namespace tamberlin
