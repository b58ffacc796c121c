/*
 * Tests the emergency-system table and the list engine that adds, renames, deletes and moves
 * systems in a codeplug slot. The engine is rebuilt from the slot and the emergency list section
 * on each call, while the table reads the same slot through source(), so an edit made through the
 * engine shows in the table's rows at once. Deletes and moves also clear or renumber the
 * emergency-system byte of channels, and a scripted prompt answers the delete question. The last
 * test covers the header's three drop-downs and one decode switch, both with and without a
 * codeplug.
 */
#include "editors/emergency/emergency_model.h"

#include <gtest/gtest.h>

#include "codeplug/codeplug_layout.h"
#include "editors/emergency/emergency_table.h"
#include "support/scripted_prompt.h"
#include "support/signalling_fixture.h"

namespace tamberlin {
namespace {

// These are column indexes of the table itself, with no hidden list column in front of them.
constexpr int kAlarmType = static_cast<int>(EmergencyColumn::AlarmType);
constexpr int kAlarmMode = static_cast<int>(EmergencyColumn::AlarmMode);
constexpr int kRevert = static_cast<int>(EmergencyColumn::RevertChannel);
constexpr int kPolite = static_cast<int>(EmergencyColumn::PoliteRetries);

class EmergencyTest : public test::SignallingFixture {
 protected:
  void SetUp() override {
    SignallingFixture::SetUp();
    // The section is read from the slot, so it can only be looked up after the base SetUp has made
    // that slot.
    section = emergencyListSection(*slot);
  }
  ListEngine engine() { return ListEngine(*slot, section); }
  void addSystems(std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) {
      // insert(-1) appends and returns the new row's index, and the index must be valid before the
      // row is renamed.
      const int index = engine().insert(-1);
      ASSERT_GE(index, 0);
      ASSERT_TRUE(engine().rename(index, name));
    }
  }
  // Channel numbers here are one-based, so channel 1 is slot channel 0.
  uint8_t systemOf(int channel) { return ChannelRecord(slot->channel(channel - 1)).emergencySystem(); }
  void setSystemOf(int channel, uint8_t system) {
    ChannelRecord(slot->channel(channel - 1)).setEmergencySystem(system);
  }

