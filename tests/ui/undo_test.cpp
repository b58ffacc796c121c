/*
 * Tests undo and redo in the main window. SetUp builds a UV390 codeplug in a separate CCommon,
 * saves it to a temp file, and opens it through the open button with the scripted file dialog.
 * This way the slot starts clean, with a file name and no history. Edits are made by keys, typing
 * and radio hand-over, then the slot buffer is compared with a snapshot. The tests also check the
 * undo and redo action text, the tab undo returns to, and the dirty state.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/editor_tabs.h"
#include "app/main_form.h"
#include "editors/channels/channels_model.h"
#include "editors/zones/zones_model.h"
#include "session/ccommon.h"
#include "support/codeplug_fixtures.h"
#include "support/fake_radio_window.h"
#include "support/scripted_file_dialog.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "support/unicode.h"
#include "ui/list_view.h"

namespace tamberlin {
namespace {

// Index of the channels editor in MainPageControl.
constexpr int kChannelsTab = 12;

// The main window with a UV390 codeplug opened from a file: channels C1..C6,
// and zone 1 naming channels 2 and 4.
class UndoFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCommon maker;
    SilentPrompt silent;
    ASSERT_EQ(maker.newCodeplug(0, kModelUv390, silent), PlaceResult::Placed);
    c_codeplug& made = *maker.slot(0);
    for (int i = 0; i < 6; ++i) initialiseChannel(made, i, utf8ToUtf16("C" + std::to_string(i + 1)));
    initZoneRecords(made.zone(0), made.zoneExtension(0), u"Z1");
    // Zone members are 1-based channel numbers, so 2 and 4 are C2 and C4.
    ZoneBankView(made, 0, ZoneBank::A).setMember(0, 2);
    ZoneBankView(made, 0, ZoneBank::A).setMember(1, 4);
    const std::string path = dir.file("a.rdt");
    ASSERT_TRUE(maker.save(0, path).saved());

    form = std::make_unique<TMainForm>(MainFormServices{common, prompt, files, radio, settingsPath()});
    form->show();
    // Shortcuts such as Ctrl+Z only reach an active window, so the form must finish starting and
    // be activated first.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->started(); }));
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    files.chooseNext(path);
    form->findChild<QToolButton*>("OpenToolButton")->click();
    ASSERT_EQ(common.slot(0)->fileName, path);
  }

  QString settingsPath() const { return QString::fromStdString(dir.file("tamberlin.ini")); }
  QTabWidget* tabs() const { return form->findChild<QTabWidget*>("MainPageControl"); }
  ListView* channelList() const { return form->editor(kChannelsTab)->findChild<ListView*>("ListView"); }
  c_codeplug& slot() { return *common.slot(0); }
  std::vector<uint16_t> zoneMembers() {
    ZoneBankView zone(slot(), 0, ZoneBank::A);
    return {zone.member(0), zone.member(1)};
  }

  test::TempDir dir;
  CCommon common;
  test::ScriptedPrompt prompt;
  test::ScriptedFileDialog files;
  test::FakeRadioWindow radio;
  std::unique_ptr<TMainForm> form;
};

TEST_F(UndoFormTest, CtrlZAfterADeleteBringsTheRowsBackSelected) {
  QAction* undo = form->undoAction();
  QAction* redo = form->redoAction();
  EXPECT_FALSE(undo->isEnabled()) << "a file just opened has no history";
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_EQ(undo->objectName(), "UndoAction");
  EXPECT_EQ(redo->objectName(), "RedoAction");

  tabs()->setCurrentIndex(kChannelsTab);
  ListView* list = channelList();
  const std::vector<uint8_t> before = slot().buffer;
  list->selectRows({1, 2, 3});
  list->setFocus();
  // The delete asks two questions here, and both are answered Yes.
  prompt.answerNext(PromptAnswer::Yes);
  prompt.answerNext(PromptAnswer::Yes);
  QTest::keyClick(list, Qt::Key_Delete);
  // Rows 1 to 3 are C2 to C4; deleting them also clears both zone members that named C2 and C4.
  ASSERT_EQ(list->model()->rowCount(), 3);
  EXPECT_EQ(zoneMembers(), (std::vector<uint16_t>{0, 0}));
  // The actions follow once the key has been handled.
  ASSERT_TRUE(QTest::qWaitFor([undo] { return undo->isEnabled(); }));
  EXPECT_EQ(undo->text(), "Undo Delete 3 channels");
  EXPECT_EQ(form->findChild<QToolButton*>("UndoToolButton")->toolTip(), "Undo Delete 3 channels");

  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
  // Undo restores the buffer byte for byte, the selection and the zone, and because this matches
  // the opened file, the slot is clean again.
  EXPECT_EQ(slot().buffer, before);
  EXPECT_EQ(list->model()->rowCount(), 6);
  EXPECT_EQ(list->selectedRows(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(zoneMembers(), (std::vector<uint16_t>{2, 4}));
  EXPECT_FALSE(slot().history.hasPending(slot())) << "showing the slot again wrote nothing";
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(redo->text(), "Redo Delete 3 channels");
  EXPECT_FALSE(common.isDirty(0)) << "back where the file was";

  // Ctrl+Y redoes, marking the slot dirty again; Ctrl+Shift+Z is a second redo key.
  QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(list->model()->rowCount(), 3);
  EXPECT_TRUE(common.isDirty(0));
  tabs()->setCurrentIndex(0);
  // Undo from another tab switches back to the channels tab and reselects the restored rows.
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(tabs()->currentIndex(), kChannelsTab) << "the restored channels are shown";
  EXPECT_EQ(channelList()->selectedRows(), (std::vector<int>{1, 2, 3}));
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(channelList()->model()->rowCount(), 3);
}

// A field of a settings page gets undo without anything of its own: typing
// into it is one step named after its label, and undo goes back to its page.
TEST_F(UndoFormTest, TypingIntoASettingsFieldIsOneNamedStep) {
  tabs()->setCurrentIndex(1);
  auto* name = form->editor(1)->findChild<QLineEdit*>("RadioNameEdit");
  ASSERT_NE(name, nullptr);
  const std::vector<uint8_t> before = slot().buffer;
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, "Base");
  // The short wait lets the edit be recorded; the four keystrokes make one step named after the
  // field's label.
  QTest::qWait(1);
  ASSERT_NE(slot().buffer, before);
  EXPECT_EQ(form->undoAction()->text(), "Undo Edit Radio Name");

  tabs()->setCurrentIndex(kChannelsTab);
  // Undo from the channels tab returns to settings page 1, where the edit was made.
  form->undoAction()->trigger();
  EXPECT_EQ(slot().buffer, before);
  EXPECT_EQ(tabs()->currentIndex(), 1);
  EXPECT_FALSE(form->undoAction()->isEnabled());
  EXPECT_EQ(form->redoAction()->text(), "Redo Edit Radio Name");
}

// The radio hands over a codeplug of its own model and without a name: one
// step, after which undo gives back the file the slot held, unchanged.
TEST_F(UndoFormTest, ACodeplugReadFromTheRadioIsUndoneAsOneStep) {
  const std::string file = slot().fileName;
  const std::vector<uint8_t> before = slot().buffer;
  // Places a blank MD390 codeplug with no file name, as the radio would, then notifies the form
  // through radio.changed.
  ASSERT_EQ(common.place(0, kModelMd390, "", test::blankCodeplug(common, kModelMd390)), PlaceResult::Placed);
  radio.changed();
  EXPECT_EQ(form->undoAction()->text(), "Undo Read from radio");
  form->undoAction()->trigger();
  // One undo brings back the UV390 model, the file name, the bytes and the clean state, and with
  // them the VFO tab.
  EXPECT_EQ(slot().modelCode, kModelUv390);
  EXPECT_EQ(slot().fileName, file);
  EXPECT_EQ(slot().buffer, before);
  EXPECT_FALSE(common.isDirty(0));
  EXPECT_TRUE(tabs()->isTabVisible(kVfoTab)) << "the UV family's VFO tab is back";
}

}  // namespace
}  // namespace tamberlin
