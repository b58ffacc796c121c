/*
 * Tests for the buttons editor form, run through a fixture that shows the form for a chosen radio
 * model and exposes the codeplug buffer. Each test changes combo boxes or list cells the way a
 * user would, then checks the bytes written at offsets from the buttons block and what the form
 * shows after a refresh. Which of the four side button panels is visible depends on the model.
 * Contacts, text messages and DTMF codes are written into slot 0 before a refresh, so the list
 * cells have something to offer.
 */
#include "editors/buttons/buttons_form.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>

#include "codeplug/codeplug_layout.h"
#include "codeplug/packed_dtmf.h"
#include "codeplug/text_field.h"
#include "editors/contacts/contacts_model.h"
#include "editors/text_messages/text_messages_model.h"
#include "session/ccommon.h"
#include "support/cell_input.h"
#include "support/combo_box_input.h"
#include "support/editor_form_fixture.h"
#include "support/scripted_prompt.h"
#include "ui/list_view.h"

namespace tamberlin {
namespace {

// The tests read one-touch entry r as four bytes at kOneTouch1 + 4 * r, and number key r as two
// bytes at kQuickContacts + 2 * r.
constexpr size_t kBlock = layout::kButtons;
constexpr size_t kOneTouch1 = kBlock + 20;
constexpr size_t kQuickContacts = kBlock + 44;

class ButtonsFormTest : public test::EditorFormFixture<TButtonsForm> {
 protected:
  // Every test starts on an MD380. Tests that need another model call useModel.
  void SetUp() override { showWithModel(1200, 700, kModelMd380); }
  // Names go into consecutive contact records of slot 0 from index 0, so the order of the list
  // fixes the number each contact is stored under.
  void addContacts(std::initializer_list<std::u16string> names) {
    int i = 0;
    for (const std::u16string& name : names) initContactRecord(common.slot(0)->contact(i++), name);
  }
  // Panels are checked in a fixed order, so tests can compare exact lists. An empty result means
  // no panel is shown.
  std::vector<std::string> visiblePanels() {
    std::vector<std::string> shown;
    for (const char* name : {"RadioType1Panel", "RadioType2Panel", "RadioType3Panel", "RadioType4Panel"}) {
      if (find<QWidget>(name)->isVisible()) shown.push_back(name);
    }
    return shown;
  }
  static void choose(QComboBox* box, const QString& text) { test::chooseWithKeyboard(box, text); }
  ListView* oneTouchList() { return find<ListView>("OneTouchAccessListView"); }
  ListView* numberKeyList() { return find<ListView>("NumberKeyQuickContactAccessListView"); }
  // Reads the display text through the model, not the delegate, so it shows what the form would
  // paint.
  static QString cell(ListView* list, int row, int column) {
    return list->model()->index(row, column).data().toString();
  }
  // Gives nullptr when the cell has no choices to offer (see the message test).
  QComboBox* openCell(ListView* list, int row, int column) { return test::openChoiceCell(list, row, column); }
  static void pick(QComboBox* box, const QString& text) { test::pickItem(box, text); }
  void chooseInCell(ListView* list, int row, int column, const QString& text) {
    test::chooseInCell(list, row, column, text);
  }
};

TEST_F(ButtonsFormTest, AnMd380AndATp660ShowTheSideButtonPanelAndWriteItsBytes) {
  // SCOPED_TRACE tags every failure in the loop with the model it happened on.
  for (int model : {kModelMd380, kModelTp660}) {
    SCOPED_TRACE(model);
    useModel(model);
    EXPECT_EQ(visiblePanels(), (std::vector<std::string>{"RadioType1Panel"}));
    QComboBox* lowerLong = find<QComboBox>("Type1P2LongPressComboBox");
    EXPECT_EQ(lowerLong->currentText(), "Zone Select");  // what the template holds
    EXPECT_EQ(find<QComboBox>("Type1P1ShortPressComboBox")->currentText(), "Monitor");
    // The snapshot lets the comparison at the end prove that the two choices changed those two
    // bytes and nothing else.
    const std::vector<uint8_t> before = buffer();
    choose(lowerLong, "Zone Toggle");
    EXPECT_EQ(buffer()[0x232A], 25);
    choose(find<QComboBox>("Type1P1ShortPressComboBox"), "Nuisense Delete");
    EXPECT_EQ(buffer()[0x2327], 6);
    std::vector<uint8_t> expected = before;
    expected[0x232A] = 25;
    expected[0x2327] = 6;
    EXPECT_EQ(buffer(), expected);
  }
}

TEST_F(ButtonsFormTest, AnMd9600ShowsP1ToP4WithoutBatteryIndicator) {
  useModel(kModelMd9600);
  EXPECT_EQ(visiblePanels(), (std::vector<std::string>{"RadioType3Panel"}));
  const char* boxes[] = {"Type3P1ShortPressComboBox", "Type3P1LongPressComboBox",
                         "Type3P2ShortPressComboBox", "Type3P2LongPressComboBox",
                         "Type3P3ShortPressComboBox", "Type3P3LongPressComboBox",
                         "Type3P4ShortPressComboBox", "Type3P4LongPressComboBox"};
  // The eight boxes write consecutive bytes kBlock + 8 to kBlock + 15, in box order: P1 short, P1
  // long, P2 short and so on.
  for (size_t k = 0; k < std::size(boxes); ++k) {
    QComboBox* box = find<QComboBox>(boxes[k]);
    EXPECT_EQ(box->findText("Battery Indicator"), -1);
    choose(box, "Right Key");
    EXPECT_EQ(buffer()[kBlock + 8 + k], 48) << boxes[k];
  }
  // The first eight bytes of the block stay zero, so the Type 3 panel writes only its own range.
  EXPECT_EQ(bytesAt(kBlock, 8), std::vector<uint8_t>(8, 0));
}

TEST_F(ButtonsFormTest, EveryModelShowsOnlyItsOwnPanel) {
  const std::pair<int, const char*> cases[] = {{kModelMd390, "RadioType1Panel"},
                                               {kModelUv380, "RadioType2Panel"},
                                               {kModelUv390, "RadioType2Panel"},
                                               {kModelMd2017, "RadioType4Panel"},
                                               {kModelDm1701, "RadioType4Panel"}};
  for (const auto& [model, panel] : cases) {
    useModel(model);
    EXPECT_EQ(visiblePanels(), (std::vector<std::string>{panel})) << model;
  }
  // After the loop the model is a DM1701, so the Type 4 panel holds its template value.
  EXPECT_EQ(find<QComboBox>("Type4P1ShortPressComboBox")->currentText(), "Zone +");
}

TEST_F(ButtonsFormTest, ALongPressOf1250MsStoresFive) {
  QComboBox* duration = find<QComboBox>("LongPressDurationComboBox");
  EXPECT_EQ(duration->currentText(), "1000 ms");
  EXPECT_EQ(duration->toolTip(), "The required time for your side button long presses");
  choose(duration, "1250 ms");
  EXPECT_EQ(buffer()[kBlock + 17], 5);
  // A byte with no matching entry leaves the combo box blank (index -1) rather than snapping to an
  // item.
  buffer()[kBlock + 17] = 0;
  form.refreshShown();
  EXPECT_EQ(duration->currentIndex(), -1);
}

TEST_F(ButtonsFormTest, OneTouchModeSwitchesWriteTheEntry) {
  addContacts({u"Local", u"World"});
  form.refreshShown();
  ListView* list = oneTouchList();
  ASSERT_EQ(list->model()->rowCount(), 6);
  // Row 2 is labelled "3": the one-touch rows are numbered from 1. Its entry starts at kOneTouch1
  // + 8.
  EXPECT_EQ(cell(list, 2, 0), "3");
  EXPECT_EQ(cell(list, 2, 1), "None");

  // Choosing Digital also fills in defaults: the first contact (stored as 1) and the Call action.
  chooseInCell(list, 2, 1, "Digital");
  EXPECT_EQ(bytesAt(kOneTouch1 + 8, 4), (std::vector<uint8_t>{0x10, 1, 1, 0}));
  EXPECT_EQ(cell(list, 2, 1), "Digital");
  EXPECT_EQ(cell(list, 2, 2), "Local");
  EXPECT_EQ(cell(list, 2, 3), "Call");

  // Only the third byte changes, from 1 to 2, because "World" is the second contact.
  chooseInCell(list, 2, 2, "World");
  EXPECT_EQ(bytesAt(kOneTouch1 + 8, 4), (std::vector<uint8_t>{0x10, 1, 2, 0}));
  EXPECT_EQ(cell(list, 2, 2), "World");

  // Going to Analogue clears the contact (byte 2 becomes 0 and the cell is blank) and sets the
  // action to DTMF-1.
  chooseInCell(list, 2, 1, "Analogue");
  EXPECT_EQ(bytesAt(kOneTouch1 + 8, 4), (std::vector<uint8_t>{0x28, 1, 0, 0}));
  EXPECT_EQ(cell(list, 2, 2), "");
  EXPECT_EQ(cell(list, 2, 3), "DTMF-1");

  // Only the first byte changes, from 0x28 to 0x2A.
  chooseInCell(list, 2, 3, "DTMF-3");
  EXPECT_EQ(buffer()[kOneTouch1 + 8], 0x2A);
  EXPECT_EQ(cell(list, 2, 3), "DTMF-3");
}

TEST_F(ButtonsFormTest, AMessageIsChosenFromTheMessagesThatHaveText) {
  addContacts({u"Local"});
  initTextMessageRecord(common.slot(0)->textMessage(0), u"On my way");
  initTextMessageRecord(common.slot(0)->textMessage(1), u"QRT");
  form.refreshShown();
  ListView* list = oneTouchList();
  chooseInCell(list, 0, 1, "Digital");
  // A call sends no message: the cell has nothing to offer and opens nothing.
  EXPECT_EQ(openCell(list, 0, 4), nullptr);
  chooseInCell(list, 0, 3, "Text Message");
  // Only the two messages that have text are offered, and the list opens on the first of them.
  QComboBox* messages = openCell(list, 0, 4);
  ASSERT_NE(messages, nullptr);
  EXPECT_EQ(messages->count(), 2);
  EXPECT_EQ(messages->currentText(), "On my way");
  pick(messages, "QRT");
  // Row 0's entry changes in its first byte (0x10 to 0x11) and in its second byte, which reads 2
  // for the second message. The contact byte stays 1.
  EXPECT_EQ(bytesAt(kOneTouch1, 4), (std::vector<uint8_t>{0x11, 2, 1, 0}));
  EXPECT_EQ(cell(list, 0, 4), "QRT");
  EXPECT_EQ(cell(list, 0, 3), "Text Message");
}

TEST_F(ButtonsFormTest, AnAnalogueEntryOffersTheDtmfCodesInUse) {
  // code4 is the fourth 16-byte record, starting 192 bytes into the DTMF block. Its first byte
  // gets packDtmf's return value, and the rest of the record holds the packed digits.
  std::span<uint8_t> code4(buffer().data() + layout::kDtmf + 192 + 16 * 3, 16);
  code4[0] = static_cast<uint8_t>(packDtmf(code4.subspan(1), "*55#", 30));
  form.refreshShown();
  ListView* list = oneTouchList();
  chooseInCell(list, 1, 1, "Analogue");
  EXPECT_EQ(cell(list, 1, 4), "");  // code 1 is empty
  QComboBox* codes = openCell(list, 1, 4);
  ASSERT_NE(codes, nullptr);
  // Only the one code that has content is offered.
  EXPECT_EQ(codes->count(), 1);
  pick(codes, "*55#");
  // Row 1's entry starts at kOneTouch1 + 4. Its second byte is 4: the 1-based number of the record
  // written at 16 * 3.
  EXPECT_EQ(buffer()[kOneTouch1 + 4 + 1], 4);
  EXPECT_EQ(cell(list, 1, 4), "*55#");
}

TEST_F(ButtonsFormTest, ANumberKeyPastTheContactsShowsNoneAndKeepsItsNumber) {
  addContacts({u"Local", u"World"});
  // Key 3 gets 7 although only two contacts exist. Key 4 gets 2, which is "World".
  buffer()[kQuickContacts + 2 * 3] = 7;
  buffer()[kQuickContacts + 2 * 4] = 2;
  form.refreshAll();
  ListView* list = numberKeyList();
  ASSERT_EQ(list->model()->rowCount(), 10);
  // Number key rows are labelled from "Key 0", so row 3 is key 3.
  EXPECT_EQ(cell(list, 3, 0), "Key 3");
  EXPECT_EQ(cell(list, 3, 1), "None");
  EXPECT_EQ(cell(list, 4, 1), "World");
  // A second refresh must not overwrite the out-of-range 7 with the "None" it shows.
  form.refreshShown();
  EXPECT_EQ(buffer()[kQuickContacts + 2 * 3], 7);

  QComboBox* contacts = openCell(list, 3, 1);
  ASSERT_NE(contacts, nullptr);
  // The list holds "None" followed by the two contacts.
  EXPECT_EQ(contacts->count(), 3);
  EXPECT_EQ(contacts->itemText(0), "None");
  EXPECT_EQ(contacts->currentIndex(), -1);  // 7 is no choice
  pick(contacts, "Local");
  // The two-byte field holds 1 for the first contact.
  EXPECT_EQ(bytesAt(kQuickContacts + 2 * 3, 2), (std::vector<uint8_t>{1, 0}));
  EXPECT_EQ(cell(list, 3, 1), "Local");

  // "None" is stored as two zero bytes.
  chooseInCell(list, 4, 1, "None");
  EXPECT_EQ(bytesAt(kQuickContacts + 2 * 4, 2), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(cell(list, 4, 1), "None");
}

TEST_F(ButtonsFormTest, AnEmptySlotDisablesTheTab) {
  // Slot 2 holds no codeplug, so after a full refresh the form is disabled, no panel shows and
  // both lists are empty. Selecting slot 0 again restores them.
  common.setSelectedSlot(2);
  form.refreshAll();
  EXPECT_FALSE(form.isEnabled());
  EXPECT_TRUE(visiblePanels().empty());
  EXPECT_EQ(oneTouchList()->model()->rowCount(), 0);
  EXPECT_EQ(numberKeyList()->model()->rowCount(), 0);
  common.setSelectedSlot(0);
  form.refreshAll();
  EXPECT_TRUE(form.isEnabled());
  EXPECT_EQ(visiblePanels(), (std::vector<std::string>{"RadioType1Panel"}));
}

}  // namespace
}  // namespace tamberlin
