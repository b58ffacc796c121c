/*
 * Drives the GPS editor form through its list cells on an MD380 codeplug. It checks the window and
 * title text and that sixteen GPS systems are listed. The revert-channel drop-down offers "Current
 * Channel" plus named digital channels, and writes either the channel number or all ones. The
 * report-interval drop-down opens on "Off" for an out-of-range byte and stores 240 for "7200
 * secs".
 */
#include "editors/gps/gps_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "codeplug/c_codeplug.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "editors/gps/gps_model.h"
#include "support/cell_input.h"
#include "support/editor_form_fixture.h"

namespace tamberlin {
namespace {

// Cell columns in the form's list sit one to the right of the model's GpsColumn numbering, hence
// the +1.
constexpr int kRevert = static_cast<int>(GpsColumn::RevertChannel) + 1;
constexpr int kInterval = static_cast<int>(GpsColumn::ReportInterval) + 1;

class GpsFormTest : public test::EditorFormFixture<TGPSForm> {
 protected:
  void SetUp() override { showWithModel(1000, 600, kModelMd380); }
  ListView* list() { return find<ListView>("ListView"); }
  // Bytes of GPS system k in the first slot, so the test can read back what each cell wrote.
  std::span<uint8_t> system(int k) { return gpsSystem(*common.slot(0), k); }
};

TEST_F(GpsFormTest, DropDownsOpenOnTheStoredValueAndWriteTheChoice) {
  EXPECT_EQ(form.windowTitle(), "GPS");
  EXPECT_EQ(find<QLabel>("TitleLabel")->text(), "GPS List ");
  ASSERT_EQ(list()->model()->rowCount(), 16);
  initialiseChannel(*common.slot(0), 0, u"Analogue");
  initialiseChannel(*common.slot(0), 1, u"Digital");
  // Low two bits set to 2 make channel 1 digital; channel 0 is not made digital, so only "Digital"
  // joins "Current Channel" in the box.
  common.slot(0)->channel(1)[0] = static_cast<uint8_t>((common.slot(0)->channel(1)[0] & ~0x03) | 2);

  QComboBox* box = test::openChoiceCell(list(), 4, kRevert);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(1), "Digital");
  test::pickItem(box, "Digital");
  // Channel index 1 is stored as 2: stored channel numbers are one-based.
  EXPECT_EQ(gpsRevertChannel(system(4)), 2);
  test::chooseInCell(list(), 4, kRevert, "Current Channel");
  // Row 4 is not the first system, so the "none" choice stores all ones there rather than zero.
  EXPECT_EQ(gpsRevertChannel(system(4)), 0xFFFF);
  EXPECT_EQ(test::cellText(list(), 4, kRevert), "Current Channel");

  setGpsReportInterval(system(4), 0xFF);
  box = test::openChoiceCell(list(), 4, kInterval);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentText(), "Off");
  test::pickItem(box, "7200 secs");
  // 240 steps of 30 seconds give 7200 seconds.
  EXPECT_EQ(gpsReportInterval(system(4)), 240);
  EXPECT_EQ(test::cellText(list(), 4, kInterval), "7200 secs");
}

}  // namespace
}  // namespace tamberlin
