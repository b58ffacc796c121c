/*
 * Drives the voice encryption form on an MD380 codeplug through real Qt cell editors. Typed and
 * pasted key text is filtered to hexadecimal, committed on Return or when another tab is chosen,
 * and shown back zero-padded. It also checks that clearing the second-variant byte hides the
 * enhanced keys. dropClosedEditors is called after an editor closes and before the bytes are read.
 */
#include "editors/voice_encryption/voice_encryption_form.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_layout.h"
#include "support/cell_input.h"
#include "support/editor_form_fixture.h"

namespace tamberlin {
namespace {

// The view's key column is one past KeyColumn::Key, which the model test uses directly.
constexpr int kKey = static_cast<int>(KeyColumn::Key) + 1;

class VoiceEncryptionFormTest : public test::EditorFormFixture<TVoiceEncryptionForm> {
 protected:
  void SetUp() override { showWithModel(1000, 600, kModelMd380); }
  std::vector<uint8_t> basic(int k) {
    const std::span<uint8_t> key = basicKey(*common.slot(0), k);
    return {key.begin(), key.end()};
  }
};

TEST_F(VoiceEncryptionFormTest, KeysAreTypedInHexadecimalOnly) {
  EXPECT_EQ(form.windowTitle(), "Voice Encryption");
  ListView* list = find<ListView>("BasicListView");
  ASSERT_EQ(list->model()->rowCount(), 16);
  // Basic key 2 is unset, so its two 0xFF bytes read "ffff".
  EXPECT_EQ(test::cellText(list, 2, kKey), "ffff");
  QLineEdit* edit = test::openTextCell(list, 2, kKey);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "ffff");
  EXPECT_EQ(edit->maxLength(), 4);
  edit->clear();
  QGuiApplication::clipboard()->setText("12zz");
  // The paste of "12zz" is rejected as a whole and leaves the cleared editor empty, while typing
  // drops only the non-hex keys "g" and "-".
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "");
  QTest::keyClicks(edit, "1g-a2");
  EXPECT_EQ(edit->text(), "1a2");
  QTest::keyClick(edit, Qt::Key_Return);
  test::dropClosedEditors();
  // "1a2" is stored low byte first, 0xA2 then 0x01, and shown padded to four digits.
  EXPECT_EQ(basic(2), (std::vector<uint8_t>{0xA2, 0x01}));
  EXPECT_EQ(test::cellText(list, 2, kKey), "01a2");

  // Committing empty text erases the key back to 0xFF 0xFF.
  test::typeInCell(list, 2, kKey, "");
  EXPECT_EQ(basic(2), (std::vector<uint8_t>{0xFF, 0xFF}));

  ListView* enhanced = find<ListView>("EnhancedListView");
  ASSERT_EQ(enhanced->model()->rowCount(), 8);
  test::typeInCell(enhanced, 0, kKey, "5");
  // An enhanced key shows 32 hex digits, so "5" reads as 31 zeros followed by a 5.
  EXPECT_EQ(test::cellText(enhanced, 0, kKey), QString(31, QLatin1Char('0')) + "5");
}

TEST_F(VoiceEncryptionFormTest, OnlyTheBasicKeysShowWhereTheRadioHasNoEnhancedOnes) {
  EXPECT_TRUE(find<QLabel>("EnhancedTitleLabel")->isVisible());
  // Zeroing the second-variant byte marks a radio without enhanced keys; refreshAll makes the form
  // read the buffer again.
  buffer()[layout::kSecondVariant] = 0;
  form.refreshAll();
  EXPECT_TRUE(find<ListView>("BasicListView")->isVisible());
  EXPECT_FALSE(find<QLabel>("EnhancedTitleLabel")->isVisible());
  EXPECT_FALSE(find<ListView>("EnhancedListView")->isVisible());
}

TEST(VoiceEncryptionFormTabs, ATypedKeyIsStoredWhenAnotherTabIsChosen) {
  CCommon common;
  test::ScriptedPrompt prompt;
  ASSERT_EQ(common.newCodeplug(0, kModelMd380, prompt), PlaceResult::Placed);
  QTabWidget tabs;
  auto* form = new TVoiceEncryptionForm(EditorContext{common, prompt}, &tabs);
  tabs.addTab(form, "Digi Voice Encryption");
  tabs.addTab(new QWidget, "Other");
  tabs.resize(1000, 600);
  tabs.show();
  // The tab widget is shown and made active so that the tab change moves focus away from the open
  // editor.
  QApplication::setActiveWindow(&tabs);
  ListView* list = form->findChild<ListView*>("BasicListView");
  QLineEdit* edit = test::openTextCell(list, 0, kKey);
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->clear();
  QTest::keyClicks(edit, "beef");
  // Choosing the other tab without pressing Return stores "beef" as 0xEF 0xBE.
  tabs.setCurrentIndex(1);
  test::dropClosedEditors();
  const std::span<uint8_t> key = basicKey(*common.slot(0), 0);
  EXPECT_EQ(std::vector<uint8_t>(key.begin(), key.end()), (std::vector<uint8_t>{0xEF, 0xBE}));
}

}  // namespace
}  // namespace tamberlin
