/*
 * Tests for the channels editor form. Each test calls open(), which makes a new codeplug in slot 0
 * for a model, names a number of channels "Ch 1", "Ch 2" and so on, and shows the form with a
 * scripted prompt and a scripted file dialog. Rows are selected by mouse clicks with modifiers,
 * and widgets are found by object name and changed. Results are checked through the channel
 * fields, the channel names, zone members, prompt texts, the clipboard and the list's selection.
 * What the form shows depends on the model family, which open() fixes for the whole test.
 */
#include "editors/channels/channels_form.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <set>

#include "codeplug/c_codeplug.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channels_model.h"
#include "editors/zones/zones_model.h"
#include "session/ccommon.h"
#include "support/scripted_file_dialog.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "support/unicode.h"
#include "ui/list_popup_menu.h"
#include "ui/list_view.h"
#include "ui/move_button.h"
#include "ui/toggle_switch.h"

namespace tamberlin {
namespace {

class ChannelsFormTest : public ::testing::Test {
 protected:
  // Every test must call this first, because form, list and slot are only set here. A test that
  // calls it again replaces the form and the codeplug.
  void open(int model, int channels) {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, model, silent), PlaceResult::Placed);
    slot = common.slot(0);
    for (int i = 0; i < channels; ++i)
      initialiseChannel(*slot, i, utf8ToUtf16("Ch " + std::to_string(i + 1)));
    // No database services are passed, only the prompt and the file dialog.
    form = std::make_unique<TChannelsForm>(EditorContext{common, prompt, nullptr, &files}, nullptr);
    form->resize(1100, 720);
    form->show();
    form->refreshShown();
    list = form->findChild<ListView*>("ListView");
    ASSERT_NE(list, nullptr);
  }

