/*
 * Tests scan list editing on an MD390 codeplug in slot 0. It covers the raw bytes of a new record,
 * deletion with its question, and how channel references are renumbered. It also covers inserting
 * and moving lists, member lists, the choice lists behind the settings, and writing a setting into
 * one or several selected lists. Every name or count is read through a fresh ListEngine over
 * scanListSection, so each read reflects the buffer as the previous call left it. Channel
 * references are read and set through ChannelRecord on raw channel records, including records past
 * the ten initialised ones.
 */
#include "editors/scan_lists/scan_lists_model.h"

#include <gtest/gtest.h>

#include "codeplug/c_codeplug.h"
#include "codeplug/section_table.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "editors/scan_lists/scan_list_settings.h"
#include "session/ccommon.h"
#include "support/scripted_prompt.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

// An MD390 codeplug with channels "C1".."C10".
class ScanListsTest : public ::testing::Test {
 protected:
  // Only records 0..9 get channels C1..C10, so later channel records stay free; the tests use them
  // to check that free records are renumbered too.
  void SetUp() override {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, kModelMd390, silent), PlaceResult::Placed);
    slot = common.slot(0);
    for (int i = 0; i < 10; ++i) initialiseChannel(*slot, i, utf8ToUtf16("C" + std::to_string(i + 1)));
  }
  void addLists(int n) {
    // Lists are named S1..Sn, so list number k (1-based) reads "Sk" until a deletion, insert or
    // move shifts it.
    for (int i = 0; i < n; ++i) initialiseScanList(*slot, i, utf8ToUtf16("S" + std::to_string(i + 1)));
  }
  // Gives channel record i (0-based, used or not) scan list `number`.
  void useList(int channel, int number) {
    ChannelRecord(slot->channel(channel)).setScanList(static_cast<uint8_t>(number));
  }
  int listOf(int channel) { return ChannelRecord(slot->channel(channel)).scanList(); }
  std::string name(int index) {
    const ListSection section = scanListSection(*slot);
    return utf16ToUtf8(ListEngine(*slot, section).displayName(index));
  }
  int used() {
    const ListSection section = scanListSection(*slot);
    return ListEngine(*slot, section).used();
  }

  CCommon common;
  c_codeplug* slot = nullptr;
  test::ScriptedPrompt prompt;
};

TEST_F(ScanListsTest, ANewListHasTheNewRecordBytes) {
  initialiseScanList(*slot, 0, u"  Local  ");
  // The expected record is 104 bytes of 0xFF. Bytes 0..31 are zeroed before the trimmed name is
  // encoded there, bytes 38..40 get fixed values, and bytes 42 to the end are zeroed, so only
  // bytes 32..37 and 41 keep 0xFF.
  std::vector<uint8_t> expected(104, 0xFF);
  std::fill(expected.begin(), expected.begin() + 32, uint8_t{0});
  encodeTextField(expected, kNameUnits, u"Local");
  expected[38] = 0xF1;
  expected[39] = 20;
  expected[40] = 8;
  std::fill(expected.begin() + 42, expected.end(), uint8_t{0});
  const std::span<uint8_t> record = slot->scanList(0);
  EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.end()), expected);
  EXPECT_EQ(scanListSetting(record, ScanListSetting::PriorityChannel1), kScanNoChannel);
  EXPECT_EQ(scanListSetting(record, ScanListSetting::TxDesignatedChannel), kScanNoChannel);
  // Outside the section or without a codeplug nothing is written.
  initialiseScanList(*slot, 250, u"Beyond");
  c_codeplug empty;
  initialiseScanList(empty, 0, u"None");
}

