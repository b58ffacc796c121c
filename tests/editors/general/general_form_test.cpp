/*
 * Drives the general-settings tab on a shown form over a kModelUv390 codeplug and checks both what
 * the widgets show and the exact bytes they leave in the slot's buffer. Refreshing only reads, and
 * tests compare the whole buffer before and after to prove that filling the widgets writes nothing
 * back. Edits go through keystrokes, mouse clicks and wheel events, so each widget's own filtering
 * and limits take part. Status-bar tips are caught by an event filter on the form and message
 * boxes by the fixture's scripted prompt. Switching models checks the extra UV panel and which
 * controls each family enables.
 */
#include "editors/general/general_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStatusTipEvent>
#include <QTest>
#include <QWheelEvent>

#include "editors/general/general_model.h"
#include "session/ccommon.h"
#include "support/combo_box_input.h"
#include "support/editor_form_fixture.h"
#include "support/scripted_prompt.h"
#include "ui/toggle_switch.h"

namespace tamberlin {
namespace {

using namespace general_layout;

class GeneralFormTest : public test::EditorFormFixture<TGeneralForm> {
 protected:
  void SetUp() override {
    // The form is shown at 1200 by 760 over a kModelUv390 codeplug, and the filter on the form
    // records any status tip that reaches it.
    showWithModel(1200, 760, kModelUv390);
    form.installEventFilter(&tips);
  }
  QLineEdit* edit(const char* name) { return find<QLineEdit>(name); }
  static void choose(QComboBox* box, const QString& text) { test::chooseWithKeyboard(box, text); }
  // The notes the form sends up to the main window's status bar.
  struct StatusTips : QObject {
    // Keeps the latest tip and returns false, so the event still goes on to the form.
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::StatusTip) last = static_cast<QStatusTipEvent*>(event)->tip();
      return false;
    }
    QString last;
  } tips;
  // Focuses, selects all, erases and then types, so the edit sees real key presses and its input
  // checks run on every character.
  static void replaceText(QLineEdit* line, const QString& text) {
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
  }
};

TEST_F(GeneralFormTest, RefreshShowsTheTemplateAndWritesNothing) {
  // The whole buffer is copied and compared after the refresh to prove that filling the controls
  // writes nothing.
  const std::vector<uint8_t> before = buffer();
  form.refreshShown();
  EXPECT_EQ(buffer(), before);
  EXPECT_EQ(edit("RadioIDEdit")->text(), "1234");
  EXPECT_EQ(edit("RadioNameEdit")->text(), "My Radio");
  EXPECT_EQ(edit("IntroScreenTextLine1Edit")->text(), "Welcome");
  EXPECT_EQ(edit("PowerOnPasswordEdit")->text(), "");
  EXPECT_EQ(find<QComboBox>("TxPreambleDurationComboBox")->currentText(), "600 ms");
  EXPECT_EQ(find<QComboBox>("TimeZoneComboBox")->currentText(), "utc");
  EXPECT_EQ(find<QSlider>("MicLevelTrackBar")->value(), 2);
  EXPECT_TRUE(find<ToggleSwitch>("MonitorTypeToggleSwitch")->isChecked());
  // A checked monitor switch is captioned Open Squelch; unchecked it reads Silent.
  EXPECT_EQ(find<ToggleSwitch>("MonitorTypeToggleSwitch")->caption(), "Open Squelch");
  EXPECT_EQ(edit("RadioNameEdit")->toolTip(), "Name your radio");
}

