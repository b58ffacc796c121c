/*
 * Drives the menu settings form on an MD390 codeplug through mouse and key events. Toggle clicks
 * flip single bits in the menu bytes, and Program Radio being on is stored as a clear bit. The
 * hang-time slider writes 0 to 30 and updates its label. Refreshing writes nothing and shows
 * values beyond the slider, and emptying the slot disables the form with every switch off.
 */
#include "editors/menus/menus_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>
#include <QTest>

#include "editors/menus/menus_model.h"
#include "session/ccommon.h"
#include "support/prompt.h"
#include "ui/toggle_switch.h"

namespace tamberlin {
namespace {

using namespace menus_layout;

class MenusFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(common.newCodeplug(0, kModelMd390, prompt), PlaceResult::Placed);
    form.show();
    // Loads the switches and slider from the buffer before any test reads them.
    form.refreshAll();
  }
  std::vector<uint8_t>& buffer() { return common.slot(0)->buffer; }
  ToggleSwitch* toggle(const char* name) { return form.findChild<ToggleSwitch*>(name); }

  CCommon common;
  SilentPrompt prompt;
  TMenusForm form{EditorContext{common, prompt}, nullptr};
};

TEST_F(MenusFormTest, ProgramRadioOffSetsItsInvertedBit) {
  ToggleSwitch* programRadio = toggle("UtilitiesProgramRadioToggleSwitch");
  ASSERT_NE(programRadio, nullptr);
  ASSERT_TRUE(programRadio->isChecked());
  // Every bit of the byte except bit 2, which must survive both clicks.
  const uint8_t others = buffer()[kMoreUtilitiesMenu] & ~0x04;
  // Program Radio starts on with bit 2 clear, so switching it off sets the bit.
  QTest::mouseClick(programRadio, Qt::LeftButton);
  EXPECT_EQ(buffer()[kMoreUtilitiesMenu], others | 0x04);
  QTest::mouseClick(programRadio, Qt::LeftButton);
  EXPECT_EQ(buffer()[kMoreUtilitiesMenu], others);

  QTest::mouseClick(toggle("ScanEditListToggleSwitch"), Qt::LeftButton);
  // 0xFB leaves every bit but bit 2 set, so this click turned the Edit List switch off and cleared
  // only its bit.
  EXPECT_EQ(buffer()[kScanAndLogMenu], 0xFB);
}

TEST_F(MenusFormTest, HangTimeTrackBarAndLabel) {
  auto* bar = form.findChild<QSlider*>("MenuHangTimeTrackBar");
  auto* label = form.findChild<QLabel*>("MenuHangTimeLabel");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "10 secs ");

  buffer()[kHangTime] = 0;
  form.refreshShown();
  EXPECT_EQ(bar->value(), 0);
  // A hang time of 0 reads "Hang " rather than "0 secs ".
  EXPECT_EQ(label->text(), "Hang ");
  EXPECT_EQ(buffer()[kHangTime], 0);

  bar->setFocus();
  // Each Right key moves the slider one step, which writes one second.
  for (int i = 0; i < 12; ++i) QTest::keyClick(bar, Qt::Key_Right);
  EXPECT_EQ(buffer()[kHangTime], 12);
  EXPECT_EQ(label->text(), "12 secs ");
  QTest::keyClick(bar, Qt::Key_End);
  // End stops at the slider's maximum, 30.
  EXPECT_EQ(buffer()[kHangTime], 30);
}

TEST_F(MenusFormTest, RefreshWritesNothingAndAnEmptySlotTurnsEverythingOff) {
  // Bit 6 has no switch; every switch bit in this byte is clear, so VOX shows off.
  buffer()[kUtilitiesMenu] = 0x40;  // only the untouched bit 6
  buffer()[kHangTime] = 200;        // beyond the track bar
  const std::vector<uint8_t> before = buffer();
  form.refreshAll();
  EXPECT_EQ(buffer(), before);
  EXPECT_FALSE(toggle("UtilitiesVOXToggleSwitch")->isChecked());
  EXPECT_TRUE(toggle("TextMessageToggleSwitch")->isChecked());
  // The label shows 200 even though the slider stops at 30, and no clamped value is written back.
  EXPECT_EQ(form.findChild<QLabel*>("MenuHangTimeLabel")->text(), "200 secs ");

  // Placing empty data leaves slot 0 without a codeplug.
  common.place(0, 0, "", {});
  form.refreshAll();
  EXPECT_FALSE(form.isEnabled());
  for (ToggleSwitch* each : form.findChildren<ToggleSwitch*>()) {
    EXPECT_FALSE(each->isChecked()) << each->objectName().toStdString();
  }
}

}  // namespace
}  // namespace tamberlin