  // Clicks the centre of the row's name column (column 2). Control adds the row to the selection,
  // and Shift extends the selection to it.
  void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
    const QRect rect = list->visualRect(list->model()->index(row, 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
  }

  template <typename T>
  T* find(const char* name) {
    T* widget = form->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Emitting activated after setCurrentIndex makes the combo box act as if a user had picked the
  // item, because Qt emits activated only for user choices.
  void choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

  // Reads with the family of the slot's model. It gives -1 when the field has no value for that
  // family.
  int field(int index, ChannelField f) {
    return readChannelField(slot->channel(index), modelFamily(slot->modelCode), f).value_or(-1);
  }

  CCommon common;
  test::ScriptedPrompt prompt;
  test::ScriptedFileDialog files;
  c_codeplug* slot = nullptr;
  std::unique_ptr<TChannelsForm> form;
  ListView* list = nullptr;
};

TEST_F(ChannelsFormTest, AColourCodeChosenWithTwoChannelsSelectedGoesIntoBoth) {
  open(kModelUv390, 4);
  clickRow(1);
  clickRow(2, Qt::ControlModifier);
  // The title counts the channels in use, the model's maximum and the selected rows.
  EXPECT_EQ(find<QLabel>("TitleLabel")->text(), "Channels  used 4 of 3000  2 selected ");
  // The choice is written to the selected rows 1 and 2 only. Rows 0 and 3 keep their initial
  // colour code, 1.
  choose(find<QComboBox>("ColourCodeComboBox"), "7 ");
  EXPECT_EQ(field(1, ChannelField::ColourCode), 7);
  EXPECT_EQ(field(2, ChannelField::ColourCode), 7);
  EXPECT_EQ(field(0, ChannelField::ColourCode), 1);
  EXPECT_EQ(field(3, ChannelField::ColourCode), 1);
}

TEST_F(ChannelsFormTest, AMixedFieldShowsNothing) {
  open(kModelUv390, 3);
  // Channel 1 differs from channel 0 in power, mode and colour code, so selecting both makes each
  // of these fields mixed.
  writeChannelField(slot->channel(1), ModelFamily::Uv, ChannelField::TxPower, 2);
  writeChannelField(slot->channel(1), ModelFamily::Uv, ChannelField::Mode, 1);
  writeChannelField(slot->channel(1), ModelFamily::Uv, ChannelField::ColourCode, 9);
  clickRow(0);
  EXPECT_EQ(find<QLabel>("TxPowerLabel")->text(), "Mid");
  EXPECT_EQ(find<QComboBox>("ColourCodeComboBox")->currentText(), "1 ");
  EXPECT_EQ(find<ToggleSwitch>("ModeToggleSwitch")->text(), "Analogue");
  clickRow(1, Qt::ControlModifier);
  // A mixed field shows a placeholder or no choice, and the mode switch shows off with no text.
  EXPECT_EQ(find<QLabel>("TxPowerLabel")->text(), "---- ");
  EXPECT_EQ(find<QComboBox>("ColourCodeComboBox")->currentIndex(), -1);
  auto* mode = find<ToggleSwitch>("ModeToggleSwitch");
  EXPECT_FALSE(mode->isOn());
  EXPECT_EQ(mode->text(), "");
  EXPECT_EQ(find<QComboBox>("AdmitCriteriaComboBox")->count(), 4);
  // Showing writes nothing.
  EXPECT_EQ(field(1, ChannelField::ColourCode), 9);
}

TEST_F(ChannelsFormTest, DeleteAsksWithTheCountsOfTheHolders) {
  open(kModelUv390, 5);
  for (int z = 0; z < 2; ++z) {
    initZoneRecords(slot->zone(z), slot->zoneExtension(z), u"Zone");
    // Member 0 of bank A in two zones is set to 3. Members count channels from 1, so both zones
    // hold "Ch 3", which is row 2.
    ZoneBankView(*slot, z, ZoneBank::A).setMember(0, 3);
  }
  clickRow(2);
  // Answering No keeps all five rows, so the prompt is shown before anything is removed.
  prompt.answerNext(PromptAnswer::No);
  QTest::mouseClick(find<QPushButton>("DeleteBitBtn"), Qt::LeftButton);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "\"Ch 3\" is used in .. \n\n2 zones \n\nDelete the channel ? ");
  EXPECT_EQ(list->model()->rowCount(), 5);

  prompt.answerNext(PromptAnswer::Yes);
  list->setFocus();
  // The Delete key takes the same path. Yes removes the channel, the selection stays on row 2 (now
  // "Ch 4"), and the zone reference is cleared to 0.
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(list->model()->rowCount(), 4);
  EXPECT_EQ(utf16ToUtf8(channelName(*slot, 2)), "Ch 4");
  EXPECT_EQ(list->selectedRows(), std::vector<int>{2});
  EXPECT_EQ(ZoneBankView(*slot, 0, ZoneBank::A).member(0), 0);
}

TEST_F(ChannelsFormTest, TypedFrequenciesGoIntoEverySelectedChannel) {
  open(kModelUv390, 3);
  clickRow(0);
  // Shift-click selects rows 0 to 2.
  clickRow(2, Qt::ShiftModifier);
  auto* rx = find<QLineEdit>("RxFreqEdit");
  rx->clear();
  QTest::keyClicks(rx, "146.52x5");  // the letter is refused
  EXPECT_EQ(rx->text(), "146.525");
  // Bytes 16 to 19 of each channel hold the receive frequency, and all three selected channels get
  // it.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(frequencyFieldText(slot->channel(i).subspan(16, 4)), "146.52500") << i;
  // The transmit frequency the channels already hold is 283.475 MHz away from the new receive
  // frequency.
  EXPECT_EQ(find<QLabel>("OffsetFreqLabel")->text(), "+283.47500");
  QTest::mouseClick(find<QPushButton>("CopyRxToTxBitBtn"), Qt::LeftButton);
  // Bytes 20 to 23 now match the receive frequency, so the offset label empties.
  EXPECT_EQ(frequencyFieldText(slot->channel(1).subspan(20, 4)), "146.52500");
  EXPECT_EQ(find<QLabel>("OffsetFreqLabel")->text(), "");
  rx->clear();
  QTest::keyClicks(rx, "999");
  QTest::keyClick(rx, Qt::Key_Return);
  EXPECT_EQ(rx->text(), "480.00000");  // above both bands: band A's top
}

TEST_F(ChannelsFormTest, TheControlSetFollowsTheFamily) {
  // An MD390 gets a smaller control set: two-step sliders, two-item combos, and no DCDM or
  // turn-off boxes.
  open(kModelMd390, 2);
  clickRow(0);
  EXPECT_EQ(find<QSlider>("TxPowerTrackBar")->maximum(), 1);
  EXPECT_EQ(find<QSlider>("SquelchTrackBar")->maximum(), 1);
  EXPECT_FALSE(find<QComboBox>("DcdmComboBox")->isVisible());
  EXPECT_FALSE(find<QComboBox>("NonQtTurnOffComboBox")->isVisible());
  EXPECT_EQ(find<QComboBox>("InCallCriteriaComboBox")->count(), 2);
  EXPECT_EQ(find<QComboBox>("TailReversalComboBox")->count(), 2);
  EXPECT_EQ(find<QLabel>("SquelchLabel")->text(), "Normal ");
  find<QSlider>("SquelchTrackBar")->setValue(1);
  // "Hard " is stored as bit 0x20 of the first byte being clear.
  EXPECT_EQ(slot->channel(0)[0] & 0x20, 0);  // "Hard "
  EXPECT_EQ(find<QLabel>("SquelchLabel")->text(), "Hard ");
}

TEST_F(ChannelsFormTest, MovesKeepTheSelectionAndDisableAtTheEnds) {
  open(kModelUv390, 4);
  clickRow(0);
  EXPECT_FALSE(find<QWidget>("MoveUpBitBtn")->isEnabled());
  EXPECT_TRUE(find<QWidget>("MoveDownBitBtn")->isEnabled());
  // Control+Down moves the selected channel down by one place, and the selection follows it.
  QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(utf16ToUtf8(channelName(*slot, 1)), "Ch 1");
  EXPECT_EQ(list->selectedRows(), std::vector<int>{1});
  // Adding Shift moves the channel to the last place, here from row 1 to row 3, which disables
  // Move down.
  QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(list->selectedRows(), std::vector<int>{3});
  EXPECT_EQ(utf16ToUtf8(channelName(*slot, 3)), "Ch 1");
  EXPECT_FALSE(find<QWidget>("MoveDownBitBtn")->isEnabled());
}

TEST_F(ChannelsFormTest, SearchSelectsTheMatchingChannels) {
  open(kModelUv390, 12);
  auto* search = find<QLineEdit>("SearchEdit");
  // " CH 1" matches "Ch 1", "Ch 10", "Ch 11" and "Ch 12": the leading blank and the letter case
  // make no difference.
  QTest::keyClicks(search, " CH 1");
  form->search();
  EXPECT_EQ(list->selectedRows(), (std::vector<int>{0, 9, 10, 11}));
  // Matched rows get a "*" before the number, which is right-aligned in six characters.
  EXPECT_EQ(list->model()->index(9, 1).data().toString(), "*   10");
  EXPECT_EQ(list->model()->index(1, 1).data().toString(), "     2");
  // Searching with an empty box clears the selection.
  search->clear();
  form->search();
  EXPECT_TRUE(list->selectedRows().empty());
}

TEST_F(ChannelsFormTest, AFullListDisablesAddAndInsert) {
  // 1000 channels fill an MD390, so Add and Insert are disabled.
  open(kModelMd390, 1000);
  EXPECT_FALSE(find<QPushButton>("AddBitBtn")->isEnabled());
  EXPECT_FALSE(find<QPushButton>("InsertBitBtn")->isEnabled());
  EXPECT_EQ(list->model()->rowCount(), 1000);
  // Greyed buttons say why.
  EXPECT_EQ(find<QPushButton>("AddBitBtn")->toolTip(), "The list is full.");
  EXPECT_EQ(find<QPushButton>("DeleteBitBtn")->toolTip(), "Select one or more records first.");
  // A move button's tooltip joins its own text and the reason it is greyed out with a newline.
  EXPECT_EQ(find<QWidget>("MoveUpBitBtn")->toolTip(),
            "Move entry up by 1 place\nSelect one or more records first.");
  clickRow(0);
  EXPECT_EQ(find<QPushButton>("DeleteBitBtn")->toolTip(), "");
  EXPECT_EQ(find<QWidget>("MoveUpBitBtn")->toolTip(),
            "Move entry up by 1 place\nThe first record is selected.");
  EXPECT_EQ(find<QWidget>("MoveDownBitBtn")->toolTip(), "Move entry down by 1 place");
}

TEST_F(ChannelsFormTest, RenamingInPlaceRefusesQuotesAndBars) {
  open(kModelUv390, 2);
  const QModelIndex name = list->model()->index(1, 2);
  list->edit(name);
  auto* edit = list->findChild<QLineEdit*>("InPlaceEdit");
  ASSERT_NE(edit, nullptr);
  // The editor opens with the old name selected, so typing replaces it.
  EXPECT_EQ(edit->selectedText(), "Ch 2");
  QTest::keyClicks(edit, "Rpt \"A|B\" with a long name");
  // Quotes and bars are dropped and the name is cut to 16 characters: "Rpt AB with a lo" is
  // exactly 16.
  EXPECT_EQ(edit->text(), "Rpt AB with a lo");
  QTest::keyClick(edit, Qt::Key_Return);
  QCoreApplication::processEvents();  // the edit box commits through a queued call
  EXPECT_EQ(utf16ToUtf8(channelName(*slot, 1)), "Rpt AB with a lo");
}

TEST_F(ChannelsFormTest, CopyAndPasteThroughTheClipboard) {
  open(kModelUv390, 5);
  writeChannelField(slot->channel(3), ModelFamily::Uv, ChannelField::ColourCode, 11);
  clickRow(1);
  clickRow(3, Qt::ControlModifier);
  auto* menu = form->findChild<ListPopupMenu*>("PopupMenu");
  ASSERT_NE(menu, nullptr);
  // Copies rows 1 and 3 as one clipboard entry in the channel entry format.
  menu->copyItem->trigger();
  EXPECT_TRUE(
      QGuiApplication::clipboard()->mimeData()->hasFormat("application/x-tyt-code-plug-channel-entry"));
  clickRow(0);
  // The pasted channels go after the last channel (rows 5 and 6), not after the selected row 0,
  // and they keep their fields, such as colour code 11.
  menu->pasteItem->trigger();
  QCoreApplication::processEvents();  // paste refreshes through a queued call
  EXPECT_EQ(list->model()->rowCount(), 7);
  EXPECT_EQ(utf16ToUtf8(channelName(*slot, 5)), "Ch 2");
  EXPECT_EQ(utf16ToUtf8(channelName(*slot, 6)), "Ch 4");
  EXPECT_EQ(field(6, ChannelField::ColourCode), 11);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ChannelsFormTest, TheStandardKeysCopyCutPasteAndSelectAllAndTheMenuShowsThem) {
  open(kModelUv390, 5);
  clickRow(1);
  clickRow(3, Qt::ControlModifier);
  QTest::keySequence(list, QKeySequence::Copy);
  clickRow(0);
  QTest::keySequence(list, QKeySequence::Paste);
  QCoreApplication::processEvents();  // paste refreshes through a queued call
  ASSERT_EQ(list->model()->rowCount(), 7);
  EXPECT_EQ(utf16ToUtf8(channelName(*slot, 5)), "Ch 2");
  EXPECT_EQ(utf16ToUtf8(channelName(*slot, 6)), "Ch 4");

  // Cut takes the record to the clipboard and out of the list.
  clickRow(0);
  // Cutting row 0 removes "Ch 1", and pasting it again appends it as row 6.
  QTest::keySequence(list, QKeySequence::Cut);
  ASSERT_EQ(list->model()->rowCount(), 6);
  EXPECT_EQ(utf16ToUtf8(channelName(*slot, 0)), "Ch 2");
  QTest::keySequence(list, QKeySequence::Paste);
  QCoreApplication::processEvents();
  ASSERT_EQ(list->model()->rowCount(), 7);
  EXPECT_EQ(utf16ToUtf8(channelName(*slot, 6)), "Ch 1");

  QTest::keySequence(list, QKeySequence::SelectAll);
  QCoreApplication::processEvents();
  EXPECT_EQ(list->selectedRows().size(), 7u);
  EXPECT_EQ(find<QLabel>("TitleLabel")->text(), "Channels  used 7 of 3000  7 selected ");
  EXPECT_TRUE(prompt.shown.empty());

  auto* menu = find<ListPopupMenu>("PopupMenu");
  const std::pair<QAction*, QKeySequence::StandardKey> shown[] = {
      {menu->copyItem, QKeySequence::Copy},           {menu->cutItem, QKeySequence::Cut},
      {menu->pasteItem, QKeySequence::Paste},         {menu->deleteItem, QKeySequence::Delete},
      {menu->selectAllItem, QKeySequence::SelectAll},
  };
  // Every menu item must show the same standard shortcut the list responds to.
  for (const auto& [item, key] : shown)
    EXPECT_EQ(item->shortcut(), QKeySequence(key)) << item->text().toStdString();
}

TEST_F(ChannelsFormTest, AFrequencyLimitedToTheBandSaysSoBesideTheField) {
  struct Case {
    int model;
    const char* typed;
    const char* stored;
    const char* note;
  };
  const Case cases[] = {
      {kModelMd380, "145.5", "400.00000", "limited to the radio's band 400-480 MHz"},
      {kModelMd380, "440.1", "440.10000", ""},
      {kModelUv390, "145.5", "145.50000", ""},  // inside the second band
      {kModelUv390, "999", "480.00000", "limited to the radio's band 400-480 MHz"},
  };
  for (const Case& c : cases) {
    open(c.model, 2);
    clickRow(0);
    auto* rx = find<QLineEdit>("RxFreqEdit");
    rx->clear();
    QTest::keyClicks(rx, c.typed);
    EXPECT_EQ(frequencyFieldText(slot->channel(0).subspan(16, 4)), c.stored) << c.typed;
    EXPECT_EQ(find<QLabel>("FrequencyNoteLabel")->text(), c.note) << c.typed;
    // The note label stays visible even when its text is empty.
    EXPECT_TRUE(find<QLabel>("FrequencyNoteLabel")->isVisible());
  }
  clickRow(1);  // another channel: the note belonged to the last entry
  EXPECT_EQ(find<QLabel>("FrequencyNoteLabel")->text(), "");
}

// The captions of the channel and analogue boxes start at one edge, and
// every slider shows its value beside it.
TEST_F(ChannelsFormTest, TheFieldLabelsLineUpAndEverySliderShowsItsValue) {
  open(kModelUv390, 2);
  clickRow(0);
  for (const char* box : {"Channel", "Analogue"}) {
    QWidget* group = nullptr;
    for (auto* candidate : form->findChildren<QGroupBox*>()) {
      if (candidate->title() == box) group = candidate;
    }
    ASSERT_NE(group, nullptr) << box;
    std::set<int> starts;
    for (QLabel* label : group->findChildren<QLabel*>()) {
      const QString text = label->text();
      // Only visible, non-blank labels within 40 pixels of the left edge count as captions.
      if (text.trimmed().isEmpty() || label->x() > 40 || !label->isVisible()) continue;  // captions only
      // The leading blanks are counted, so a caption's start is its x position plus the width of
      // its leading padding. A single distinct start means all captions line up.
      const int blanks =
          static_cast<int>(text.size() - QString(text).remove(QRegularExpression("^ +")).size());
      starts.insert(label->x() + label->fontMetrics().horizontalAdvance(text.left(blanks)));
    }
    EXPECT_EQ(starts.size(), 1u) << box;
  }
  for (QSlider* slider : form->findChildren<QSlider*>()) {
    // Each slider named ...TrackBar is paired with a label of the same name ending in Label.
    auto* value = form->findChild<QLabel*>(slider->objectName().replace("TrackBar", "Label"));
    ASSERT_NE(value, nullptr) << slider->objectName().toStdString();
    EXPECT_FALSE(value->text().trimmed().isEmpty()) << slider->objectName().toStdString();
  }
}

TEST_F(ChannelsFormTest, AShortClipboardBlockIsRefused) {
  open(kModelUv390, 2);
  auto* data = new QMimeData;
  // A 72-byte block in the channel entry format is too short, so paste shows one error and adds no
  // rows.
  data->setData("application/x-tyt-code-plug-channel-entry", QByteArray(9 + 63, '\x01'));
  QGuiApplication::clipboard()->setMimeData(data);
  form->findChild<ListPopupMenu*>("PopupMenu")->pasteItem->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Error: incorrect clipboard format. "});
  EXPECT_EQ(list->model()->rowCount(), 2);
}

TEST_F(ChannelsFormTest, AHeldMoveButtonRepeatsAfterSixteenTicks) {
  open(kModelUv390, 30);
  clickRow(29);
  auto* up = find<MoveButton>("MoveUpBitBtn");
  // While the button is held, ticks drive the repeat. The 16th tick makes the first move, and one
  // more move follows within the next three ticks.
  QTest::mousePress(up, Qt::LeftButton);
  for (int t = 0; t < 15; ++t) up->tick();
  EXPECT_EQ(list->selectedRows(), std::vector<int>{29});
  up->tick();
  EXPECT_EQ(list->selectedRows(), std::vector<int>{28});
  for (int t = 0; t < 3; ++t) up->tick();
  EXPECT_EQ(list->selectedRows(), std::vector<int>{27});
  // Once the button is released, further ticks move nothing.
  QTest::mouseRelease(up, Qt::LeftButton);  // the release is a click: one move more
  EXPECT_EQ(list->selectedRows(), std::vector<int>{26});
  for (int t = 0; t < 20; ++t) up->tick();
  EXPECT_EQ(list->selectedRows(), std::vector<int>{26});
}

TEST_F(ChannelsFormTest, TypingInTheSearchBoxSearchesAfterAboutASecond) {
  open(kModelUv390, 5);
  QTest::keyClicks(find<QLineEdit>("SearchEdit"), "4");
  // After 600 ms no search has run yet. The check then waits up to 2 s for row 3 ("Ch 4") to be
  // selected.
  QTest::qWait(600);
  EXPECT_TRUE(list->selectedRows().empty());
  QTRY_COMPARE_WITH_TIMEOUT(list->selectedRows(), std::vector<int>{3}, 2000);
}

TEST_F(ChannelsFormTest, WithoutACodeplugTheTabIsDisabled) {
  open(kModelUv390, 2);
  // Placing an empty entry in slot 0 removes the codeplug. The full refresh then disables the
  // form, empties the list and shows the title without counts.
  common.place(0, 0, "", {});
  form->refreshAll();
  EXPECT_FALSE(form->isEnabled());
  EXPECT_EQ(find<QLabel>("TitleLabel")->text(), "Channels .. up to 3000. ");
  EXPECT_EQ(list->model()->rowCount(), 0);
}

// Run with --gtest_also_run_disabled_tests to look at the tab.
TEST_F(ChannelsFormTest, DISABLED_Grab) {
  open(kModelUv390, 8);
  clickRow(2);
  QTest::qWait(50);
  form->grab().save("/tmp/channels_form.png");
  list->clearSelection();
  form->resize(900, 600);
  QTest::qWait(50);
  form->grab().save("/tmp/channels_form_none.png");
}

}  // namespace
}  // namespace tamberlin