// Values no control can show must survive a refresh: the form only reads.
TEST_F(GeneralFormTest, RefreshKeepsValuesTheControlsCannotShow) {
  buffer()[kVoxSensitivity] = 0;
  buffer()[kTimeZoneCallMatch] = 0xFF;
  buffer()[kEditIdMicLevel] = 0x3F;  // mic level 7
  buffer()[kFrequencyChannelMode] = 0x42;
  buffer()[kPcProgramPassword] = 0x05;
  const std::vector<uint8_t> before = buffer();
  form.refreshAll();
  form.refreshShown();
  EXPECT_EQ(buffer(), before);
  // Stored values with no matching item leave the boxes with no selection (-1) instead of being
  // rewritten.
  EXPECT_EQ(find<QComboBox>("VOXSensitivityComboBox")->currentIndex(), -1);
  EXPECT_EQ(find<QComboBox>("TimeZoneComboBox")->currentIndex(), -1);
  // A PC password byte that is no digit, here 0x05, shows as ?.
  EXPECT_EQ(edit("PCProgrammingPasswordEdit")->text(), "?");
}

TEST_F(GeneralFormTest, The256KibTemplateShowsItsIdAndNoUvPanel) {
  // The kModelMd390 template is a 256 KiB one, so the UV panel is hidden and both battery saver
  // switches are enabled.
  useModel(kModelMd390);
  EXPECT_EQ(edit("RadioIDEdit")->text(), "1234");
  EXPECT_FALSE(find<QWidget>("Panel1")->isVisible());
  EXPECT_TRUE(find<ToggleSwitch>("BatterySaverSavePreambleToggleSwitch")->isEnabled());
  EXPECT_TRUE(find<ToggleSwitch>("BatterySaverSaveModeRxToggleSwitch")->isEnabled());

  // Even keys sent straight to the hidden panel's boxes write nothing.
  const std::vector<uint8_t> before = buffer();
  QTest::keyClicks(edit("RadioID1Edit"), "777");
  QTest::keyClick(find<QSlider>("MicLevelTrackBar"), Qt::Key_Right);
  find<ToggleSwitch>("PublicZoneToggleSwitch")->click();
  EXPECT_EQ(buffer(), before);

  useModel(kModelUv390);
  EXPECT_TRUE(find<QWidget>("Panel1")->isVisible());
  EXPECT_FALSE(find<ToggleSwitch>("BatterySaverSavePreambleToggleSwitch")->isEnabled());
  QTest::keyClicks(edit("RadioID1Edit"), "777");
  // Once kModelUv390 is back, 777 typed into ID 1 is stored as 0x0309, low byte first: 09 03 00
  // 00.
  EXPECT_EQ(bytesAt(kRadioId1, 4), (std::vector<uint8_t>{0x09, 0x03, 0x00, 0x00}));
}

TEST_F(GeneralFormTest, TypedIdIsStoredAndClamped) {
  replaceText(edit("RadioIDEdit"), "1234");
  // 1234 is 0x04D2, stored low byte first across four bytes.
  EXPECT_EQ(bytesAt(kRadioId, 4), (std::vector<uint8_t>{0xD2, 0x04, 0x00, 0x00}));
  replaceText(edit("RadioIDEdit"), "99999999");
  // 99999999 needs more than 24 bits, so it is clamped to 16777215 (0xFFFFFF), the box is
  // rewritten and a status tip says why.
  EXPECT_EQ(bytesAt(kRadioId, 4), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x00}));
  EXPECT_EQ(edit("RadioIDEdit")->text(), "16777215");
  EXPECT_EQ(tips.last, "limited to the largest radio ID 16777215");
  // Only digits get in.
  replaceText(edit("RadioIDEdit"), "12x3");
  EXPECT_EQ(edit("RadioIDEdit")->text(), "123");
}

TEST_F(GeneralFormTest, PowerOnPasswordTypedDigitByDigit) {
  QLineEdit* password = edit("PowerOnPasswordEdit");
  password->setFocus();
  // Each of the first seven digits leaves the password incomplete, so bit 0x20 of the tones byte
  // stays set and the password bytes stay zero.
  for (const char digit : std::string("1234567")) {
    QTest::keyClick(password, digit);
    EXPECT_TRUE(buffer()[kTonesPasswordSaver] & 0x20) << password->text().toStdString();
    EXPECT_EQ(bytesAt(kPowerOnPassword, 4), std::vector<uint8_t>(4, 0x00));
  }
  // The eighth digit clears 0x20 and stores the digits two per byte, as 12 34 56 78.
  QTest::keyClick(password, '8');
  EXPECT_FALSE(buffer()[kTonesPasswordSaver] & 0x20);
  EXPECT_EQ(bytesAt(kPowerOnPassword, 4), (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78}));
  // Removing one digit makes the password incomplete again, so 0x20 is set and the bytes go back
  // to zero.
  QTest::keyClick(password, Qt::Key_Backspace);
  EXPECT_TRUE(buffer()[kTonesPasswordSaver] & 0x20);
  EXPECT_EQ(bytesAt(kPowerOnPassword, 4), std::vector<uint8_t>(4, 0x00));
}