TEST_F(ScanListsTest, DeletingAListClearsItsChannelsAndRenumbersTheLaterOnes) {
  addLists(5);
  // Channel records 2 and 7 use list 2; record 20 is free but counts too.
  const std::vector<std::pair<int, int>> uses = {{2, 2}, {7, 2}, {20, 2},  {3, 3},  {4, 5},
                                                 {5, 1}, {6, 0}, {8, 251}, {9, 250}};
  for (auto [channel, list] : uses) useList(channel, list);
  // The single queued Yes answers the one question; the prompt records its text, icon and default
  // answer, and the count of 3 includes free record 20.
  prompt.answerNext(PromptAnswer::Yes);
  EXPECT_EQ(deleteScanList(*slot, 2, true, prompt), DeleteScanListResult::Done);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "\"S2\" is used in .. \n\n3 channels \n\nDelete the scan list ? ");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
  EXPECT_EQ(prompt.shown[0].defaultAnswer, PromptAnswer::No);
  // Worked trace for deleting list 2: references to 2 become 0 and references above 2 drop by one
  // (3→2, 5→4, 250→249). References 0 and 1 stay as they are, and 251 is left unchanged.
  const std::vector<std::pair<int, int>> expected = {{2, 0}, {7, 0}, {20, 0},  {3, 2},  {4, 4},
                                                     {5, 1}, {6, 0}, {8, 251}, {9, 249}};
  for (auto [channel, list] : expected) EXPECT_EQ(listOf(channel), list) << "channel record " << channel;
  // Five lists minus one leave four, and S3 has moved down to index 1.
  EXPECT_EQ(used(), 4);
  EXPECT_EQ(name(1), "S3");
}

TEST_F(ScanListsTest, ADeclinedQuestionKeepsThatListAndTheOthersGo) {
  addLists(3);
  for (int list = 1; list <= 3; ++list) useList(list, list);
  // Answers are queued in the order the questions come, from the highest selected row down.
  prompt.answerNext(PromptAnswer::Yes);  // list 3, asked first
  prompt.answerNext(PromptAnswer::No);   // list 2
  prompt.answerNext(PromptAnswer::Yes);  // list 1
  const ListSection section = scanListSection(*slot);
  const auto result = ListEngine(*slot, section).deleteSelection({0, 1, 2}, false, prompt);
  // Only S2 survives, as list 1: channel record 2 now refers to 1, while records 1 and 3 lost
  // their lists and read 0.
  EXPECT_EQ(result.deleted, 2);
  EXPECT_EQ(used(), 1);
  EXPECT_EQ(name(0), "S2");
  EXPECT_EQ(listOf(2), 1);
  EXPECT_EQ(listOf(1), 0);
  EXPECT_EQ(listOf(3), 0);

  prompt.answerNext(PromptAnswer::No);
  // With No queued, the question is declined; number 0 is rejected before any deletion, and 251 is
  // not deleted either.
  EXPECT_EQ(deleteScanList(*slot, 1, true, prompt), DeleteScanListResult::NotDeleted);
  EXPECT_EQ(deleteScanList(*slot, 0, true, prompt), DeleteScanListResult::NumberBelowOne);
  EXPECT_EQ(deleteScanList(*slot, 251, true, prompt), DeleteScanListResult::NotDeleted);
  // The last list goes without a question when nothing asks; one is left.
  EXPECT_EQ(deleteScanList(*slot, 1, false, prompt), DeleteScanListResult::Done);
  // Deleting the last remaining list leaves a default list named "Scan List 1", so the count stays
  // at one.
  EXPECT_EQ(name(0), "Scan List 1");
  EXPECT_EQ(used(), 1);
}

