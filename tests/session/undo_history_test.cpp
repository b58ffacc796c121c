/*
 * Exercises the undo history of a codeplug slot in several ways. It covers list operations wrapped
 * in UndoCommand, single edits recorded with history.record, keystrokes merged by recordTyping,
 * the memory a long history takes, and the history's interplay with file commands. UndoHistoryTest
 * builds a UV390 codeplug with twelve channels and then resets the history, so its setup is no
 * undoable step. Tests that set up more call startHistory again before acting. UndoFileTest drives
 * open, save, reload and close through FileCommands, answering from a scripted dialog and a
 * scripted prompt, and checks the slot's dirty state against the history's position.
 */
#include "codeplug/undo_history.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "codeplug/c_codeplug.h"
#include "codeplug/list_engine.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/contacts_model.h"
#include "editors/emergency/emergency_model.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "editors/zones/zones_model.h"
#include "exchange/contact_exchange.h"
#include "session/ccommon.h"
#include "session/file_commands.h"
#include "support/codeplug_fixtures.h"
#include "support/scripted_file_dialog.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

// A UV390 codeplug with channels "C1".."C12"; the history starts once the
// fixture has set up what a test needs.
class UndoHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SilentPrompt silent;
    // A SilentPrompt is used because New here must not consume answers queued on the test's
    // prompt.
    ASSERT_EQ(common.newCodeplug(0, kModelUv390, silent), PlaceResult::Placed);
    slot = common.slot(0);
    for (int i = 0; i < 12; ++i) initialiseChannel(*slot, i, utf8ToUtf16("C" + std::to_string(i + 1)));
    // Resetting after the channels are named makes that state the history's starting point.
    slot->history.reset(*slot);
  }
  // The number is 1-based. Only the low two bits of byte 0 change, to 2, and the rest are kept, so
  // 0x05 becomes 0x06.
  void setDigital(int number) { slot->channel(number - 1)[0] = (slot->channel(number - 1)[0] & ~3) | 2; }
  void startHistory() { slot->history.reset(*slot); }

  CCommon common;
  c_codeplug* slot = nullptr;
  test::ScriptedPrompt prompt;
};

TEST_F(UndoHistoryTest, UndoAndRedoOfAChannelDeleteRestoreEveryReferenceByteForByte) {
  // The deleted channels 3, 5 and 6 are the ones the zone, scan list and emergency system name.
  // Undo must therefore restore rewritten references as well as the records.
  for (int number : {3, 5, 6}) setDigital(number);
  initZoneRecords(slot->zone(0), slot->zoneExtension(0), u"Z1");
  ZoneBankView(*slot, 0, ZoneBank::A).setMember(0, 3);
  ZoneBankView(*slot, 0, ZoneBank::A).setMember(1, 9);
  ZoneBankView(*slot, 0, ZoneBank::B).setMember(0, 5);
  initScanListRecord(slot->scanList(0), u"S1");
  setScanListMember(slot->scanList(0), 0, 6);
  setScanListMember(slot->scanList(0), 1, 12);
  initEmergencySystemRecord(slot->emergencySystem(0), u"E1");
  setEmergencyRevertChannel(slot->emergencySystem(0), 5);
  // The history restarts here so the single step recorded is the delete alone.
  startHistory();
  const std::vector<uint8_t> before = slot->buffer;

  const ListSection section = channelListSection(*slot);
  {
    UndoCommand command(slot, "Delete");
    for (int i = 0; i < 3; ++i) prompt.answerNext(PromptAnswer::Yes);
    const auto result = ListEngine(*slot, section).deleteSelection({2, 4, 5}, false, prompt);
    ASSERT_EQ(result.deleted, 3);
    // The touched rows are stored with the step so that undo can hand them back as the selection.
    // The name comes out as "Delete 3 channels".
    command.finish(countedStepName("Delete", result.deleted, section.singular),
                   {TouchedRecords{ListSectionId::Channels, {2, 4, 5}}, std::nullopt, -1});
  }
  const std::vector<uint8_t> after = slot->buffer;
  ASSERT_NE(after, before);
  // All three deleted channels lie below 9, so its number drops by three, to 6.
  EXPECT_EQ(ZoneBankView(*slot, 0, ZoneBank::A).member(0), 6);  // channel 9 is now 6
  EXPECT_EQ(slot->history.stepCount(), 1u);
  EXPECT_EQ(slot->history.undoName(), "Delete 3 channels");

  // undo returns a HistoryMove telling whether it moved and which rows to select again.
  const HistoryMove undone = slot->history.undo(*slot);
  EXPECT_TRUE(undone.moved);
  EXPECT_EQ(slot->buffer, before);
  ASSERT_TRUE(undone.select);
  EXPECT_EQ(undone.select->rows, (std::vector<int>{2, 4, 5}));
  EXPECT_FALSE(slot->history.canUndo());
  EXPECT_EQ(slot->history.redoName(), "Delete 3 channels");

  EXPECT_TRUE(slot->history.redo(*slot).moved);
  EXPECT_EQ(slot->buffer, after);
  slot->history.undo(*slot);
  EXPECT_EQ(slot->buffer, before);
}

