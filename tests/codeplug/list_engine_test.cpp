/*
 * Tests ListEngine, which edits a fixed-capacity list of records in a codeplug buffer (appending,
 * inserting, deleting, moving, renaming, copying and pasting) and keeps references to the records
 * in step through a ListReferences object. Most tests use a made-up section of ten 34-byte records
 * in a 1024-byte buffer whose references are the eight 16-bit numbers kept by ArrayReferences; one
 * test pastes real UV390 channels into an MD390 slot. References hold 1-based record numbers with
 * 0 for none, while engine rows are 0-based, so the renumbering hooks convert between the two. The
 * remaining tests cover the counter texts, menu state, name characters, scrolling and held-key
 * repeat.
 */
#include "codeplug/list_engine.h"

#include <gtest/gtest.h>

#include "codeplug/c_codeplug.h"
#include "codeplug/clipboard_block.h"
#include "codeplug/text_field.h"
#include "editors/channels/channels_model.h"
#include "session/ccommon.h"
#include "support/codeplug_fixtures.h"
#include "support/endian.h"
#include "support/scripted_prompt.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

// A ten-record section of 34-byte records (a 16-unit name and two data bytes)
// and eight 16-bit references to it kept elsewhere in the buffer.
constexpr size_t kOffset = 16;
constexpr size_t kRecordSize = 34;
constexpr int kCapacity = 10;
constexpr size_t kHolders = 800;
constexpr int kHolderCount = 8;

// Keeps kHolderCount record numbers as little-endian 16-bit values from kHolders, with 0 for no
// record, and adjusts them as the engine changes the list.
class ArrayReferences final : public ListReferences {
 public:
  // Reports one holder kind counting the references to number; the engine shows it in its delete
  // question as "2 holders".
  std::vector<HolderCount> holders(c_codeplug& slot, int number) override {
    int count = 0;
    for (int k = 0; k < kHolderCount; ++k) count += ref(slot, k) == number;
    return {{" holders ", count}};
  }
  void clearHolders(c_codeplug& slot, int number) override {
    for (int k = 0; k < kHolderCount; ++k) {
      if (ref(slot, k) == number) setRef(slot, k, 0);
    }
  }
  // position is the 0-based row of the new record, so the 1-based numbers above it belong to
  // records that moved down one: inserting at row 1 turns references 2 and 3 into 3 and 4.
  void renumberAfterInsert(c_codeplug& slot, int position) override {
    for (int k = 0; k < kHolderCount; ++k) {
      if (ref(slot, k) > position) setRef(slot, k, ref(slot, k) + 1);
    }
  }
  // number is 1-based; references to later records drop by one, and references to the deleted
  // record are cleared earlier by clearHolders.
  void renumberAfterDelete(c_codeplug& slot, int number) override {
    for (int k = 0; k < kHolderCount; ++k) {
      if (ref(slot, k) > number) setRef(slot, k, ref(slot, k) - 1);
    }
  }
  // from and to are 0-based rows: the moved record's number becomes to + 1 and the records between
  // shift one toward from. Moving row 1 to row 0 turns reference 2 into 1 and reference 1 into 2.
  void renumberAfterMove(c_codeplug& slot, int from, int to) override {
    for (int k = 0; k < kHolderCount; ++k) {
      const int n = ref(slot, k);
      if (n == from + 1) {
        setRef(slot, k, to + 1);
      } else if (n >= std::min(from, to) + 1 && n <= std::max(from, to) + 1) {
        setRef(slot, k, from < to ? n - 1 : n + 1);
      }
    }
  }

  static int ref(c_codeplug& slot, int k) { return readLe16(slot.buffer, kHolders + 2 * k); }
  static void setRef(c_codeplug& slot, int k, int n) {
    writeLe16(slot.buffer, kHolders + 2 * k, static_cast<uint16_t>(n));
  }
};

class ListEngineTest : public ::testing::Test {
 protected:
  // The 1024-byte buffer holds the ten records from offset 16 (up to byte 356) and the eight
  // references at 800 to 815; initialise zeroes a whole record before writing its trimmed name.
  ListEngineTest() {
    slot.modelCode = kModelMd390;
    slot.buffer.assign(1024, 0);
    section.layout = {ListSectionId::GroupLists, "test", kOffset, kRecordSize, kCapacity, 0, kNameUnits};
    section.counterText = "Groups  used ";
    section.upToText = "Groups .. up to ";
    section.newName = u"New group";
    section.lastName = u"Group 1";
    section.singular = "group";
    section.formatName = "tyt_code_plug_group_entry";
    section.initialise = [](c_codeplug& s, int index, std::u16string_view name) {
      auto r = s.bytes(kOffset + kRecordSize * index, kRecordSize);
      std::fill(r.begin(), r.end(), uint8_t{0});
      encodeTextField(r, kNameUnits, trimmed(name));
    };
    section.references = &references;
  }