namespace tamberlin {
namespace {

TEST_F(ChannelsFormTest, ExportAndImportGoThroughTheFileDialogs) {
  open(kModelUv390, 3);
  test::TempDir dir;
  const std::string csv = dir.file("list.csv");
  // The chosen path has no extension, and the export writes list.csv, so the form appends ".csv".
  files.chooseNext(dir.file("list"));
  QTest::mouseClick(find<QPushButton>("ExportBitBtn"), Qt::LeftButton);
  ASSERT_EQ(files.asked.size(), 1u);
  EXPECT_TRUE(files.asked[0].save);
  EXPECT_EQ(files.asked[0].request.filter, "*.csv (*.csv);;*.* (*)");
  EXPECT_EQ(files.asked[0].request.directory, common.programDirectory());
  ASSERT_TRUE(std::filesystem::exists(csv));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
  EXPECT_EQ(prompt.shown[0].text, "Exported 3 channels too .. \n\n" + csv);

  // Channels given an empty name no longer show as rows, so only one row is left.
  for (int i = 1; i < 3; ++i) initialiseChannel(*slot, i, u"");
  form->refreshAll();
  ASSERT_EQ(list->model()->rowCount(), 1);
  files.chooseNext(csv);
  QTest::mouseClick(find<QPushButton>("ImportBitBtn"), Qt::LeftButton);
  EXPECT_FALSE(files.asked.back().save);
  EXPECT_EQ(list->model()->rowCount(), 3);
  EXPECT_EQ(list->model()->index(2, 2).data().toString(), "Ch 3");
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[1].icon, PromptIcon::Information);
  EXPECT_EQ(prompt.shown[1].text, "Imported 3 channels from .. \n\n" + csv);

  // A cancelled dialog does nothing.
  QTest::mouseClick(find<QPushButton>("ImportBitBtn"), Qt::LeftButton);
  EXPECT_EQ(prompt.shown.size(), 2u);

  const std::string missing = dir.file("missing.csv");
  files.chooseNext(missing);
  QTest::mouseClick(find<QPushButton>("ImportBitBtn"), Qt::LeftButton);
  EXPECT_EQ(prompt.texts().back(), "Failed to import channels from .. \n\n" + missing);
  EXPECT_EQ(prompt.shown.back().icon, PromptIcon::Error);
}

}  // namespace
}  // namespace tamberlin