  ListSection section;
  EmergencySystemTable table{source()};
  test::ScriptedPrompt prompt;
};

TEST_F(EmergencyTest, ANewSystemShowsItsDefaults) {
  ASSERT_EQ(table.rowCount(), 0);
  ASSERT_EQ(engine().insert(-1), 0);
  // A new row shows its one-based number first, followed by its default field texts.
  EXPECT_EQ(rowTexts(table, 0), (std::vector<std::string>{"1", "New system", "Silent with Voice", "Unknown",
                                                          "None", "15", "5", "10 secs"}));
  // The alarm byte stays erased and the two bytes at the end are set.
  EXPECT_EQ(slot->emergencySystem(0)[32], 0xFF);
  EXPECT_EQ(slot->emergencySystem(0)[38], 0xFF);
  EXPECT_EQ(slot->emergencySystem(0)[39], 0xFF);
}

TEST_F(EmergencyTest, AddAppendsUpToThirtyTwoSystems) {
  for (int i = 0; i < kEmergencySystemCount; ++i) ASSERT_EQ(engine().insert(-1), i);
  // A 33rd insert fails with -2 and the row count stays at 32.
  EXPECT_EQ(engine().insert(-1), -2);
  EXPECT_EQ(table.rowCount(), 32);
}

TEST_F(EmergencyTest, CellsShowAndWriteTheirFields) {
  addSystems({u"A"});
  std::span<uint8_t> system = slot->emergencySystem(0);
  struct Case {
    uint8_t polite;
    const char* shown;
  };
  // Any value of 15 or above, such as 200, is shown as infinite, lower case in the cell though the
  // choice reads Infinite.
  for (const Case& c : {Case{0, "0"}, Case{14, "14"}, Case{15, "infinite"}, Case{200, "infinite"}}) {
    system[34] = c.polite;
    EXPECT_EQ(table.text(0, kPolite), c.shown) << int(c.polite);
  }
  EXPECT_EQ(table.choices(0, kPolite).back().text, "Infinite");
  EXPECT_EQ(table.value(0, kPolite), 15);  // 200 opens on "Infinite"

  // The alarm byte keeps its other bits; mode 3 is shown but never stored.
  system[32] = 0xCC;  // type 0, mode 0, bits 2, 3, 6, 7 set
  EXPECT_TRUE(table.choose(0, kAlarmType, valueOf(table, 0, kAlarmType, "Regular")));
  EXPECT_TRUE(
      table.choose(0, kAlarmMode, valueOf(table, 0, kAlarmMode, "Emergency Alarm with Voice to Follow")));
  // Regular sets 0x01 in the type bits and Voice to Follow sets 0x20 in the mode bits 4 and 5, and
  // the other bits of 0xCC are kept.
  EXPECT_EQ(system[32], 0xCC | 0x01 | 0x20);
  EXPECT_EQ(choiceTexts(table, 0, kAlarmMode).size(), 3u);
  // Only three modes are offered, so mode 3 is refused, and a stored 0x30, which is mode 3, shows
  // Unknown.
  EXPECT_FALSE(table.choose(0, kAlarmMode, 3));
  system[32] = 0x30;
  EXPECT_EQ(table.text(0, kAlarmMode), "Unknown");
  EXPECT_FALSE(table.choose(0, static_cast<int>(EmergencyColumn::ImpoliteRetries), 0));
  EXPECT_FALSE(table.choose(1, kAlarmType, 1));  // no such row
}

TEST_F(EmergencyTest, OnlyDigitalChannelsAreOfferedButAStoredAnalogueOneShowsByName) {
  addChannels("adad");
  addSystems({u"A"});
  // With channels a, d, a, d, only the digital C2 and C4 follow None.
  EXPECT_EQ(choiceTexts(table, 0, kRevert), (std::vector<std::string>{"None", "C2", "C4"}));
  EXPECT_TRUE(table.choose(0, kRevert, valueOf(table, 0, kRevert, "C4")));
  EXPECT_EQ(emergencyRevertChannel(slot->emergencySystem(0)), 4);
  EXPECT_FALSE(table.choose(0, kRevert, 3));
  // An analogue channel that choose would refuse is still shown by name once it is stored.
  setEmergencyRevertChannel(slot->emergencySystem(0), 3);
  EXPECT_EQ(table.text(0, kRevert), "C3");
  setEmergencyRevertChannel(slot->emergencySystem(0), 1001);  // above the capacity
  EXPECT_EQ(table.text(0, kRevert), "None");
}

TEST_F(EmergencyTest, DeletingAsksAboutDigitalChannelsOnlyAndRenumbersTheLaterSystems) {
  addChannels("add");
  addSystems({u"A", u"B", u"C"});
  setSystemOf(1, 2);  // analogue
  setSystemOf(2, 2);  // digital
  setSystemOf(3, 3);
  // The first delete is answered No, so all three systems stay.
  prompt.answerNext(PromptAnswer::No);
  engine().deleteSelection({1}, false, prompt);
  ASSERT_EQ(prompt.shown.size(), 1u);
  // Two channels use B, but the prompt counts only the digital one.
  EXPECT_EQ(prompt.shown[0].text, "\"B\" is used in .. \n\n1 channels \n\nDelete the emergency system ? ");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
  EXPECT_EQ(table.rowCount(), 3);

  prompt.answerNext(PromptAnswer::Yes);
  engine().deleteSelection({1}, false, prompt);
  EXPECT_EQ(table.rowCount(), 2);
  EXPECT_EQ(table.text(1, static_cast<int>(EmergencyColumn::Name)), "C");
  EXPECT_EQ(systemOf(2), 0);  // the digital one is cleared
  EXPECT_EQ(systemOf(1), 2);  // the analogue one keeps its byte
  EXPECT_EQ(systemOf(3), 2);  // follows system C
}

TEST_F(EmergencyTest, DeletingTheLastSystemLeavesSystemOne) {
  addSystems({u"A"});
  // Deleting the only system leaves one row named System 1, and no prompt is shown because no
  // channel used it.
  engine().deleteSelection({0}, false, prompt);
  EXPECT_EQ(rowTexts(table, 0)[1], "System 1");
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(EmergencyTest, MovedSystemsTakeTheirChannelsAlong) {
  addChannels("dd");
  addSystems({u"A", u"B", u"C"});
  setSystemOf(1, 1);
  setSystemOf(2, 3);
  // System A ends at index 2, so channel 1 follows it to number 3, and channel 2, on C, becomes 2.
  EXPECT_EQ(engine().moveSelection({0}, -10), std::vector<int>{2});
  EXPECT_EQ(systemOf(1), 3);
  EXPECT_EQ(systemOf(2), 2);
}

TEST_F(EmergencyTest, HeaderBoxesShowAndStoreTheirValues) {
  const auto& boxes = emergencyHeaderChoices();
  ASSERT_EQ(boxes.size(), 3u);
  // Index 1 is the wake-up box, which works on header byte 2.
  const EmergencyHeaderChoice& wakeup = boxes[1];
  slot->buffer[layout::kEmergency + 2] = 6;
  EmergencyHeader header(slot);
  ASSERT_TRUE(header.shownChoice(wakeup));
  EXPECT_EQ(wakeup.setting.field.items[*header.shownChoice(wakeup)].text, "150 ms");
  const auto& items = wakeup.setting.field.items;
  // choose takes an item index rather than a stored value, so the index of 375 ms is found by its
  // text.
  const auto last = static_cast<size_t>(
      std::find_if(items.begin(), items.end(), [](const ChoiceItem& i) { return i.text == "375 ms"; }) -
      items.begin());
  header.choose(wakeup, last);
  EXPECT_EQ(slot->buffer[layout::kEmergency + 2], 15);
  slot->buffer[layout::kEmergency + 2] = 4;  // matches no item
  // 4 matches no item, so shownChoice is empty rather than pointing at a nearby item.
  EXPECT_FALSE(header.shownChoice(wakeup));

  // Toggles write their own bit only.
  slot->buffer[layout::kEmergency] = 0xF8;
  header.setSwitch(emergencyDecodeSwitches()[1], true);
  // Decode switch 1 sets bit 1 alone: 0xF8 with 0x02 gives 0xFA.
  EXPECT_EQ(slot->buffer[layout::kEmergency], 0xFA);

  // Without a codeplug: 10 secs, 150 ms and 3.
  EmergencyHeader none(nullptr);
  std::vector<std::string> shown;
  for (const EmergencyHeaderChoice& box : boxes)
    shown.push_back(box.setting.field.items[*none.shownChoice(box)].text);
  EXPECT_EQ(shown, (std::vector<std::string>{"10 secs", "150 ms", "3"}));
}

}  // namespace
}  // namespace tamberlin