  // Records named "R1".."Rn"; data byte 32 holds the original number.
  void fill(int n) {
    for (int i = 0; i < n; ++i) {
      section.initialise(slot, i, utf8ToUtf16("R" + std::to_string(i + 1)));
      // Byte 32, the first byte after the 32-byte name, holds the record's first number, so tests
      // can see whether a record was cleared.
      slot.buffer[kOffset + kRecordSize * i + 32] = static_cast<uint8_t>(i + 1);
    }
  }
  std::string name(int index) {
    return utf16ToUtf8(decodeTextField(slot.bytes(kOffset + kRecordSize * index, 32), kNameUnits, -1));
  }
  std::vector<std::string> names() {
    std::vector<std::string> all;
    // engine.used() decides how many rows are read.
    for (int i = 0; i < engine.used(); ++i) all.push_back(name(i));
    return all;
  }

  c_codeplug slot;
  ArrayReferences references;
  ListSection section;
  // engine is declared after slot and section, so both are constructed before it is built from
  // them.
  ListEngine engine{slot, section};
  test::ScriptedPrompt prompt;
};

TEST_F(ListEngineTest, AFullListRefusesAddInsertAndPaste) {
  fill(kCapacity);
  // Appending (-1) and inserting at a row are both refused once all ten records are used.
  EXPECT_EQ(engine.insert(-1), kInsertListFull);
  EXPECT_EQ(engine.insert(3), kInsertListFull);
  const ListMenuState menu = listMenuState(true, engine.used(), kCapacity, 1, true);
  EXPECT_FALSE(menu.add);
  EXPECT_FALSE(menu.insert);
  EXPECT_FALSE(menu.paste);
  const std::vector<uint8_t> block = engine.copyBlock({0});
  // Paste into a full list adds nothing and shows a single error prompt.
  EXPECT_EQ(engine.paste(block, prompt).count, 0);
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Error: no free space. "});
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
}

TEST_F(ListEngineTest, InsertShiftsAndRenumbersOrAppends) {
  fill(4);
  ArrayReferences::setRef(slot, 0, 2);
  ArrayReferences::setRef(slot, 1, 3);
  // The new record takes row 1 and the records from R2 on move down one, so references 2 and 3
  // become 3 and 4.
  EXPECT_EQ(engine.insert(1), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"R1", "New group", "R2", "R3", "R4"}));
  EXPECT_EQ(ArrayReferences::ref(slot, 0), 3);
  EXPECT_EQ(ArrayReferences::ref(slot, 1), 4);
  // Positions past the list append without renumbering.
  for (int position : {-1, 7, 99}) {
    const int end = engine.used();
    // -1 or any row at or past the end appends, returns the new last row and renumbers no
    // reference.
    EXPECT_EQ(engine.insert(position), end) << position;
  }
  EXPECT_EQ(engine.used(), 8);
  EXPECT_EQ(ArrayReferences::ref(slot, 1), 4);
}

