/*
 * Drives the zones editor form against fresh codeplugs filled with named channels and zones. The
 * tests check what its list views, member counters and buttons show, and what lands in the zone
 * records. The open helper builds a codeplug, selects its slot and refreshes the form. The click
 * helpers hit the centre of a row's column 2. members reads the stored channel numbers back
 * through ZoneBankView, so the checks compare the widgets with the records.
 */
#include "editors/zones/zones_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "codeplug/c_codeplug.h"
#include "editors/channels/channels_model.h"
#include "editors/zones/zone_members.h"
#include "editors/zones/zones_model.h"
#include "support/editor_form_fixture.h"
#include "support/unicode.h"
#include "ui/list_popup_menu.h"
#include "ui/list_view.h"
#include "ui/member_list_editor.h"

namespace tamberlin {
namespace {

class ZonesFormTest : public test::EditorFormFixture<TZonesForm> {
 protected:
  // The model's codeplug in the selected slot with `channels` channels and
  // `zones` zones, shown at the size of the main window's tab.
  void open(int model, int channels, int zones, int slotIndex = 0) {
    SilentPrompt silent;
    // open stops through this ASSERT unless the new codeplug is placed in the slot.
    ASSERT_EQ(common.newCodeplug(slotIndex, model, silent), PlaceResult::Placed);
    // Selecting the slot makes slot() and the form follow it, so a second open on another slot
    // switches the form over.
    common.setSelectedSlot(slotIndex);
    c_codeplug& s = *common.slot(slotIndex);
    // Channels and zones are named from 1 upward, so a row index is one less than the number in
    // its name.
    for (int i = 0; i < channels; ++i) initialiseChannel(s, i, utf8ToUtf16("Ch " + std::to_string(i + 1)));
    for (int z = 0; z < zones; ++z) initialiseZone(s, z, utf8ToUtf16("Zone " + std::to_string(z + 1)));
    form.resize(1100, 650);
    form.show();
    form.refreshAll();
    list = find<ListView>("ListView");
  }
  c_codeplug& slot() { return *common.selected(); }
  MemberListEditor* bank(const char* name) { return find<MemberListEditor>(name); }
  ListView* view(const char* bankName, const char* viewName) {
    return bank(bankName)->findChild<ListView*>(viewName);
  }
  QString counter(const char* bankName) {
    return bank(bankName)->findChild<QLabel*>("MembersTitleLabel")->text();
  }
  void click(ListView* v, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(v->viewport(), Qt::LeftButton, modifiers,
                      v->visualRect(v->model()->index(row, 2)).center());
  }
  void doubleClick(ListView* v, int row) {
    const QPoint at = v->visualRect(v->model()->index(row, 2)).center();
    // The single click first selects the row, so the double click acts on that row.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();  // the lists are rebuilt through a queued call
  }
  // Reads the first count channel numbers of one bank of a zone; 0 marks an unused entry, as the
  // expected vectors show.
  std::vector<uint16_t> members(int zone, ZoneBank b, int count) {
    ZoneBankView v(slot(), zone, b);
    std::vector<uint16_t> numbers;
    for (int k = 0; k < count; ++k) numbers.push_back(v.member(k));
    return numbers;
  }

