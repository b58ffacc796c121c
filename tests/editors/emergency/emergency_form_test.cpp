/*
 * Drives the emergency-system editor window through its widgets, with the form shown over a
 * kModelMd380 codeplug in slot 0, and checks the list rows, the title's count and the bytes each
 * widget writes. List cells are reached through helpers that type into a cell or open and pick
 * from its drop-down, while the header drop-downs and the remote monitor switch write straight
 * into the codeplug buffer. Channels are written directly into the slot so the revert choices, the
 * delete prompt and a keyboard move can be checked against their emergency-system bytes.
 */
#include "editors/emergency/emergency_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "codeplug/codeplug_layout.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "editors/emergency/emergency_model.h"
#include "support/cell_input.h"
#include "support/combo_box_input.h"
#include "support/editor_form_fixture.h"
#include "support/unicode.h"
#include "ui/list_editor_controller.h"
#include "ui/list_popup_menu.h"
#include "ui/toggle_switch.h"

namespace tamberlin {
namespace {

// List columns: the hidden one, then the table's.
constexpr int kName = static_cast<int>(EmergencyColumn::Name) + 1;
constexpr int kAlarmType = static_cast<int>(EmergencyColumn::AlarmType) + 1;
constexpr int kRevert = static_cast<int>(EmergencyColumn::RevertChannel) + 1;
constexpr int kPolite = static_cast<int>(EmergencyColumn::PoliteRetries) + 1;

class EmergencyFormTest : public test::EditorFormFixture<TEmergencySystemForm> {
 protected:
  // Every test starts with the form shown at 1100 by 600 over a fresh kModelMd380 codeplug.
  void SetUp() override { showWithModel(1100, 600, kModelMd380); }
  ListView* list() { return find<ListView>("ListView"); }
  void clickButton(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
  std::span<uint8_t> system(int k) { return common.slot(0)->emergencySystem(k); }
  // Names channel i as C followed by i+1, sets the low two bits of its first byte to 2 for digital
  // or 1 for analogue while keeping the other bits, then assigns the emergency system number.
  void addChannel(int i, bool digital, uint8_t system) {
    c_codeplug& slot = *common.slot(0);
    initialiseChannel(slot, i, utf8ToUtf16("C" + std::to_string(i + 1)));
    ChannelRecord channel(slot.channel(i));
    channel.bytes()[0] = static_cast<uint8_t>((channel.bytes()[0] & ~0x03) | (digital ? 2 : 1));
    channel.setEmergencySystem(system);
  }
};

TEST_F(EmergencyFormTest, AddAppendsASystemThatIsEditedInPlace) {
  EXPECT_EQ(form.windowTitle(), "Emergency System");
  // There is no insert button, so systems can only be appended.
  EXPECT_EQ(form.findChild<QPushButton*>("InsertBitBtn"), nullptr);
  EXPECT_EQ(find<QLabel>("TitleLabel")->text(), "Emergency Systems   used 0 of 32 ");
  clickButton("AddBitBtn");
  clickButton("AddBitBtn");
  ASSERT_EQ(list()->model()->rowCount(), 2);
  EXPECT_EQ(test::cellText(list(), 1, kName), "New system");
  EXPECT_EQ(test::cellText(list(), 1, kAlarmType), "Silent with Voice");
  // Two systems have been added and the newest is selected, so the title counts 2 of 32 and 1
  // selected.
  EXPECT_EQ(find<QLabel>("TitleLabel")->text(), "Emergency Systems   used 2 of 32  1 selected ");

  test::typeInCell(list(), 0, kName, "Fire");
  EXPECT_EQ(test::cellText(list(), 0, kName), "Fire");

  QComboBox* box = test::openChoiceCell(list(), 0, kAlarmType);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentText(), "Silent with Voice");
  test::pickItem(box, "Regular");
  // Regular is stored as 1 in the low two bits of byte 32 of the system.
  EXPECT_EQ(system(0)[32] & 0x03, 1);
  EXPECT_EQ(test::cellText(list(), 0, kAlarmType), "Regular");