TEST_F(ListEngineTest, DeletingTheOnlyRecordLeavesTheLastRecordName) {
  fill(1);
  // deleteRecord takes a 1-based number; with no holders nothing is asked, and the list keeps one
  // record, named lastName.
  EXPECT_EQ(engine.deleteRecord(1, true, prompt), DeleteResult::Deleted);
  EXPECT_EQ(names(), std::vector<std::string>{"Group 1"});
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ListEngineTest, DeleteAsksAboutHoldersAndRenumbers) {
  fill(5);
  ArrayReferences::setRef(slot, 0, 2);
  ArrayReferences::setRef(slot, 1, 2);
  ArrayReferences::setRef(slot, 2, 4);
  prompt.answerNext(PromptAnswer::No);
  // Two references hold R2, so the engine asks first; the scripted No declines and nothing
  // changes.
  EXPECT_EQ(engine.deleteRecord(2, true, prompt), DeleteResult::Declined);
  EXPECT_EQ(engine.used(), 5);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "\"R2\" is used in .. \n\n2 holders \n\nDelete the group ? ");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Question);
  EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(prompt.shown[0].defaultAnswer, PromptAnswer::No);

  prompt.answerNext(PromptAnswer::Yes);
  // After Yes, both references to R2 are cleared and the one to R4 drops to 3.
  EXPECT_EQ(engine.deleteRecord(2, true, prompt), DeleteResult::Deleted);
  EXPECT_EQ(names(), (std::vector<std::string>{"R1", "R3", "R4", "R5"}));
  EXPECT_EQ(ArrayReferences::ref(slot, 0), 0);
  EXPECT_EQ(ArrayReferences::ref(slot, 1), 0);
  EXPECT_EQ(ArrayReferences::ref(slot, 2), 3);
  // The record behind the list is blank again.
  EXPECT_EQ(slot.buffer[kOffset + kRecordSize * 4 + 32], 0);
  // Numbers 0 and capacity + 1 fall outside 1..capacity and are refused.
  EXPECT_EQ(engine.deleteRecord(0, true, prompt), DeleteResult::Invalid);
  EXPECT_EQ(engine.deleteRecord(kCapacity + 1, true, prompt), DeleteResult::Invalid);
}

TEST_F(ListEngineTest, SelectionDeleteGoesOnOrStopsAfterADecline) {
  struct Case {
    bool stopOnDecline;
    std::vector<std::string> left;
    int selectRow;
  };
  // Rows 2 to 4 are R3, R4 and R5. The expected lists show them worked from the bottom up: R5 goes
  // first, then the declined R4 is either passed over so that R3 is deleted, or ends the run with
  // R3 kept.
  const Case cases[] = {
      {false, {"R1", "R2", "R4", "R6"}, 3},
      {true, {"R1", "R2", "R3", "R4", "R6"}, 4},
  };
  for (const Case& c : cases) {
    // Each case resets the buffer, so both start from the same six records.
    slot.buffer.assign(1024, 0);
    fill(6);
    ArrayReferences::setRef(slot, 0, 4);  // R4 is held; the question for it is declined
    test::ScriptedPrompt answers;
    answers.answerNext(PromptAnswer::No);
    const auto result = engine.deleteSelection({2, 3, 4}, c.stopOnDecline, answers);
    EXPECT_EQ(names(), c.left) << c.stopOnDecline;
    EXPECT_EQ(result.selectRow, c.selectRow) << c.stopOnDecline;
  }
}

TEST_F(ListEngineTest, MovingTwoAndThreeUpByTenStopsAtTheTop) {
  fill(10);
  ArrayReferences::setRef(slot, 0, 1);
  ArrayReferences::setRef(slot, 1, 3);
  ArrayReferences::setRef(slot, 2, 10);
  // A distance larger than the rows above only brings the block to the top, in its own order; R1
  // moves below it and each reference follows its record.
  const std::vector<int> rows = engine.moveSelection({1, 2}, 10);
  EXPECT_EQ(rows, (std::vector<int>{0, 1}));
  EXPECT_EQ(names(), (std::vector<std::string>{"R2", "R3", "R1", "R4", "R5", "R6", "R7", "R8", "R9", "R10"}));
  EXPECT_EQ(ArrayReferences::ref(slot, 0), 3);
  EXPECT_EQ(ArrayReferences::ref(slot, 1), 2);
  EXPECT_EQ(ArrayReferences::ref(slot, 2), 10);
}

TEST_F(ListEngineTest, MovesAreLimitedToTheList) {
  struct Case {
    std::vector<int> rows;
    int distance;
    std::vector<int> expected;
  };
  // A positive distance moves up, a negative one down.
  const Case cases[] = {
      {{4}, 10, {0}},       // only four above
      {{4}, -10, {5}},      // the last used record is row 5
      {{5}, -1, {5}},       // the last item selected: nothing moves
      {{0, 3}, 1, {0, 3}},  // the first item selected: nothing moves
      {{1, 3}, -1, {2, 4}},
  };
  for (const Case& c : cases) {
    slot.buffer.assign(1024, 0);
    fill(6);
    EXPECT_EQ(engine.moveSelection(c.rows, c.distance), c.expected) << c.distance;
    EXPECT_EQ(engine.used(), 6);
  }
}