TEST_F(ScanListsTest, InsertingAndMovingCarryTheChannelsReferences) {
  addLists(4);
  const std::vector<int> before = {0, 1, 2, 3, 4, 250};
  // Channel record i refers to before[i]: 0 means no list, 1..4 are the four lists and 250 is a
  // number beyond them.
  for (size_t i = 0; i < before.size(); ++i) useList(static_cast<int>(i), before[i]);
  useList(30, 2);  // a free channel record: follows an insert, not a move

  // Inserting at index 0 raises every non-zero reference by one, including 250→251 and free record
  // 30 (2→3).
  EXPECT_EQ(insertScanList(*slot, 0), 0);
  EXPECT_EQ(name(0), "New scan list");
  const std::vector<int> inserted = {0, 2, 3, 4, 5, 251};
  for (size_t i = 0; i < inserted.size(); ++i) EXPECT_EQ(listOf(static_cast<int>(i)), inserted[i]) << i;
  EXPECT_EQ(listOf(30), 3);

  // List 2 (index 1, the old S1) down by one: 2 and 3 trade places.
  EXPECT_EQ(moveScanList(*slot, 1, -1), 3);
  // The old S1 now sits at index 2; used records holding 2 and 3 swap values, while free record 30
  // keeps 3.
  EXPECT_EQ(name(2), "S1");
  const std::vector<int> moved = {0, 3, 2, 4, 5, 251};
  for (size_t i = 0; i < moved.size(); ++i) EXPECT_EQ(listOf(static_cast<int>(i)), moved[i]) << i;
  EXPECT_EQ(listOf(30), 3);

  // Appending renumbers nothing.
  EXPECT_EQ(insertScanList(*slot, -1), 5);
  EXPECT_EQ(listOf(4), 5);
  c_codeplug empty;
  // The failure code comes back through the same int return that otherwise carries the new index.
  EXPECT_EQ(insertScanList(empty, 0), static_cast<int>(InsertScanListCode::NoCodeplug));
}

TEST_F(ScanListsTest, MembersEndAtTheFirstGapAndPasteKeepsThemUnchanged) {
  addLists(1);
  // Slot 1 stays zero, so the member list ends after slot 0; the 5 in slot 2 is stored but not
  // listed.
  setScanListMember(slot->scanList(0), 0, 12);
  setScanListMember(slot->scanList(0), 2, 5);
  const auto list = scanListMembers(*slot, 0);
  EXPECT_EQ(members(*list), std::vector<int>{12});
  // cells takes a 1-based channel number, so cells(3) shows record 2, named C3.
  EXPECT_EQ(list->cells(3), (std::vector<std::u16string>{u"3", u"C3", u"Analogue"}));
  // Setting the low two bits of record 3's first byte to 3 gives a mode with no name, shown with
  // its raw number.
  slot->channel(3)[0] = static_cast<uint8_t>(slot->channel(3)[0] | 3);
  EXPECT_EQ(list->cells(4)[2], u"Unknown 3");

  // Channel 12 is beyond the ten used channels; the pasted copy keeps it.
  const ListSection section = scanListSection(*slot);
  ListEngine engine(*slot, section);
  // The copy of list 0 is pasted into list 1, and both raw members come through: 12, and the 5
  // behind the gap.
  const auto result = engine.paste(engine.copyBlock({0}), prompt);
  ASSERT_EQ(result.count, 1);
  EXPECT_EQ(scanListMember(slot->scanList(1), 0), 12);
  EXPECT_EQ(scanListMember(slot->scanList(1), 2), 5);
}

