/*
 * Drives the VFO editor form through a UV-family codeplug in slot 0. The tests write bytes
 * straight into the VFO records and check what the widgets show, then act on the widgets and check
 * the bytes written back. They cover keeping the two VFOs apart as the toggle switches between
 * them, displays particular to this form, the emergency-system name list, and the disabled, blank
 * state when the slot holds no UV codeplug. Tests that poke bytes directly call refreshShown
 * afterwards so the form rereads them.
 */
#include "editors/vfo/vfo_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_layout.h"
#include "editors/channels/channel_fields.h"
#include "editors/emergency/emergency_model.h"
#include "editors/vfo/vfo_model.h"
#include "support/combo_box_input.h"
#include "support/editor_form_fixture.h"
#include "ui/toggle_switch.h"

namespace tamberlin {
namespace {

class VfoFormTest : public test::EditorFormFixture<TVFOForm> {
 protected:
  // A live view of VFO record index in slot 0, fetched anew on each call; writes through it change
  // the codeplug the form edits.
  std::span<uint8_t> vfo(int index) { return vfoRecord(*common.slot(0), index); }
  // A snapshot of a record's bytes, used to prove that edits to one VFO left the other untouched.
  std::vector<uint8_t> copy(int index) { return {vfo(index).begin(), vfo(index).end()}; }
  // Clicks the toggle only when its state differs, since each click flips it; true selects the
  // second record. A failed ASSERT here returns from this helper only, not from the calling test.
  void switchTo(bool b) {
    auto* toggle = find<ToggleSwitch>("VfoToggleSwitch");
    if (toggle->isOn() != b) QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_EQ(toggle->isOn(), b);
  }
};

TEST_F(VfoFormTest, EachVfoShowsItsOwnRecordAndAChangeStaysInIt) {
  showWithModel(1100, 760, kModelUv390);
  buffer()[layout::kBandBIndex] = 0;  // 136-174 MHz
  writeChannelField(vfo(0), ModelFamily::Uv, ChannelField::ColourCode, 3);
  writeChannelField(vfo(1), ModelFamily::Uv, ChannelField::ColourCode, 11);
  // Bytes 16 to 19 of VFO B hold the receive frequency, so 145500000 Hz must show as 145.50000.
  encodeFrequencyHz(vfo(1).subspan(16, 4), 145500000);
  form.refreshShown();
  auto* colourCode = find<QComboBox>("ColourCodeComboBox");
  auto* rx = find<QLineEdit>("RxFreqEdit");
  EXPECT_EQ(colourCode->currentText(), "3 ");
  const QString rxOfA = rx->text();

  switchTo(true);
  EXPECT_EQ(colourCode->currentText(), "11 ");
  EXPECT_EQ(rx->text(), "145.50000");
  const std::vector<uint8_t> a = copy(0);
  test::chooseWithKeyboard(colourCode, "7 ");
  rx->clear();
  QTest::keyClicks(rx, "146");
  // The swap moves the typed receive frequency into the transmit field, which is why bytes 20 to
  // 23 are checked for 146.00000 below.
  QTest::mouseClick(find<QPushButton>("SwapRxTxBitBtn"), Qt::LeftButton);
  EXPECT_EQ(readChannelField(vfo(1), ModelFamily::Uv, ChannelField::ColourCode), 7);
  EXPECT_EQ(frequencyFieldText(vfo(1).subspan(20, 4)), "146.00000");
  // VFO A must be byte for byte as it was before the edits to B.
  EXPECT_EQ(copy(0), a);

  switchTo(false);
  EXPECT_EQ(colourCode->currentText(), "3 ");
  // Switching back shows A's values again, proving the widgets reread the record rather than
  // keeping B's.
  EXPECT_EQ(rx->text(), rxOfA);
}

TEST_F(VfoFormTest, DisplaysThatDifferFromTheChannelEditor) {
  showWithModel(1100, 760, kModelUv390);
  vfo(0)[0] = static_cast<uint8_t>((vfo(0)[0] & ~0x0C) | 0x04);  // bandwidth value 1
  vfo(0)[32] = 0xAC;                                             // step 12, high bits 0xA
  std::fill(vfo(0).begin() + 20, vfo(0).begin() + 24, uint8_t{0});
  vfo(0)[20] = 1;  // a stored 1 shows empty too
  form.refreshShown();

  auto* bandwidth = find<ToggleSwitch>("BandwidthToggleSwitch");
  EXPECT_FALSE(bandwidth->isOn());
  EXPECT_EQ(bandwidth->caption(), "12.5kHz");
  EXPECT_EQ(find<QLineEdit>("TxFreqEdit")->text(), "");

  auto* step = find<QComboBox>("FrequencyStepComboBox");
  // Step 12 matches no list entry, so the combo box shows no selection rather than a wrong one.
  EXPECT_EQ(step->currentIndex(), -1);
  test::chooseWithKeyboard(step, "25kHz ");
  // Choosing 25kHz rewrites only the low four bits, to 7, and keeps the high bits 0xA, so 0xAC
  // becomes 0xA7.
  EXPECT_EQ(vfo(0)[32], 0xA7);

  auto* txRelative = find<QSlider>("TxRefFrequencyTrackBar");
  EXPECT_EQ(txRelative->minimum(), 0);
  EXPECT_EQ(txRelative->maximum(), 2);
  txRelative->setValue(2);
  EXPECT_EQ(vfo(0)[4] & 3, 2);
  EXPECT_EQ(find<QLabel>("TxRefFrequencyLabel")->text(), "High");
  EXPECT_EQ(find<QSlider>("TxPowerTrackBar")->maximum(), 2);

  // No scan list, GPS system or GPS info controls: those fields stay as they are.
  for (const char* name : {"ScanListComboBox", "GpsSystemComboBox"})
    EXPECT_FALSE(find<QComboBox>(name)->isVisible());
  for (const char* name : {"TxGpsInfoToggleSwitch", "RxGpsInfoToggleSwitch"})
    EXPECT_FALSE(find<ToggleSwitch>(name)->isVisible());
}

TEST_F(VfoFormTest, TheNameListsHoldEveryNamedRecordAfterNone) {
  useModel(kModelUv390);
  initEmergencySystemRecord(common.slot(0)->emergencySystem(0), u"First");
  initEmergencySystemRecord(common.slot(0)->emergencySystem(2), u"Third");
  // Stored value 3 names the third record (index 2), even though it sits at list row 2 because the
  // unnamed record is left out.
  vfo(0)[10] = 3;
  form.refreshShown();
  auto* emergency = find<QComboBox>("EmergencySystemComboBox");
  ASSERT_EQ(emergency->count(), 3);
  EXPECT_EQ(emergency->itemText(0), "None");
  EXPECT_EQ(emergency->itemText(2), "Third");
  EXPECT_EQ(emergency->currentText(), "Third");
}

TEST_F(VfoFormTest, DisabledAndEmptyWithoutAUvCodeplug) {
  showWithModel(1100, 760, kModelMd390);
  EXPECT_FALSE(form.isEnabled());
  EXPECT_EQ(find<QComboBox>("FrequencyStepComboBox")->currentIndex(), -1);
  EXPECT_EQ(find<QComboBox>("ColourCodeComboBox")->currentIndex(), -1);
  EXPECT_EQ(find<QLineEdit>("RxFreqEdit")->text(), "");
  EXPECT_EQ(find<QLabel>("TxPowerLabel")->text(), "---- ");

  useModel(kModelUv390);
  EXPECT_TRUE(form.isEnabled());
  EXPECT_EQ(find<QComboBox>("FrequencyStepComboBox")->currentText(), "12.5kHz ");
  // Emptying slot 0 and refreshing must blank the controls again rather than leave the last UV
  // values.
  common.place(0, kModelNone, {}, {});
  form.refreshAll();
  EXPECT_FALSE(form.isEnabled());
  EXPECT_EQ(find<QComboBox>("FrequencyStepComboBox")->currentIndex(), -1);
}

}  // namespace
}  // namespace tamberlin