  // A polite-retries byte of 200 opens the drop-down on Infinite; picking 3 stores a plain 3.
  system(0)[34] = 200;
  box = test::openChoiceCell(list(), 0, kPolite);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentText(), "Infinite");
  test::pickItem(box, "3");
  EXPECT_EQ(system(0)[34], 3);
}

TEST_F(EmergencyFormTest, RevertChannelsOfferedAreTheDigitalOnes) {
  addChannel(0, false, 0);
  addChannel(1, true, 0);
  clickButton("AddBitBtn");
  QComboBox* box = test::openChoiceCell(list(), 0, kRevert);
  ASSERT_NE(box, nullptr);
  // The box holds its first entry and the digital C2; the analogue C1 is left out.
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(1), "C2");
  test::pickItem(box, "C2");
  // The revert channel is stored one-based, so C2 reads back as 2.
  EXPECT_EQ(emergencyRevertChannel(system(0)), 2);
}

TEST_F(EmergencyFormTest, DeleteAsksAboutTheDigitalChannelsAndTheKeysMoveAndDelete) {
  for (int i = 0; i < 3; ++i) clickButton("AddBitBtn");
  addChannel(0, false, 2);
  addChannel(1, true, 2);
  addChannel(2, true, 3);
  // Renaming system index 1 to B gives the delete prompt a name to quote.
  test::typeInCell(list(), 1, kName, "B");

  // Ctrl+Down moves the selected system; the channels follow it.
  list()->selectRows({1});
  // Row 1 is system number 2, and Ctrl+Down makes it number 3, so channel 1 goes from 2 to 3 and
  // channel 2 from 3 to 2.
  QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(list()->selectedRows(), std::vector<int>{2});
  EXPECT_EQ(ChannelRecord(common.slot(0)->channel(1)).emergencySystem(), 3);
  EXPECT_EQ(ChannelRecord(common.slot(0)->channel(2)).emergencySystem(), 2);

  prompt.answerNext(PromptAnswer::Yes);
  QTest::keyClick(list(), Qt::Key_Delete);
  ASSERT_EQ(prompt.shown.size(), 1u);
  // After the move B is system 3, used only by channel 1, so the prompt counts 1 channel.
  EXPECT_EQ(prompt.shown[0].text, "\"B\" is used in .. \n\n1 channels \n\nDelete the emergency system ? ");
  EXPECT_EQ(list()->model()->rowCount(), 2);
  // Answering Yes deletes B and clears the byte of the channel that used it.
  EXPECT_EQ(ChannelRecord(common.slot(0)->channel(1)).emergencySystem(), 0);
}

TEST_F(EmergencyFormTest, TheListHasNoPopUpMenu) {
  clickButton("AddBitBtn");
  ListPopupMenu* menu = list()->findChild<ListPopupMenu*>();
  ASSERT_NE(menu, nullptr);
  // A context-menu event on the viewport must leave the list's menu hidden, although the menu
  // object exists.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), list()->mapToGlobal(QPoint(20, 20)));
  QCoreApplication::sendEvent(list()->viewport(), &event);
  EXPECT_FALSE(menu->isVisible());
}

TEST_F(EmergencyFormTest, HeaderControlsWriteTheirByteAtOnce) {
  auto* wakeup = find<QComboBox>("RemoteSyncWakeupComboBox");
  // Byte 2 of the emergency header holds the wake-up time: 6 shows as 150 ms and 375 ms stores 15,
  // at 25 ms a step.
  buffer()[layout::kEmergency + 2] = 6;
  form.refreshShown();
  EXPECT_EQ(wakeup->currentText(), "150 ms");
  test::chooseWithKeyboard(wakeup, "375 ms");
  EXPECT_EQ(buffer()[layout::kEmergency + 2], 15);

  auto* monitor = find<ToggleSwitch>("RemoteMonitorDecodeToggleSwitch");
  const uint8_t before = buffer()[layout::kEmergency];
  QTest::mouseClick(monitor, Qt::LeftButton);
  // The monitor switch flips only bit 1 of the header's first byte.
  EXPECT_EQ(buffer()[layout::kEmergency], before ^ 0x02);

  // Without a codeplug the boxes show their defaults and the window is off.
  common.place(0, kModelNone, "", {});
  // Placing kModelNone empties slot 0, so refreshAll disables the form and puts every control back
  // to its default.
  form.refreshAll();
  EXPECT_FALSE(form.isEnabled());
  EXPECT_EQ(find<QComboBox>("RemoteMonitorDurationComboBox")->currentText(), "10 secs");
  EXPECT_EQ(wakeup->currentText(), "150 ms");
  EXPECT_EQ(find<QComboBox>("TxWakeupMessageLimitComboBox")->currentText(), "3");
  EXPECT_FALSE(monitor->isOn());
}

}  // namespace
}  // namespace tamberlin
