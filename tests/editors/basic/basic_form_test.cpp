/*
 * These tests drive the Basic tab form against a CCommon whose slot 0 holds a fresh codeplug.
 * useModel places a new codeplug of one model and refreshes the form. Widgets are then found by
 * object name, so each name used here must match the form's own. The checks cover how single-band
 * and dual-band models fill the model and band boxes, and how raw buffer bytes become the
 * radio-info texts without the buffer changing. They also cover the band box ignoring input, and
 * an empty slot disabling and blanking the form.
 */
#include "editors/basic/basic_form.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include "codeplug/codeplug_layout.h"
#include "session/ccommon.h"
#include "support/prompt.h"

namespace tamberlin {
namespace {

class BasicFormTest : public ::testing::Test {
 protected:
  void useModel(int model) {
    ASSERT_EQ(common.newCodeplug(0, model, prompt), PlaceResult::Placed);
    form.refreshAll();
  }
  QComboBox* box(const char* name) { return form.findChild<QComboBox*>(name); }
  // Returns "missing" when no line edit has that name, so a renamed widget fails the comparison
  // instead of dereferencing null.
  QString edit(const char* name) {
    auto* line = form.findChild<QLineEdit*>(name);
    return line ? line->text() : "missing";
  }
  // Gives direct access to slot 0's codeplug bytes, so a test can write at layout offsets and
  // later compare the whole buffer.
  std::vector<uint8_t>& buffer() { return common.slot(0)->buffer; }

  CCommon common;
  SilentPrompt prompt;
  // Declared after common and prompt, from which its context is built.
  TBasicForm form{EditorContext{common, prompt}, nullptr};
};

TEST_F(BasicFormTest, TemplateBandsOfBothFamilies) {
  // MD390 is single-band: band A is filled and enabled, band B is empty and disabled, and the
  // model box stays disabled.
  useModel(kModelMd390);
  EXPECT_EQ(box("ModelNameComboBox")->currentText(), "MD390 (MD-390)");
  EXPECT_FALSE(box("ModelNameComboBox")->isEnabled());
  EXPECT_EQ(box("FrequencyRangeAComboBox")->currentText(), "400MHz .. 480MHz ");
  EXPECT_TRUE(box("FrequencyRangeAComboBox")->isEnabled());
  EXPECT_EQ(box("FrequencyRangeBComboBox")->currentText(), "");
  EXPECT_FALSE(box("FrequencyRangeBComboBox")->isEnabled());

  useModel(kModelUv390);
  EXPECT_EQ(box("ModelNameComboBox")->currentText(), "UV390 (MD-UV390)");
  EXPECT_EQ(box("FrequencyRangeAComboBox")->currentText(), "400MHz .. 480MHz ");
  EXPECT_EQ(box("FrequencyRangeBComboBox")->currentText(), "136MHz .. 174MHz ");
  EXPECT_TRUE(box("FrequencyRangeBComboBox")->isEnabled());
  EXPECT_EQ(edit("LastProgrammedDateEdit"), "2018.08.12  14:34:05");
  EXPECT_EQ(edit("CPSSoftwareVersionEdit"), "V01.37");
}

TEST_F(BasicFormTest, RadioInfoFieldsFromTheirBytes) {
  ASSERT_EQ(common.newCodeplug(0, kModelMd380, prompt), PlaceResult::Placed);
  // Known bytes are written at the identity, serial, hardware and MCU offsets. Sixteen 0xFF bytes
  // in the serial area show as an empty field, and hardware bytes 0,1,0,2 show as V01.02.
  const uint8_t identity[] = {0x15, 0xCD, 0x5B, 0x07, 0x00, 'A', 'B', 'C', 'D', 'E', 'F', 'G'};
  std::copy(std::begin(identity), std::end(identity), buffer().begin() + layout::kDeviceIdentity);
  std::fill_n(buffer().begin() + layout::kSerialNumber, 16, 0xFF);
  const uint8_t hardware[] = {0, 1, 0, 2};
  std::copy(std::begin(hardware), std::end(hardware), buffer().begin() + layout::kHardwareVersion);
  const uint8_t mcu[] = {'S', 0x01, 0x23, 0x45};
  std::copy(std::begin(mcu), std::end(mcu), buffer().begin() + layout::kMcuVersion);
  // Snapshot used to prove that refreshAll only reads the buffer.
  const std::vector<uint8_t> before = buffer();
  form.refreshAll();

  EXPECT_EQ(box("ModelNameComboBox")->currentText(), "DR780 (MD-380)");
  EXPECT_EQ(edit("UniqueDeviceIDEdit"), "GFEDCBA0000123456789");
  EXPECT_EQ(edit("SerialNumberEdit"), "");
  EXPECT_EQ(edit("HardwareVersionEdit"), "V01.02");
  EXPECT_EQ(edit("MCUVersionEdit"), "S012.345");
  EXPECT_EQ(form.findChild<QLineEdit*>("SerialNumberEdit")->toolTip(),
            "The serial number on the back of your radio");

  EXPECT_EQ(buffer(), before);
}

// The bands come from the radio: the box shows them like the read-only boxes
// and takes no key, click or wheel that would pick another.
TEST_F(BasicFormTest, TheBandBoxesAreReadOnly) {
  useModel(kModelMd380);
  form.show();
  QComboBox* bandA = box("FrequencyRangeAComboBox");
  ASSERT_TRUE(bandA->isEnabled());
  ASSERT_NE(bandA->lineEdit(), nullptr);
  EXPECT_TRUE(bandA->lineEdit()->isReadOnly());
  EXPECT_EQ(bandA->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(bandA->toolTip().isEmpty());
  // Down keys on the box and its line edit, a click, and a downward wheel notch (delta -120) must
  // neither open the popup nor change the band.
  QTest::keyClick(bandA, Qt::Key_Down);
  QTest::keyClick(bandA->lineEdit(), Qt::Key_Down);
  QTest::mouseClick(bandA, Qt::LeftButton);
  QWheelEvent wheel(QPointF(5, 5), bandA->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(bandA, &wheel);
  EXPECT_FALSE(bandA->view()->isVisible());
  EXPECT_EQ(bandA->currentText(), "400MHz .. 480MHz ");
}

TEST_F(BasicFormTest, EmptySlotDisablesTheTabAndBlanksEverything) {
  useModel(kModelUv390);
  EXPECT_TRUE(form.isEnabled());
  // This call leaves slot 0 with no codeplug, and the form picks that up on refreshAll.
  common.place(0, 0, "", {});
  form.refreshAll();
  EXPECT_FALSE(form.isEnabled());
  for (const char* name : {"ModelNameComboBox", "FrequencyRangeAComboBox", "FrequencyRangeBComboBox"}) {
    // An index of -1 means no entry is selected, so each box shows nothing rather than a stale
    // model or band.
    EXPECT_EQ(box(name)->currentIndex(), -1) << name;
  }
  for (const char* name : {"SerialNumberEdit", "LastProgrammedDateEdit", "CPSSoftwareVersionEdit",
                           "HardwareVersionEdit", "MCUVersionEdit", "UniqueDeviceIDEdit"}) {
    EXPECT_EQ(edit(name), "") << name;
  }
}

}  // namespace
}  // namespace tamberlin
