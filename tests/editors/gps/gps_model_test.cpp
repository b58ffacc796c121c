/*
 * Tests the GPS system table model against a slot built by the signalling fixture. The "none"
 * choice of each column is stored as zero in the first system and as all ones in the others. The
 * report interval is a count of 30-second steps from 1 to 240, with any other byte shown as "Off".
 * Revert channels and destination contacts show by name, and the revert-channel choices leave out
 * analogue channels.
 */
#include "editors/gps/gps_model.h"

#include <gtest/gtest.h>

#include "editors/gps/gps_table.h"
#include "support/signalling_fixture.h"

namespace tamberlin {
namespace {

// The model's own column numbers are used here, without the form's +1 shift.
constexpr int kRevert = static_cast<int>(GpsColumn::RevertChannel);
constexpr int kInterval = static_cast<int>(GpsColumn::ReportInterval);
constexpr int kContact = static_cast<int>(GpsColumn::DestinationContact);

class GpsTest : public test::SignallingFixture {
 protected:
  std::span<uint8_t> system(int k) { return gpsSystem(*slot, k); }
  GpsSystemTable table{source()};
};

TEST_F(GpsTest, NoneChoicesStoreZeroInTheFirstSystemAndAllOnesInTheOthers) {
  // Each letter adds one channel, 'a' analogue and 'd' digital, so "dd" gives two digital channels
  // to choose.
  addChannels("dd");
  addContacts(2);
  struct Case {
    int column;
    const char* none;
    int other;  // a value to change away from first
  };
  for (const Case& c :
       {Case{kRevert, "Current Channel", 2}, Case{kInterval, "Off", 4}, Case{kContact, "None", 1}}) {
    for (int row : {0, 4}) {
      SCOPED_TRACE(std::string(c.none) + " row " + std::to_string(row));
      // Moving to a real value first makes the later "none" choice an actual write: channel 2,
      // four steps (120 secs) or contact 1.
      ASSERT_TRUE(table.choose(row, c.column, c.other));
      // valueOf finds the choice value whose text is the none text.
      ASSERT_TRUE(table.choose(row, c.column, valueOf(table, row, c.column, c.none)));
      EXPECT_EQ(table.text(row, c.column), c.none);
      // Both rows open the none choice on value 0, even though the stored bytes below differ.
      EXPECT_EQ(table.value(row, c.column), 0);
    }
  }
  EXPECT_EQ(gpsRevertChannel(system(0)), 0);
  EXPECT_EQ(gpsRevertChannel(system(4)), 0xFFFF);
  EXPECT_EQ(gpsReportInterval(system(0)), 0);
  EXPECT_EQ(gpsReportInterval(system(4)), 0xFF);
  EXPECT_EQ(gpsDestinationContact(system(0)), 0);
  EXPECT_EQ(gpsDestinationContact(system(4)), 0xFFFF);
}

TEST_F(GpsTest, IntervalsAreHalfMinutesUpTo7200Seconds) {
  struct Case {
    uint8_t stored;
    const char* shown;
  };
  // A stored n from 1 to 240 shows n × 30 secs, for example 2 shows "60 secs"; 0, 241 and 0xFF all
  // show "Off".
  for (const Case& c : {Case{0, "Off"}, Case{1, "30 secs"}, Case{2, "60 secs"}, Case{240, "7200 secs"},
                        Case{241, "Off"}, Case{0xFF, "Off"}}) {
    setGpsReportInterval(system(3), c.stored);
    EXPECT_EQ(table.text(3, kInterval), c.shown) << int(c.stored);
  }
  // The loop leaves 0xFF stored, which maps back to choice value 0.
  EXPECT_EQ(table.value(3, kInterval), 0);  // 0xFF opens on "Off"
  const std::vector<ChoiceItem> choices = table.choices(3, kInterval);
  // "Off" plus the 240 half-minute steps make 241 choices.
  ASSERT_EQ(choices.size(), 241u);
  EXPECT_EQ(choices.back().text, "7200 secs");
  ASSERT_TRUE(table.choose(3, kInterval, choices.back().value));
  EXPECT_EQ(gpsReportInterval(system(3)), 240);
}

TEST_F(GpsTest, ChannelsAndContactsShowByNameWhileTheyHaveOne) {
  // Channels C1 to C4 are analogue, digital, digital, analogue, so only C2 and C3 are offered as
  // revert choices.
  addChannels("adda");
  addContacts(3);
  EXPECT_EQ(choiceTexts(table, 0, kRevert), (std::vector<std::string>{"Current Channel", "C2", "C3"}));
  EXPECT_FALSE(table.choose(0, kRevert, 1));  // analogue
  EXPECT_EQ(choiceTexts(table, 0, kContact), (std::vector<std::string>{"None", "K1", "K2", "K3"}));

  setGpsRevertChannel(system(1), 4);  // a stored analogue channel still shows by name
  EXPECT_EQ(table.text(1, kRevert), "C4");
  EXPECT_EQ(table.value(1, kRevert), 4);
  // Channel 7 was never set up and has no name, so the text falls back to the none text.
  setGpsRevertChannel(system(1), 7);  // no name
  EXPECT_EQ(table.text(1, kRevert), "Current Channel");
  setGpsDestinationContact(system(1), 0xFFFF);
  EXPECT_EQ(table.text(1, kContact), "None");
  setGpsDestinationContact(system(1), 3);
  EXPECT_EQ(table.text(1, kContact), "K3");
  // Column 0 shows the one-based system number.
  EXPECT_EQ(table.text(1, 0), "2");
}

}  // namespace
}  // namespace tamberlin
