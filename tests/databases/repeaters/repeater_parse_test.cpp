#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "databases/repeater_view.h"
#include "repeater_fixture.h"

namespace tamberlin {
namespace {

using test::repeaterLine;
using RepeaterParse = test::RepeaterFixture;

TEST_F(RepeaterParse, FieldsLandInTheRecord) {
  ASSERT_EQ(parse(repeaterLine("262101", "DB0ABC", "439.5625", "1", "-7.6")), RepeaterParseResult::Ok);
  ASSERT_EQ(records().size(), 1u);
  const RepeaterEntryView r = records()[0];
  EXPECT_EQ(r.repeaterId(), 262101);
  EXPECT_EQ(r.callSign(), "DB0ABC");
  EXPECT_EQ(r.city(), "Berlin");
  EXPECT_EQ(r.country(), "Germany");
  EXPECT_EQ(r.txHz(), 439562500);
  EXPECT_EQ(r.colourCode(), 1);
  EXPECT_EQ(r.offsetHz(), -7600000);
  EXPECT_EQ(r.assigned(), "Peer");
  EXPECT_EQ(r.timeSlot(), "TS1 TS2");
  EXPECT_EQ(r.trustee(), "DL1ABC");
  EXPECT_EQ(r.mapInfo(), "Tower, 40 m");
  EXPECT_EQ(r.mapNumber(), 12);
  EXPECT_EQ(r.ipSiteConnect(), "BM");
}

// What one line with a given field becomes: kept with these values, or not.
struct LineCase {
  const char* name;
  std::string line;
  bool kept;
  int32_t txHz = 0;
  int32_t offsetHz = 0;
  int32_t colourCode = 0;
};

class RepeaterLineRules : public test::RepeaterFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RepeaterLineRules, KeepsOrRejects) {
  const LineCase& c = GetParam();
  ASSERT_EQ(parse("100,KEEP,,,,145.5,1\n" + c.line), RepeaterParseResult::Ok);
  const bool kept = records().size() == 2;
  ASSERT_EQ(kept, c.kept) << c.line;
  if (!kept) return;
  const RepeaterEntryView r = records()[1];
  EXPECT_EQ(r.txHz(), c.txHz);
  EXPECT_EQ(r.offsetHz(), c.offsetHz);
  EXPECT_EQ(r.colourCode(), c.colourCode);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RepeaterLineRules,
    ::testing::Values(
        LineCase{"negative_offset", repeaterLine("200", "A", "439.1", "3", "-0.6"), true, 439100000, -600000,
                 3},
        LineCase{"offset_100", repeaterLine("200", "A", "439.1", "3", "100"), false},
        LineCase{"offset_minus_100", repeaterLine("200", "A", "439.1", "3", "-100"), false},
        LineCase{"offset_just_below_100", repeaterLine("200", "A", "439.1", "3", "99.99999"), true, 439100000,
                 99999990, 3},
        LineCase{"no_offset", repeaterLine("200", "A", "439.1", "3", ""), true, 439100000, 0, 3},
        LineCase{"colour_code_16", repeaterLine("200", "A", "439.1", "16"), false},
        LineCase{"colour_code_15", repeaterLine("200", "A", "439.1", "15"), true, 439100000, -600000, 15},
        LineCase{"colour_code_negative", repeaterLine("200", "A", "439.1", "-1"), false},
        // The comma splits the frequency: its decimals take the colour
        // code's place.
        LineCase{"comma_decimal_mark", repeaterLine("200", "A", "439,5625", "3"), false},
        LineCase{"negative_frequency", repeaterLine("200", "A", "-439.1", "3"), false},
        LineCase{"frequency_beyond_32_bits", repeaterLine("200", "A", "5000", "3"), false},
        LineCase{"id_zero", repeaterLine("0", "A", "439.1", "3"), false},
        LineCase{"id_beyond_24_bits", repeaterLine("16777216", "A", "439.1", "3"), false},
        LineCase{"id_highest", repeaterLine("16777215", "A", "439.1", "3"), true, 439100000, -600000, 3},
        LineCase{"six_fields", "200,A,B,C,D,439.1\n", false},
        LineCase{"empty_call_sign", repeaterLine("200", "", "439.1", "3"), false}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(RepeaterParse, CallSignAndMapNumberAreCutOrZeroed) {
  ASSERT_EQ(parse("300,ABCDEFGHIJKLMNOPQRST,,,,145.6,0,,,,,,-4,\n"
                  "301,B,,,,145.6,0,,,,,,x7,\n"),
            RepeaterParseResult::Ok);
  EXPECT_EQ(records()[0].callSign(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(records()[0].mapNumber(), 0);
  EXPECT_EQ(records()[1].mapNumber(), 0);
}

TEST_F(RepeaterParse, NumbersReadWithAPointUnderAGermanLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "de_DE") == nullptr) {
    GTEST_SKIP() << "no German locale on this machine (LOCPATH may name a folder with one)";
  }
  // The process reads numbers with a decimal comma now.
  const double plain = std::strtod("145.600", nullptr);
  const RepeaterParseResult result = parse("400,DB0X,,,,145.600,2,-0.6\n");
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(plain, 145.0);
  ASSERT_EQ(result, RepeaterParseResult::Ok);
  EXPECT_EQ(records()[0].txHz(), 145600000);
  EXPECT_EQ(records()[0].offsetHz(), -600000);
}

TEST_F(RepeaterParse, SortedByIdAndTheFirstOfEqualIdsStays) {
  ASSERT_EQ(parse("30,C,,,,145.6,1\n10,A,,,,145.6,1\n30,C2,,,,145.6,1\n20,B,,,,145.6,1\n"),
            RepeaterParseResult::Ok);
  EXPECT_EQ(ids(), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_TRUE(progress.showed("Removing duplicate entries "));
}

TEST_F(RepeaterParse, DebugLogSaysWhatBecameOfEachLine) {
  const std::string text = std::string("x\n") +  // one character: not counted
                           "   \n"               // empty once trimmed
                           "1,2,3\n"
                           "5,,,,,145.6,1\n"
                           "abc,A,,,,145.6,1\n"
                           "6,A,,,,fast,1\n"
                           "7,A,,,,145.6,99\n"
                           "8,A,,,,145.6,1,250\n"
                           "9,DB0Z,Ort,Land,DE,145.6,2,-0.6,Peer,TS2,DL1A,Map,3,IP\n";
  ASSERT_EQ(parse(text, true), RepeaterParseResult::Ok);
  EXPECT_EQ(log(),
            "error line 0, empty\n"
            "error line 1, not enough parameters\n"
            "error line 2, parameter 0, 1, 5 or 6 is empty .. 5,,,,,145.6,1\n"
            "error line 3, invalid DMR ID number .. abc,A,,,,145.6,1\n"
            "error line 4, invalid frequency .. 6,A,,,,fast,1\n"
            "error line 5, out of range colour code .. 7,A,,,,145.6,99\n"
            "error line 6, out of range offset frequency .. 8,A,,,,145.6,1,250\n"
            "9, DB0Z, Ort, Land, DE, 145600000, -600000, 2, Peer, TS2, DL1A, Map, 3, IP\n"
            "error line 8, empty\n");
}

TEST_F(RepeaterParse, EmptyDataIsLoggedAndChangesNothing) {
  ASSERT_EQ(parse("1,A,,,,145.6,1\n"), RepeaterParseResult::Ok);
  EXPECT_EQ(database.parse({}, true, progress), RepeaterParseResult::NoData);
  EXPECT_EQ(log(), "error: empty database file data\n");
  EXPECT_EQ(records().size(), 1u);
}

TEST_F(RepeaterParse, NotOneUsableLineKeepsTheListAndItsFile) {
  ASSERT_EQ(parse("1,A,,,,145.6,1\n"), RepeaterParseResult::Ok);
  const auto fileBefore = test::TempDir::read(database.filePath().string());
  EXPECT_EQ(parse("<html>Service unavailable</html>\n"), RepeaterParseResult::NoUsableLine);
  EXPECT_EQ(records().size(), 1u);
  EXPECT_EQ(test::TempDir::read(database.filePath().string()), fileBefore);
  EXPECT_FALSE(progress.statuses.back().empty());
}

// Cells and search over two repeaters.
class RepeaterViewTest : public test::RepeaterFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(parse("262001,DB0AA,Aachen,NRW,Germany,439.5625,1,-7.6,Peer,TS1,DL1A,Tower,5,DE-Net\n"
                    "234001,GB7XX,Leeds,Yorkshire,United Kingdom,145.6,7,-0.6,,,,,,\n"
                    "310001,W1AW,Newington,CT,United States,0,3,,,,,,,\n"),
              RepeaterParseResult::Ok);
  }
  std::vector<int32_t> shown(std::string_view country, std::string_view search) {
    const RepeaterView view = buildRepeaterView(database.records(), country, search);
    std::vector<int32_t> out;
    for (size_t i = 0; i < view.size(); ++i) out.push_back(view.row(i).repeaterId());
    return out;
  }
};

TEST_F(RepeaterViewTest, CellTexts) {
  const RepeaterView view = buildRepeaterView(database.records(), "All ", "");
  ASSERT_EQ(view.size(), 3u);
  const auto cell = [&](size_t row, RepeaterColumn column) {
    return repeaterCellText(view.row(row), row, column);
  };
  EXPECT_EQ(cell(0, RepeaterColumn::Number), " 1");
  EXPECT_EQ(cell(0, RepeaterColumn::DmrId), "234001");
  EXPECT_EQ(cell(0, RepeaterColumn::TxMhz), " 145.60000");
  EXPECT_EQ(cell(0, RepeaterColumn::OffsetMhz), " -0.600");
  EXPECT_EQ(cell(0, RepeaterColumn::RxMhz), " 145.00000");
  EXPECT_EQ(cell(0, RepeaterColumn::ColourCode), " 7");
  EXPECT_EQ(cell(1, RepeaterColumn::OffsetMhz), " -7.600");
  EXPECT_EQ(cell(1, RepeaterColumn::RxMhz), " 431.96250");
  EXPECT_EQ(cell(1, RepeaterColumn::Map), " 5");
  EXPECT_EQ(cell(2, RepeaterColumn::TxMhz), "");
  EXPECT_EQ(cell(2, RepeaterColumn::RxMhz), "");
  EXPECT_EQ(cell(2, RepeaterColumn::OffsetMhz), "");
}

TEST_F(RepeaterViewTest, CountryFilterAndSearchOverEveryField) {
  EXPECT_EQ(shown("All ", ""), (std::vector<int32_t>{234001, 262001, 310001}));
  EXPECT_EQ(shown("germany ", ""), (std::vector<int32_t>{262001}));
  struct SearchCase {
    const char* text;
    std::vector<int32_t> ids;
  };
  const SearchCase cases[] = {
      {"2620", {262001}},
      {"gb7", {234001}},
      {"LEEDS", {234001}},
      {"yorkshire", {234001}},
      {"united", {234001, 310001}},
      {"peer", {262001}},
      {"ts1", {262001}},
      {"dl1a", {262001}},
      {"tower", {262001}},
      {"de-net", {262001}},
      {"439.56250", {262001}},
      {"-7.60000", {262001}},
      {"145.6", {234001}},
      {" 7 ", {234001, 262001}},
      {"zzz", {}},
  };
  for (const SearchCase& c : cases) EXPECT_EQ(shown("All", c.text), c.ids) << c.text;
  EXPECT_EQ(shown("United Kingdom", "united"), (std::vector<int32_t>{234001}));
}

TEST(RepeaterViewTitle, RowsAndSelection) {
  EXPECT_EQ(repeaterViewTitle(12, 0), "DMR amateur repeater list 12 ");
  EXPECT_EQ(repeaterViewTitle(12, 2), "DMR amateur repeater list  2 of 12 selected ");
}

}  // namespace
}  // namespace tamberlin