TEST_F(UndoHistoryTest, TwoHundredFieldEditsOfAUvCodeplugStayUnderTwentyMegabytes) {
  const std::vector<uint8_t> start = slot->buffer;
  // Each pass changes one of the twelve channels (step % 12), alternating a name with a
  // colour-code flip. Every record call adds its own step, 200 in all.
  for (int step = 0; step < 200; ++step) {
    ChannelRecord channel(slot->channel(step % 12));
    if (step % 2 == 0) {
      encodeTextField(channel.name(), kNameUnits, utf8ToUtf16("N" + std::to_string(step)));
    } else {
      channel.bytes()[1] ^= 0x10;  // the colour code
    }
    ASSERT_TRUE(slot->history.record(*slot, "Edit Channel Name"));
  }
  // memoryUse counts a shadow copy the size of the buffer, as the printed line shows.
  const size_t bytes = slot->history.memoryUse();
  std::cout << "[ figures  ] 200 field edits of a UV codeplug: " << bytes << " bytes of history ("
            << slot->buffer.size() << " of them the shadow copy)\n";
  RecordProperty("history_bytes", static_cast<int>(bytes));
  // The limit is 20 << 20 = 20,971,520 bytes. Undoing every step must then land exactly on the
  // starting bytes.
  EXPECT_LT(bytes, 20u << 20);
  EXPECT_EQ(slot->history.stepCount(), 200u);
  while (slot->history.canUndo()) slot->history.undo(*slot);
  EXPECT_EQ(slot->buffer, start);
}

TEST_F(UndoHistoryTest, TypingIntoOneFieldIsOneStepAndTypingBackLeavesNone) {
  std::span<uint8_t> name = ChannelRecord(slot->channel(0)).name();
  const std::vector<uint8_t> start = slot->buffer;
  // All three calls share the field key "name", so they merge into one step.
  for (const char* typed : {"C1x", "C1xy", "C1xyz"}) {
    encodeTextField(name, kNameUnits, utf8ToUtf16(typed));
    slot->history.recordTyping(*slot, "Edit Channel Name", "name");
  }
  EXPECT_EQ(slot->history.stepCount(), 1u);
  // Another field starts a step of its own.
  slot->channel(1)[1] ^= 0x10;
  slot->history.recordTyping(*slot, "Edit Colour Code", "colour");
  EXPECT_EQ(slot->history.stepCount(), 2u);
  slot->history.undo(*slot);
  slot->history.undo(*slot);
  EXPECT_EQ(slot->buffer, start);

  // After the redo, closeTyping keeps the next keystrokes from merging into the redone step. The
  // new typing drops the second step from the redo list. Typing back to the redone bytes records
  // nothing, which leaves one step.
  slot->history.redo(*slot);
  slot->history.closeTyping();
  encodeTextField(name, kNameUnits, u"C1xyzw");
  slot->history.recordTyping(*slot, "Edit Channel Name", "name");
  encodeTextField(name, kNameUnits, u"C1xyz");
  slot->history.recordTyping(*slot, "Edit Channel Name", "name");
  EXPECT_EQ(slot->history.stepCount(), 1u) << "a new edit drops the redo step; typing back leaves nothing";
  EXPECT_EQ(slot->history.undoName(), "Edit Channel Name");
}

TEST_F(UndoHistoryTest, APasteAndAnImportAreOneStepEach) {
  initialiseContact(*slot, 0, u"K1");
  initialiseContact(*slot, 1, u"K2");
  startHistory();
  const std::vector<uint8_t> start = slot->buffer;
  const ListSection contacts = contactListSection(*slot);
  ListEngine engine(*slot, contacts);
  {
    UndoCommand command(slot, "Paste");
    // Pasting two copies of the two contacts is one step. The three imported lines make another,
    // so 2 + 2 + 3 = 7 contacts are used.
    const auto result = engine.paste(engine.copyBlock({0, 1}), prompt);
    ASSERT_EQ(result.count, 2);
    command.finish(countedStepName("Paste", result.count, contacts.singular));
  }
  const std::vector<uint8_t> pasted = slot->buffer;
  std::istringstream file(
      "\"91\",\"World Wide\",\"Group call\",\"No\"\n"
      "\"92\",\"Europe\",\"Group call\",\"No\"\n"
      "\"2621234\",\"Anna\",\"Private call\",\"Yes\"\n");
  EXPECT_EQ(importContactStream(slot, file, ContactFileFormat::CommaSeparated, "c.csv", prompt).count, 3);
  EXPECT_EQ(engine.used(), 7);
  EXPECT_EQ(slot->history.stepCount(), 2u);
  EXPECT_EQ(slot->history.undoName(), "Import contacts");

  slot->history.undo(*slot);
  EXPECT_EQ(slot->buffer, pasted);
  EXPECT_EQ(slot->history.undoName(), "Paste 2 contacts");
  slot->history.undo(*slot);
  EXPECT_EQ(slot->buffer, start);
}