  ListView* list = nullptr;
};

TEST_F(ZonesFormTest, BankBIsShownForTheUvFamilyOnly) {
  struct Case {
    int model;
    bool bankB;
    const char* counter;
  };
  // kModelMd390 allows 16 bank members and kModelUv390 allows 64, which the counter shows before
  // any zone is picked.
  const Case cases[] = {{kModelMd390, false, "Channel Members .. up to 16 "},
                        {kModelUv390, true, "Channel Members .. up to 64 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    open(c.model, 5, 2);
    EXPECT_EQ(bank("BankBMemberEditor")->isVisible(), c.bankB);
    EXPECT_EQ(find<QPushButton>("CopyBankAToBankBBitBtn")->isVisible(), c.bankB);
    EXPECT_TRUE(bank("BankAMemberEditor")->isVisible());
    EXPECT_EQ(counter("BankAMemberEditor"), c.counter);
  }
}

TEST_F(ZonesFormTest, ADoubleClickedChannelJoinsTheBankAndLeavesTheCandidates) {
  open(kModelUv390, 5, 3);
  EXPECT_EQ(find<QLabel>("TitleLabel")->text(), "Zones  used 3 of 250 ");
  // Row 1 is zone 2, whose bank A starts empty, so all five channels are candidates.
  click(list, 1);
  ListView* available = view("BankAMemberEditor", "AvailableListView");
  ASSERT_EQ(available->model()->rowCount(), 5);
  EXPECT_EQ(available->model()->index(0, 3).data().toString(), "Analogue");
  // Row 2 is channel 3, which becomes the first member while the rest of the bank stays 0;
  // candidate row 2 then shows channel 4.
  doubleClick(available, 2);
  EXPECT_EQ(members(1, ZoneBank::A, 2), (std::vector<uint16_t>{3, 0}));
  ASSERT_EQ(available->model()->rowCount(), 4);
  EXPECT_EQ(available->model()->index(2, 1).data().toString(), "4");
  EXPECT_EQ(view("BankAMemberEditor", "MemberListView")->model()->index(0, 2).data().toString(), "Ch 3");
  EXPECT_EQ(counter("BankAMemberEditor"), "Channel Members  used 1 of 64 ");
  // Bank B is a bank of its own: channel 3 is still a candidate there.
  EXPECT_EQ(view("BankBMemberEditor", "AvailableListView")->model()->rowCount(), 5);
  // A double-click on the member takes it out again.
  doubleClick(view("BankAMemberEditor", "MemberListView"), 0);
  // Removing the only member puts 0 back, and channel 3 returns to the candidates.
  EXPECT_EQ(members(1, ZoneBank::A, 1), std::vector<uint16_t>{0});
  EXPECT_EQ(available->model()->rowCount(), 5);
}

TEST_F(ZonesFormTest, SelectingTwoZonesEmptiesTheMemberLists) {
  open(kModelUv390, 5, 3);
  ZoneBankView(slot(), 0, ZoneBank::A).setMember(0, 2);
  ZoneBankView(slot(), 0, ZoneBank::B).setMember(0, 4);
  click(list, 0);
  EXPECT_EQ(view("BankAMemberEditor", "MemberListView")->model()->rowCount(), 1);
  EXPECT_EQ(view("BankBMemberEditor", "MemberListView")->model()->rowCount(), 1);
  // With two zones selected there is no single zone to edit, so both banks empty their lists and
  // fall back to the up-to counter, and the copy button is disabled.
  click(list, 2, Qt::ControlModifier);
  EXPECT_EQ(find<QLabel>("TitleLabel")->text(), "Zones  used 3 of 250  2 selected ");
  for (const char* b : {"BankAMemberEditor", "BankBMemberEditor"}) {
    SCOPED_TRACE(b);
    EXPECT_EQ(view(b, "MemberListView")->model()->rowCount(), 0);
    EXPECT_EQ(view(b, "AvailableListView")->model()->rowCount(), 0);
    EXPECT_EQ(counter(b), "Channel Members .. up to 64 ");
  }
  EXPECT_FALSE(find<QPushButton>("CopyBankAToBankBBitBtn")->isEnabled());
}

TEST_F(ZonesFormTest, AFullBankRefusesMoreAndSaysSoInItsCounter) {
  open(kModelMd390, 20, 1);
  // Filling all 16 entries with channels 1 to 16 leaves 4 of the 20 channels as candidates.
  for (int k = 0; k < 16; ++k)
    ZoneBankView(slot(), 0, ZoneBank::A).setMember(k, static_cast<uint16_t>(k + 1));
  click(list, 0);
  EXPECT_EQ(counter("BankAMemberEditor"), "Channel Members  used 16 of 16 ");
  ListView* available = view("BankAMemberEditor", "AvailableListView");
  ASSERT_EQ(available->model()->rowCount(), 4);
  // Selecting a candidate in a full bank still leaves the add button disabled, and a double click
  // changes nothing.
  click(available, 0);
  EXPECT_FALSE(bank("BankAMemberEditor")->findChild<QPushButton*>("AddToMemberBitBtn")->isEnabled());
  doubleClick(available, 0);
  EXPECT_EQ(available->model()->rowCount(), 4);
}

TEST_F(ZonesFormTest, CopyBankAToBankBAndMovedZonesStaySelected) {
  open(kModelUv390, 8, 3);
  // Zone 3 gets channels 2 to 6 in bank A; the copy writes the same five into bank B and leaves
  // the sixth entry 0.
  for (int k = 0; k < 5; ++k) ZoneBankView(slot(), 2, ZoneBank::A).setMember(k, static_cast<uint16_t>(k + 2));
  click(list, 2);
  QTest::mouseClick(find<QPushButton>("CopyBankAToBankBBitBtn"), Qt::LeftButton);
  EXPECT_EQ(members(2, ZoneBank::B, 6), (std::vector<uint16_t>{2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(view("BankBMemberEditor", "MemberListView")->model()->rowCount(), 5);

  // Ctrl+Up moves zone 3 to row 1; the selection and the bank B contents move with it, so the
  // member list still shows five channels.
  QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(list->selectedRows(), std::vector<int>{1});
  EXPECT_EQ(list->model()->index(1, 2).data().toString(), "Zone 3");
  EXPECT_EQ(members(1, ZoneBank::B, 1), std::vector<uint16_t>{2});
  EXPECT_EQ(view("BankBMemberEditor", "MemberListView")->model()->rowCount(), 5);
}

TEST_F(ZonesFormTest, ZonesCopiedFromAUvSlotPasteIntoA256KibSlot) {
  open(kModelUv390, 30, 2);
  for (int k = 0; k < 20; ++k)
    ZoneBankView(slot(), 1, ZoneBank::A).setMember(k, static_cast<uint16_t>(k + 1));
  click(list, 1);
  auto* menu = find<ListPopupMenu>("PopupMenu");
  menu->copyItem->trigger();

  // A second codeplug, in slot 1 with a single zone, becomes the selected one.
  open(kModelMd390, 30, 1, 1);
  click(list, 0);
  // The pasted zone becomes row 1, with its 20 members cut to the 16 that kModelMd390 allows,
  // keeping channels 1 to 16 and showing no prompt.
  menu->pasteItem->trigger();
  QCoreApplication::processEvents();  // the paste refreshes through a queued call
  ASSERT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(list->model()->index(1, 2).data().toString(), "Zone 2");
  EXPECT_EQ(members(1, ZoneBank::A, 16).back(), 16);
  EXPECT_TRUE(prompt.shown.empty());
  click(list, 1);
  EXPECT_EQ(counter("BankAMemberEditor"), "Channel Members  used 16 of 16 ");
}

TEST_F(ZonesFormTest, ANameBeingTypedSurvivesARefresh) {
  open(kModelMd390, 2, 2);
  click(list, 1);
  // Opens the inline editor on zone 2's name and types into it; the refresh must not throw the
  // typed text away, so the name then reads Home.
  list->edit(list->model()->index(1, 2));
  auto* box = list->findChild<QLineEdit*>();
  ASSERT_NE(box, nullptr);
  QTest::keyClicks(box, "Home");
  form.refreshShown();
  EXPECT_EQ(list->model()->index(1, 2).data().toString(), "Home");
}

TEST_F(ZonesFormTest, WithoutACodeplugTheFormIsDisabled) {
  // No codeplug has been opened, so the form is disabled and the title gives only the 250-zone
  // limit.
  EXPECT_FALSE(form.isEnabled());
  EXPECT_EQ(find<QLabel>("TitleLabel")->text(), "Zones .. up to 250. ");
}

}  // namespace
}  // namespace tamberlin