TEST_F(ListEngineTest, RenamingToBlanksChangesNothing) {
  fill(3);
  const std::vector<uint8_t> before = slot.buffer;
  // A name of only blanks, or an empty one, is refused and leaves every byte as it was.
  EXPECT_FALSE(engine.rename(1, u"   "));
  EXPECT_FALSE(engine.rename(1, u""));
  EXPECT_EQ(slot.buffer, before);
  // Blanks around the name are trimmed before it is stored.
  EXPECT_TRUE(engine.rename(1, u"  Home  "));
  EXPECT_EQ(name(1), "Home");
  EXPECT_TRUE(engine.rename(1, u"A"));
  EXPECT_EQ(name(1), "A");  // the field is cleared before writing
}

TEST_F(ListEngineTest, PasteAppendsWhateverIsSelectedAndCutsToTheFreeRecords) {
  fill(8);
  // Three records are copied but only two rows are free, so paste stops after two, placing R1 at
  // row 8 and R3 at row 9.
  const std::vector<uint8_t> block = engine.copyBlock({6, 0, 2});
  const ListEngine::PasteResult result = engine.paste(block, prompt);
  EXPECT_EQ(result.first, 8);
  EXPECT_EQ(result.count, 2);
  EXPECT_EQ(names().back(), "R3");
  EXPECT_EQ(name(8), "R1");
  // No prompt is shown for the record that did not fit.
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ListEngineTest, ForeignOrTruncatedBlocksAreRefused) {
  fill(2);
  std::vector<uint8_t> good = engine.copyBlock({0, 1});
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<uint8_t> otherFormat = good;
  otherFormat[0] ^= 1;
  std::vector<uint8_t> hugeCount = good;
  writeLe32(hugeCount, 4, 0xFFFFFFFFu);
  const std::vector<uint8_t> shortHeader(good.begin(), good.begin() + 8);
  // A block cut by one byte, with a changed first byte, with a record count at offset 4 far past
  // its bytes, or holding only eight bytes, is refused with the same format error and the list
  // keeps its two records.
  for (const auto& block : {truncated, otherFormat, hugeCount, shortHeader}) {
    test::ScriptedPrompt p;
    EXPECT_EQ(engine.paste(block, p).count, 0);
    EXPECT_EQ(p.texts(), std::vector<std::string>{"Error: incorrect clipboard format. "});
  }
  EXPECT_EQ(engine.used(), 2);
}

TEST(ListEngineClipboard, ThreeUvChannelsPasteByteForByteIntoA256KibSlot) {
  CCommon common;
  SilentPrompt silent;
  // Slot 0 holds a UV390 codeplug and slot 1 an MD390 one, each with its own channel section.
  ASSERT_EQ(common.newCodeplug(0, kModelUv390, silent), PlaceResult::Placed);
  ASSERT_EQ(common.newCodeplug(1, kModelMd390, silent), PlaceResult::Placed);
  c_codeplug& uv = *common.slot(0);
  c_codeplug& small = *common.slot(1);
  const ListSection uvChannels = channelListSection(uv);
  const ListSection smallChannels = channelListSection(small);
  ListEngine source(uv, uvChannels);
  ListEngine target(small, smallChannels);
  for (int i = 0; i < 4; ++i) {
    initialiseChannel(uv, i, utf8ToUtf16("UV " + std::to_string(i + 1)));
    // Byte 1 differs between channels, so a byte-for-byte match shows each record was copied
    // whole.
    uv.channel(i)[1] = static_cast<uint8_t>(0x20 + i);
  }
  target.insert(-1);
  const std::vector<uint8_t> block = source.copyBlock({1, 2, 3});
  // The block is the clipboard header followed by the three records unchanged, and header byte 8
  // holds the source's model code.
  EXPECT_EQ(block.size(), kClipboardHeaderSize + 3 * kChannelRecordSize);
  EXPECT_EQ(block[8], kModelUv390);
  // All three fit, so the target goes to four channels, and its channels 1 to 3 must equal UV
  // channels 1 to 3 byte for byte.
  EXPECT_EQ(target.paste(block, silent).count, 3);
  EXPECT_EQ(target.used(), 4);
  for (int i = 0; i < 3; ++i) {
    const auto from = uv.channel(i + 1);
    const auto to = small.channel(i + 1);
    EXPECT_TRUE(std::equal(from.begin(), from.end(), to.begin())) << i;
  }
}

