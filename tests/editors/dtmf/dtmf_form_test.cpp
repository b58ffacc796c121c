/*
 * Drives the DTMF editor form through its list views with the shared form fixture. On the System
 * page, double-clicks toggle a flag and choice and text cells write bytes of the system records.
 * On the Encode page, the text editor keeps only DTMF characters, up to 30 of them. Text still
 * open in an editor is stored when the page changes, and the new encode entry is then offered as
 * acknowledgement on the Decode page.
 */
#include "editors/dtmf/dtmf_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "codeplug/c_codeplug.h"
#include "editors/dtmf/dtmf_model.h"
#include "support/cell_input.h"
#include "support/editor_form_fixture.h"

namespace tamberlin {
namespace {

// The view column is the enum value plus one, because the view's first column is not counted in
// the column enums.
int col(DtmfSystemColumn c) { return static_cast<int>(c) + 1; }
int col(DtmfDecodeColumn c) { return static_cast<int>(c) + 1; }
constexpr int kMessage = static_cast<int>(DtmfEncodeColumn::Message) + 1;

class DtmfFormTest : public test::EditorFormFixture<TDTMFForm> {
 protected:
  void SetUp() override { showWithModel(1200, 600, kModelMd380); }
  void showPage(const char* title) {
    auto* pages = find<QTabWidget>("PageControl");
    for (int i = 0; i < pages->count(); ++i) {
      if (pages->tabText(i) == title) pages->setCurrentIndex(i);
    }
    // Events are processed so that whatever the page change sets off runs before the test goes on.
    QCoreApplication::processEvents();
  }
  std::span<uint8_t> system(int k) { return dtmfSystem(*common.slot(0), k); }
  std::span<uint8_t> encode(int k) { return dtmfEncodeEntry(*common.slot(0), k); }
  std::span<uint8_t> decode(int k) { return dtmfDecodeEntry(*common.slot(0), k); }
};

TEST_F(DtmfFormTest, SystemCellsToggleAndChoose) {
  EXPECT_EQ(form.windowTitle(), "DTMF");
  auto* pages = find<QTabWidget>("PageControl");
  ASSERT_EQ(pages->count(), 3);
  EXPECT_EQ(pages->tabText(0), "System");
  EXPECT_EQ(pages->tabText(1), "Encode");
  EXPECT_EQ(pages->tabText(2), "Decode");
  ListView* list = find<ListView>("SystemListView");
  ASSERT_EQ(list->model()->rowCount(), 4);

  // Bit 0 of byte 8 is cleared so the double-click must set it. No in-place editor may open for
  // this cell.
  system(1)[8] &= 0xFE;
  test::doubleClickCell(list, 1, col(DtmfSystemColumn::SideTone));
  EXPECT_EQ(system(1)[8] & 0x01, 1);
  EXPECT_EQ(test::cellText(list, 1, col(DtmfSystemColumn::SideTone)), "Yes");
  EXPECT_EQ(list->findChild<QComboBox*>("InPlaceComboBox"), nullptr);
  EXPECT_EQ(list->findChild<QLineEdit*>("InPlaceEdit"), nullptr);

  // 9 is not among the offered delays, so the cell shows Unknown and the box has no current item.
  // Picking "100 ms" stores 10.
  system(1)[0] = 9;
  form.refreshShown();
  EXPECT_EQ(test::cellText(list, 1, col(DtmfSystemColumn::FirstDigitDelay)), "Unknown");
  QComboBox* box = test::openChoiceCell(list, 1, col(DtmfSystemColumn::FirstDigitDelay));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentIndex(), -1);  // nothing offered matches 9
  EXPECT_EQ(box->itemText(0), "100 ms");
  test::pickItem(box, "100 ms");
  EXPECT_EQ(system(1)[0], 10);

  test::chooseInCell(list, 2, col(DtmfSystemColumn::DKeyAssignment), "D Key");
  EXPECT_EQ(system(2)[5], 0);
  test::typeInCell(list, 2, col(DtmfSystemColumn::KeyUpEncode), "12ab#");
  // Byte 16 holds the count of characters typed, and lower-case a to d are shown in upper case.
  EXPECT_EQ(system(2)[16], 5);
  EXPECT_EQ(test::cellText(list, 2, col(DtmfSystemColumn::KeyUpEncode)), "12AB#");
}

TEST_F(DtmfFormTest, TheEditBoxTakesThirtyDtmfCharactersOnly) {
  showPage("Encode");
  ListView* list = find<ListView>("EncodeListView");
  ASSERT_EQ(list->model()->rowCount(), 32);
  QLineEdit* edit = test::openTextCell(list, 4, kMessage);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->maxLength(), 30);
  edit->clear();
  // e, x and the space are dropped, while lower-case a to d are kept as typed.
  QTest::keyClicks(edit, "1e2 3x*#abcdD");
  EXPECT_EQ(edit->text(), "123*#abcdD");
  edit->clear();
  QTest::keyClicks(edit, QString(31, QLatin1Char('7')));
  EXPECT_EQ(edit->text(), QString(30, QLatin1Char('7')));
  QTest::keyClick(edit, Qt::Key_Return);
  test::dropClosedEditors();
  // Return commits the edit, and byte 0 holds the message length, 30.
  EXPECT_EQ(encode(4)[0], 30);
  EXPECT_EQ(test::cellText(list, 4, kMessage), QString(30, QLatin1Char('7')));
}

TEST_F(DtmfFormTest, WhatIsTypedIsKeptWhenThePageChanges) {
  showPage("Encode");
  ListView* list = find<ListView>("EncodeListView");
  QLineEdit* edit = test::openTextCell(list, 0, kMessage);
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "909");
  showPage("Decode");
  // Changing the page stores the open edit, giving length 3.
  EXPECT_EQ(encode(0)[0], 3);

  // The new encode entry is offered as acknowledgement on the decode page.
  ListView* decodes = find<ListView>("DecodeListView");
  QComboBox* box = test::openChoiceCell(decodes, 3, col(DtmfDecodeColumn::Ack));
  ASSERT_NE(box, nullptr);
  // The box offers two items, one of them "Encode 1" for the entry just written. Picking it stores
  // 1 in byte 18.
  ASSERT_EQ(box->count(), 2);
  test::pickItem(box, "Encode 1");
  EXPECT_EQ(decode(3)[18], 1);
  EXPECT_EQ(test::cellText(decodes, 3, col(DtmfDecodeColumn::Ack)), "Encode 1");
}

}  // namespace
}  // namespace tamberlin