TEST_F(GeneralFormTest, PasswordOfTheWrongLengthIsRefusedWithAnError) {
  QLineEdit* password = edit("PowerOnPasswordEdit");
  replaceText(password, "123");
  // Return with three digits raises the error box, and its text writes Power-On-Password with
  // hyphens.
  QTest::keyClick(password, Qt::Key_Return);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "Power-On-Password must be 8 characters in length, or empty");
  EXPECT_EQ(prompt.shown[0].title, "Error");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);

  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  // Losing focus raises a second error worded Power-On password; processEvents lets any queued
  // handling of the focus loss run before the count is checked.
  QCoreApplication::sendEvent(password, &leave);
  QCoreApplication::processEvents();
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[1].text, "Power-On password must be 8 characters in length, or empty");

  QLineEdit* radio = edit("RadioProgramPasswordEdit");
  replaceText(radio, "87654321");
  EXPECT_EQ(bytesAt(kRadioProgramPassword, 4), (std::vector<uint8_t>{0x87, 0x65, 0x43, 0x21}));
  QTest::keyClick(radio, Qt::Key_Backspace);
  // After Backspace seven digits remain, so Escape raises the error and the radio program password
  // is erased to 0xFF.
  QTest::keyClick(radio, Qt::Key_Escape);
  ASSERT_EQ(prompt.shown.size(), 3u);
  EXPECT_EQ(prompt.shown[2].text, "Radio-Program password must be 8 characters in length, or empty");
  EXPECT_EQ(bytesAt(kRadioProgramPassword, 4), std::vector<uint8_t>(4, 0xFF));

  // Eight digits or nothing pass silently; the PC password box is not checked.
  replaceText(radio, "87654321");
  QTest::keyClick(radio, Qt::Key_Return);
  replaceText(edit("PCProgrammingPasswordEdit"), "12");
  QTest::keyClick(edit("PCProgrammingPasswordEdit"), Qt::Key_Return);
  EXPECT_EQ(prompt.shown.size(), 3u);
  // The PC password is stored as text: '1', '2' and a zero terminator.
  EXPECT_EQ(bytesAt(kPcProgramPassword, 3), (std::vector<uint8_t>{'1', '2', 0x00}));
}

TEST_F(GeneralFormTest, DesignedChannelWritesOnlyTheTxModeBits) {
  buffer()[kTxModeMonitorLeds] = 0x14;  // open squelch, LEDs on, Tx mode 0
  form.refreshAll();
  choose(find<QComboBox>("TxModeComboBox"), "Designed CH");
  // Designed CH puts Tx mode 2 into the top two bits, so 0x14 becomes 0x94 and the squelch and LED
  // bits are kept.
  EXPECT_EQ(buffer()[kTxModeMonitorLeds], 0x94);

  choose(find<QComboBox>("TalkPermitToneComboBox"), "Digital");
  // Digital is talk permit tone 1 in bits 6 and 7, and the low six bits stay 0x2F.
  EXPECT_EQ(buffer()[kTonesPasswordSaver] >> 6, 1);
  EXPECT_EQ(buffer()[kTonesPasswordSaver] & 0x3F, 0x2F);
}