TEST(ListEngineTexts, CounterTexts) {
  ListSection section;
  section.layout.capacity = 3000;
  section.counterText = "Channels  used ";
  section.upToText = "Channels .. up to ";
  // With a codeplug open the counter shows used of capacity, plus the selection when it is
  // nonzero; without one it shows only the capacity.
  EXPECT_EQ(listCounterText(section, true, 12, 0), "Channels  used 12 of 3000 ");
  EXPECT_EQ(listCounterText(section, true, 12, 2), "Channels  used 12 of 3000  2 selected ");
  EXPECT_EQ(listCounterText(section, false, 0, 0), "Channels .. up to 3000. ");
  EXPECT_EQ(memberCounterText("Channel Members  used ", "Channel Members .. up to ", true, 5, 64),
            "Channel Members  used 5 of 64 ");
  EXPECT_EQ(memberCounterText("Channel Members  used ", "Channel Members .. up to ", false, 5, 64),
            "Channel Members .. up to 64 ");
}

TEST(ListEngineTexts, MenuState) {
  struct Case {
    bool codeplug;
    int used, selected;
    bool clip;
    ListMenuState expected;
  };
  // Fields in order: copy, paste, add, insert, remove, selectAll, unselectAll. Without a codeplug
  // all are off; paste needs clipboard data and a free record, add and insert need a free record,
  // copy, remove and unselectAll need a selection, and selectAll goes off once every record is
  // selected.
  const Case cases[] = {
      {false, 5, 2, true, {}},
      {true, 5, 0, false, {false, false, true, true, false, true, false}},
      {true, 5, 5, true, {true, true, true, true, true, false, true}},
      {true, 10, 1, true, {true, false, false, false, true, true, true}},
  };
  for (const Case& c : cases) {
    const ListMenuState s = listMenuState(c.codeplug, c.used, 10, c.selected, c.clip);
    const ListMenuState& e = c.expected;
    EXPECT_EQ(std::tie(s.copy, s.paste, s.add, s.insert, s.remove, s.selectAll, s.unselectAll),
              std::tie(e.copy, e.paste, e.add, e.insert, e.remove, e.selectAll, e.unselectAll))
        << c.used << " " << c.selected;
  }
}

TEST(ListEngineTexts, NameCharacters) {
  // Only the low byte of the unit is checked: it must be at least 0x20 with bit 7 clear, backspace
  // is also accepted, and the optional second argument names further characters to refuse; 0x0141
  // passes on its low byte 0x41.
  EXPECT_TRUE(nameCharacterAccepted(u'a'));
  EXPECT_TRUE(nameCharacterAccepted(u'\b'));
  EXPECT_TRUE(nameCharacterAccepted(u'"'));
  EXPECT_FALSE(nameCharacterAccepted(u'"', u"\"|"));
  EXPECT_FALSE(nameCharacterAccepted(u'|', u"\"|"));
  EXPECT_FALSE(nameCharacterAccepted(u'\t'));
  EXPECT_FALSE(nameCharacterAccepted(u'\u00e9'));  // bit 7 set
  EXPECT_FALSE(nameCharacterAccepted(u'\u0110'));  // low byte below 0x20
  EXPECT_TRUE(nameCharacterAccepted(u'\u0141'));
}

TEST(ListEngineTexts, ScrollTopRow) {
  // Arguments are the 1-based row, the row count and the visible rows; the result is the row's
  // 0-based index, held back to the last full page, so row 95 of 100 with 10 visible gives 90, and
  // an empty list gives no row.
  EXPECT_EQ(scrollTopRow(1, 100, 10), 0);
  EXPECT_EQ(scrollTopRow(50, 100, 10), 49);
  EXPECT_EQ(scrollTopRow(95, 100, 10), 90);
  EXPECT_EQ(scrollTopRow(3, 5, 10), 0);
  EXPECT_EQ(scrollTopRow(1, 0, 10), std::nullopt);
}

TEST(MoveRepeat, FirstRepeatAfterSixteenTicksThenEveryThird) {
  MoveRepeat repeat;
  // tick() does not fire before press.
  EXPECT_FALSE(repeat.tick());
  repeat.press();
  std::vector<int> fired;
  for (int t = 1; t <= 25; ++t) {
    if (repeat.tick()) fired.push_back(t);
  }
  // After press, the first repeat fires on tick 16 and then on every third tick; release stops it.
  EXPECT_EQ(fired, (std::vector<int>{16, 19, 22, 25}));
  repeat.release();
  EXPECT_FALSE(repeat.tick());
  EXPECT_FALSE(repeat.held());
}

}  // namespace
}  // namespace tamberlin