class UndoFileTest : public ::testing::Test {
 protected:
  c_codeplug& slot() { return *common.slot(0); }
  // Flips one byte with 0x5A and records the change as a single step.
  void edit(size_t offset) {
    slot().buffer[offset] ^= 0x5A;
    slot().history.record(slot(), "Edit");
  }

  test::TempDir dir;
  CCommon common;
  test::ScriptedPrompt prompt;
  test::ScriptedFileDialog files;
  FileCommands commands{common, prompt, files};
};

TEST_F(UndoFileTest, UndoBackToTheSavedStateMakesTheSlotClean) {
  files.chooseNext(dir.write("a.rdt", test::blankCodeplug(common, kModelMd390)));
  ASSERT_EQ(commands.open(), FileCommandResult::Done);
  EXPECT_FALSE(slot().history.canUndo());
  // Undoing back to the bytes just opened clears the dirty state, and redo sets it again.
  edit(0x3000);
  EXPECT_TRUE(common.isDirty(0));
  slot().history.undo(slot());
  EXPECT_FALSE(common.isDirty(0));
  slot().history.redo(slot());
  EXPECT_TRUE(common.isDirty(0));

  // After a save the saved state is the edited one, whatever the checksum.
  ASSERT_EQ(commands.save(), FileCommandResult::Done);
  EXPECT_FALSE(common.isDirty(0));
  // After the save, the saved point is the first edit's state. One undo returns there and reads as
  // clean, one more goes behind it and reads as dirty.
  edit(0x3001);
  slot().history.undo(slot());
  EXPECT_FALSE(common.isDirty(0));
  slot().history.undo(slot());
  EXPECT_TRUE(common.isDirty(0));
  slot().history.redo(slot());
  EXPECT_FALSE(common.isDirty(0));
  EXPECT_EQ(slot().history.stepCount(), 2u) << "the save itself is no step";
}

// Reload and a codeplug read from the radio replace the slot's codeplug, even
// with one of another model: one step, and undo brings back the model, the
// file name and the saved state as well as the bytes.
TEST_F(UndoFileTest, AReplacedCodeplugComesBackWithItsModelAndName) {
  const std::string path = dir.write("a.rdt", test::blankCodeplug(common, kModelMd390));
  files.chooseNext(path);
  ASSERT_EQ(commands.open(), FileCommandResult::Done);
  edit(0x3000);
  const std::vector<uint8_t> edited = slot().buffer;
  // The file on disk becomes a UV390 codeplug, so the reload switches the slot's model.
  dir.write("a.rdt", test::blankCodeplug(common, kModelUv390));
  prompt.answerNext(PromptAnswer::Yes);  // discard the edit
  ASSERT_EQ(commands.reload(), FileCommandResult::Done);
  EXPECT_EQ(slot().modelCode, kModelUv390);
  EXPECT_EQ(slot().history.undoName(), "Reload");

  // slotReplaced reports that undo swapped in a whole codeplug. The model, section table and
  // edited bytes come back with it.
  const HistoryMove undone = slot().history.undo(slot());
  EXPECT_TRUE(undone.slotReplaced);
  EXPECT_EQ(slot().modelCode, kModelMd390);
  EXPECT_EQ(slot().sections, sectionTableForModel(kModelMd390));
  EXPECT_EQ(slot().buffer, edited);
  // The second undo removes the edit as well, which returns the slot to the opened file's name and
  // its clean state.
  slot().history.undo(slot());
  EXPECT_EQ(slot().fileName, path);
  EXPECT_FALSE(common.isDirty(0));

  // The radio hands over a codeplug without a file name.
  const std::vector<uint8_t> radio = test::blankCodeplug(common, kModelMd390);
  // A codeplug from the radio is placed with an empty file name and recorded as its own step. That
  // drops any redo steps left over.
  ASSERT_EQ(common.place(0, kModelMd390, "", radio), PlaceResult::Placed);
  EXPECT_TRUE(slot().history.record(slot(), "Read from radio"));
  EXPECT_FALSE(slot().history.canRedo());
  slot().history.undo(slot());
  EXPECT_EQ(slot().fileName, path);
  EXPECT_FALSE(common.isDirty(0));
  slot().history.redo(slot());
  EXPECT_EQ(slot().fileName, "");
  EXPECT_EQ(slot().buffer, radio);

  // Close discards the history, so afterwards there is nothing to undo.
  prompt.answerNext(PromptAnswer::Yes);
  ASSERT_EQ(commands.close(), FileCommandResult::Done);
  EXPECT_FALSE(slot().history.canUndo());
}

}  // namespace
}  // namespace tamberlin
