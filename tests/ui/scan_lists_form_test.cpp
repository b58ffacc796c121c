/*
 * Tests the scan list editor through EditorFormFixture. open builds a UV390 codeplug with numbered
 * channels and scan lists, shows the form and refreshes it. Selection is made by mouse clicks on
 * list rows, and choices by setting a combo box and emitting activated. Results are read straight
 * from the scan list records with scanListSetting and scanListMember, so each check shows what the
 * form wrote, not only what it displays.
 */
#include "editors/scan_lists/scan_lists_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "codeplug/c_codeplug.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "editors/scan_lists/scan_list_settings.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "support/editor_form_fixture.h"
#include "support/unicode.h"
#include "ui/list_view.h"

namespace tamberlin {
namespace {

class ScanListsFormTest : public test::EditorFormFixture<TScanListsForm> {
 protected:
  // The codeplug must be placed before its records are initialised, and refreshAll runs after show
  // so the views read the new names.
  void open(int channels, int lists) {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, kModelUv390, silent), PlaceResult::Placed);
    c_codeplug& s = *common.slot(0);
    for (int i = 0; i < channels; ++i) initialiseChannel(s, i, utf8ToUtf16("Ch " + std::to_string(i + 1)));
    for (int i = 0; i < lists; ++i) initialiseScanList(s, i, utf8ToUtf16("Scan " + std::to_string(i + 1)));
    form.resize(1100, 650);
    form.show();
    form.refreshAll();
    list = find<ListView>("ListView");
  }
  c_codeplug& slot() { return *common.slot(0); }
  // Clicks the centre of column 2 of the row; pass Qt::ControlModifier to add to a selection.
  void click(ListView* v, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(v->viewport(), Qt::LeftButton, modifiers,
                      v->visualRect(v->model()->index(row, 2)).center());
  }
  // Picks an item of a drop-down as a user does.
  void choose(const char* name, const QString& text) {
    auto* box = find<QComboBox>(name);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // Setting the index alone does not reach the form; emitting activated is what makes it apply
    // the choice.
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  std::optional<int> setting(int list, ScanListSetting s) {
    return scanListSetting(slot().scanList(list), s);
  }
  QStringList items(const char* name) {
    QStringList texts;
    auto* box = find<QComboBox>(name);
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
  }

  ListView* list = nullptr;
};

TEST_F(ScanListsFormTest, TheTxDesignatedChoiceGoesIntoEverySelectedList) {
  open(4, 3);
  click(list, 0);
  // Ctrl-click selects lists 1 and 3 together, so the following choices apply to both.
  click(list, 2, Qt::ControlModifier);
  // The choices start with "Selected", then every channel in order, then "Last Active Channel",
  // which a fresh list shows.
  EXPECT_EQ(items("TxDesignatedChannelComboBox"),
            (QStringList{"Selected", "Ch 1", "Ch 2", "Ch 3", "Ch 4", "Last Active Channel"}));
  EXPECT_EQ(find<QComboBox>("TxDesignatedChannelComboBox")->currentText(), "Last Active Channel");
  choose("TxDesignatedChannelComboBox", "Ch 3");
  choose("SignallingHoldTimeComboBox", "75 ms");
  // Choosing "Ch 3" stores 3 in both selected lists; list 1 was not selected and keeps 0xFFFF.
  EXPECT_EQ(setting(0, ScanListSetting::TxDesignatedChannel), 3);
  EXPECT_EQ(setting(2, ScanListSetting::TxDesignatedChannel), 3);
  EXPECT_EQ(setting(1, ScanListSetting::TxDesignatedChannel), 0xFFFF);
  EXPECT_EQ(setting(0, ScanListSetting::SignallingHoldTime), 3);
  EXPECT_EQ(setting(2, ScanListSetting::SignallingHoldTime), 3);
  // The unselected list keeps its stored hold time of 20.
  EXPECT_EQ(setting(1, ScanListSetting::SignallingHoldTime), 20);
  // With two lists selected there are no members and no priority choices.
  EXPECT_EQ(find<ListView>("MemberListView")->model()->rowCount(), 0);
  EXPECT_EQ(find<QComboBox>("PriorityChannel1ComboBox")->count(), 0);
}

TEST_F(ScanListsFormTest, PriorityChoicesAreTheMembersOfTheOneSelectedList) {
  open(5, 2);
  click(list, 1);
  // A list with no members offers only "Selected" and "None" for priority.
  EXPECT_EQ(items("PriorityChannel1ComboBox"), (QStringList{"Selected", "None"}));
  EXPECT_EQ(find<QComboBox>("PriorityChannel1ComboBox")->currentText(), "None");
  ListView* available = find<ListView>("AvailableListView");
  // Rows 3 and 1 of the available list are channels 4 and 2; a click then a double-click adds each
  // one, and processEvents lets the addition settle.
  for (int row : {3, 1}) {
    const QPoint at = available->visualRect(available->model()->index(row, 2)).center();
    QTest::mouseClick(available->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(available->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  }
  // Members are stored in the order they were added, as 1-based channel numbers.
  EXPECT_EQ(scanListMember(slot().scanList(1), 0), 4);
  EXPECT_EQ(scanListMember(slot().scanList(1), 1), 2);
  EXPECT_EQ(find<QLabel>("MembersTitleLabel")->text(), "Channel Members  used 2 of 31 ");
  // Priority choices are the members in member order, followed by "None".
  EXPECT_EQ(items("PriorityChannel2ComboBox"), (QStringList{"Selected", "Ch 4", "Ch 2", "None"}));
  choose("PriorityChannel2ComboBox", "Ch 2");
  EXPECT_EQ(setting(1, ScanListSetting::PriorityChannel2), 2);
  EXPECT_EQ(setting(0, ScanListSetting::PriorityChannel2), 0xFFFF);
  EXPECT_EQ(find<QComboBox>("PriorityChannel1ComboBox")->currentText(), "None");
}

TEST_F(ScanListsFormTest, DeletingAListThatChannelsUseAsks) {
  open(3, 3);
  // Scan list references are 1-based: channel 0 uses Scan 2 and channel 1 uses Scan 3.
  ChannelRecord(slot().channel(0)).setScanList(2);
  ChannelRecord(slot().channel(1)).setScanList(3);
  click(list, 1);
  prompt.answerNext(PromptAnswer::Yes);
  QTest::keyClick(list, Qt::Key_Delete);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "\"Scan 2\" is used in .. \n\n1 channels \n\nDelete the scan list ? ");
  EXPECT_EQ(list->model()->rowCount(), 2);
  // Deleting Scan 2 clears the reference to it and moves the reference to Scan 3 down to 2, since
  // later lists close the gap.
  EXPECT_EQ(ChannelRecord(slot().channel(0)).scanList(), 0);
  EXPECT_EQ(ChannelRecord(slot().channel(1)).scanList(), 2);
  EXPECT_EQ(list->selectedRows(), std::vector<int>{1});
}

TEST_F(ScanListsFormTest, WithoutACodeplugTheTimingsShowTheirDefaults) {
  // With no codeplug placed the form is disabled but still shows its limits and default timings.
  EXPECT_FALSE(form.isEnabled());
  EXPECT_EQ(find<QLabel>("TitleLabel")->text(), "Scan Lists .. up to 250. ");
  EXPECT_EQ(find<QLabel>("MembersTitleLabel")->text(), "Channel Members .. up to 31 ");
  EXPECT_EQ(find<QComboBox>("SignallingHoldTimeComboBox")->currentText(), "1000 ms");
  EXPECT_EQ(find<QComboBox>("PrioritySampleTimeComboBox")->currentText(), "3000 ms");
  EXPECT_EQ(find<QComboBox>("TxDesignatedChannelComboBox")->count(), 0);
}

}  // namespace
}  // namespace tamberlin