TEST_F(GeneralFormTest, SwitchesAndMicLevelWriteTheirBits) {
  const uint8_t leds = buffer()[kTxModeMonitorLeds];
  auto* monitor = find<ToggleSwitch>("MonitorTypeToggleSwitch");
  // Clicking the monitor switch off clears 0x10 and changes its caption to Silent.
  QTest::mouseClick(monitor, Qt::LeftButton);
  EXPECT_EQ(monitor->caption(), "Silent");
  EXPECT_EQ(buffer()[kTxModeMonitorLeds], leds & ~0x10);

  auto* channelFree = find<ToggleSwitch>("MonitorTypeChannelFreeIndicationToneToggleSwitch");
  ASSERT_TRUE(channelFree->isChecked());
  // This switch is stored inverted, so turning it off sets 0x10.
  QTest::mouseClick(channelFree, Qt::LeftButton);
  EXPECT_TRUE(buffer()[kTonesPasswordSaver] & 0x10);

  auto* mic = find<QSlider>("MicLevelTrackBar");
  mic->setFocus();
  EXPECT_EQ(find<QLabel>("MicLevelLabel")->text(), "2");  // every slider shows its value
  // End moves the slider to its top value, 5, which is stored in bits 3 to 5 and echoed by the
  // label.
  QTest::keyClick(mic, Qt::Key_End);
  EXPECT_EQ(find<QLabel>("MicLevelLabel")->text(), "5");
  EXPECT_EQ((buffer()[kEditIdMicLevel] >> 3) & 0x07, 5);
  EXPECT_EQ(buffer()[kEditIdMicLevel] & 0xC7, 0xC7 & 0xD7);
}

TEST_F(GeneralFormTest, ScrollingPastADropDownChangesNothing) {
  auto* box = find<QComboBox>("TxPreambleDurationComboBox");
  auto* mic = find<QSlider>("MicLevelTrackBar");
  edit("RadioNameEdit")->setFocus();
  const std::vector<uint8_t> before = buffer();
  // Wheel events sent to a drop-down and a slider while the name box has focus must change neither
  // the controls nor the buffer.
  for (QWidget* control : {static_cast<QWidget*>(box), static_cast<QWidget*>(mic)}) {
    const QPointF centre(control->width() / 2.0, control->height() / 2.0);
    QWheelEvent wheel(centre, control->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(control, &wheel);
  }
  EXPECT_EQ(box->currentText(), "600 ms");
  EXPECT_EQ(buffer(), before);
}

TEST_F(GeneralFormTest, TextBoxesTakeOnlyWhatTheRadioShows) {
  QLineEdit* name = edit("RadioNameEdit");
  replaceText(name, "Ab");
  QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
  // The character carried by this key event is dropped, as the final text shows; the later typing
  // then stops at 16 units, which cuts off p and q.
  QCoreApplication::sendEvent(name, &accented);
  QTest::keyClicks(name, " cdefghijklmnopq");
  EXPECT_EQ(name->text(), "Ab cdefghijklmno");
  EXPECT_EQ(name->maxLength(), 16);
  // Each character is stored as one byte followed by a zero byte.
  EXPECT_EQ(bytesAt(kRadioName, 6), (std::vector<uint8_t>{'A', 0, 'b', 0, ' ', 0}));
  EXPECT_EQ(edit("IntroScreenTextLine2Edit")->maxLength(), 10);
}

TEST_F(GeneralFormTest, EmptySlotDisablesAndClearsTheTab) {
  // Model 0 leaves slot 0 empty, so the tab is disabled and its controls are cleared.
  common.place(0, 0, "", {});
  form.refreshAll();
  EXPECT_FALSE(form.isEnabled());
  EXPECT_FALSE(find<QWidget>("Panel1")->isVisible());
  EXPECT_EQ(edit("RadioIDEdit")->text(), "");
  EXPECT_EQ(edit("RadioNameEdit")->text(), "");
  EXPECT_EQ(find<QComboBox>("VOXSensitivityComboBox")->currentIndex(), -1);
  EXPECT_FALSE(find<ToggleSwitch>("LEDsToggleSwitch")->isChecked());
}

}  // namespace
}  // namespace tamberlin