TEST_F(ScanListsTest, TheChoicesListWhatTheRecordMayHold) {
  addLists(2);
  setScanListMember(slot->scanList(0), 0, 4);
  setScanListMember(slot->scanList(0), 1, 2);
  // Priority choices are "Selected" (0), then the list's members in stored order, then "None"
  // (0xFFFF), so two members give four entries.
  const auto priority = priorityChannelChoices(*slot, 0);
  ASSERT_EQ(priority.size(), 4u);
  EXPECT_EQ(priority[0].text, "Selected");
  EXPECT_EQ(priority[0].value, 0);
  EXPECT_EQ(priority[1].text, "C4");
  EXPECT_EQ(priority[1].value, 4);
  EXPECT_EQ(priority[2].text, "C2");
  EXPECT_EQ(priority[3].text, "None");
  EXPECT_EQ(priority[3].value, 0xFFFF);

  const auto tx = txDesignatedChoices(*slot);
  // Ten used channels give twelve entries, with C10 at index 10 and "Last Active Channel" (0xFFFF)
  // last.
  ASSERT_EQ(tx.size(), 12u);
  EXPECT_EQ(tx[10].text, "C10");
  EXPECT_EQ(tx[11].text, "Last Active Channel");
  EXPECT_EQ(tx[11].value, 0xFFFF);

  const auto& hold = signallingHoldTimeChoices();
  ASSERT_EQ(hold.size(), 254u);
  EXPECT_EQ(hold.front().text, "50 ms");
  EXPECT_EQ(hold.back().text, "6375 ms");
  EXPECT_EQ(hold[kDefaultHoldTimeChoice].text, "1000 ms");
  const auto& sample = prioritySampleTimeChoices();
  ASSERT_EQ(sample.size(), 29u);
  EXPECT_EQ(sample.front().text, "750 ms");
  EXPECT_EQ(sample.back().value, 31);
  EXPECT_EQ(sample[kDefaultSampleTimeChoice].text, "3000 ms");
}

TEST_F(ScanListsTest, PriorityChannelsNeedOneSelectedListTheOtherSettingsGoIntoAll) {
  addLists(3);
  struct Case {
    ScanListSetting setting;
    std::vector<int> selected;
    int value;
    int expectWritten;
  };
  // Priority channel 1 with two lists selected writes nothing (0), while with one list selected it
  // writes that list. The other settings go into every selected list, so the expected count equals
  // the selection size.
  const Case cases[] = {
      {ScanListSetting::PriorityChannel1, {0, 1}, 4, 0},
      {ScanListSetting::PriorityChannel2, {1}, 4, 1},
      {ScanListSetting::TxDesignatedChannel, {0, 2}, 7, 2},
      {ScanListSetting::SignallingHoldTime, {0, 1, 2}, 40, 3},
      {ScanListSetting::PrioritySampleTime, {2}, 12, 1},
  };
  for (const Case& c : cases) {
    // The buffer is copied before each write, so every list not written can be compared with its
    // own previous value.
    const std::vector<uint8_t> before = slot->buffer;
    EXPECT_EQ(writeScanListSetting(*slot, c.selected, c.setting, c.value), c.expectWritten);
    for (int index = 0; index < 3; ++index) {
      const bool written =
          c.expectWritten > 0 && std::find(c.selected.begin(), c.selected.end(), index) != c.selected.end();
      const size_t offset = slot->sections.scanLists + kScanListRecordSize * static_cast<size_t>(index);
      const std::span<const uint8_t> old(before.data() + offset, kScanListRecordSize);
      EXPECT_EQ(scanListSetting(slot->scanList(index), c.setting),
                written ? std::optional<int>(c.value) : scanListSetting(old, c.setting))
          << index;
    }
  }
  // Lists holding different values show none.
  const auto& hold = signallingHoldTimeChoices();
  // Lists 0 and 1 both hold hold time 40 from the fourth case, which sits at choice index 38.
  // Lists 0 and 2 share Tx value 7, which is index 7. List 1 never got a Tx designated channel
  // while list 2 holds 7, so that pair shows no choice.
  EXPECT_EQ(shownScanListChoice(*slot, {0, 1}, ScanListSetting::SignallingHoldTime, hold), 38u);
  EXPECT_EQ(
      shownScanListChoice(*slot, {0, 2}, ScanListSetting::TxDesignatedChannel, txDesignatedChoices(*slot)),
      7u);
  EXPECT_EQ(
      shownScanListChoice(*slot, {1, 2}, ScanListSetting::TxDesignatedChannel, txDesignatedChoices(*slot)),
      std::nullopt);
}

}  // namespace
}  // namespace tamberlin
