/*
 * Drives the radio programming window the way a user would, against two simulated USB radios.
 * Tests click its buttons, press Escape and answer scripted prompts and file dialogs, then check
 * captions, enabled states, log text, prompts, beeps and what the simulated radio received or now
 * stores. Each test gets a fresh window from SetUp, built over the shared codeplug slots, the
 * scripted prompt and dialogs, both simulated radios and a fake clock. The second radio starts
 * unplugged, so most tests see exactly one radio. Transfers run while the window keeps handling
 * events, so tests pump the Qt event loop until the window stops reporting busy. Faults and pauses
 * are armed on the simulated radio, by DFU request, block, command or occurrence, before the
 * button is clicked.
 */
#include "radio/program_radio_form.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <random>

#include "databases/record_set.h"
#include "databases/t_database_file_entry.h"
#include "radio/dfu.h"
#include "radio/firmware_fixture.h"
#include "radio/simulated_radio.h"
#include "session/ccommon.h"
#include "support/clock.h"
#include "support/scripted_file_dialog.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace tamberlin {
namespace {

// The ten buttons that talk to a radio. Tests expect all of them grey when no radio is chosen or a
// transfer is running; Clear and Close are not listed because they stay usable then.
constexpr const char* kRadioButtons[] = {"QueryUSBDeviceButton", "RebootButton",
                                         "ReadFirmwareBitBtn",   "ReadCodeplugRadioBitBtn",
                                         "SaveFlashChipBitBtn",  "EraseUserDatabaseBitBtn",
                                         "WriteFirmwareBitBtn",  "WriteCodeplugRadioBitBtn",
                                         "WriteFlashChipBitBtn", "WriteDatabaseRadioBitBtn"};

// Polls the condition and runs queued Qt events for up to 10 ms between checks, sleeping 1 ms so
// the loop does not spin. It returns true as soon as the condition holds, and false once more than
// timeoutMs have passed without it. Pumping events is what lets the window's timers, log updates
// and completion handling run while a test waits.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

// Builds a codeplug-sized image from a seeded generator; each byte is the low 8 bits of one
// output. The same seed always gives the same bytes, so a test can compare what a radio or slot
// holds against its own copy.
std::vector<uint8_t> randomImage(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> image(SimulatedRadio::kCodeplugSize);
  for (uint8_t& b : image) b = static_cast<uint8_t>(random());
  return image;
}

// True only when the radio saw a DFU upload at block 2 or later asking for more than 5 bytes, that
// is, a real data read. Tests use it to show that a refused operation stopped after connecting and
// probing.
bool readsData(const SimulatedRadio& radio) {
  const auto requests = radio.requests();
  return std::any_of(requests.begin(), requests.end(), [](const SimulatedRadio::Request& r) {
    // The 5-byte read-protection probe of every connection does not count.
    return r.bRequest == kDfuUpload && r.block >= 2 && r.length > 5;
  });
}

// Members are destroyed in reverse order of declaration. The window is declared last, so it goes
// before the slots, prompt, dialogs, radios and clock it was given; TearDown also resets it
// explicitly.
class ProgramRadioFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seed 7 gives the first radio known contents, so a read can be compared byte for byte with
    // radio.codeplug().
    radio.setCodeplug(randomImage(7));
    // The second radio gets a path and location of its own. It is then detached, so a test must
    // plug it in to get a two-entry device list.
    second.setPath(R"(\\?\usb#vid_0483&pid_df11#second&0&2#{a5dcbf10-6530-11d2-901f-00c04fb951ed})");
    second.setLocation("Port_#0003.Hub_#0001");
    second.setAttached(false);
    // The radios are passed in this order; the device-list tests rely on the first radio being
    // listed first.
    form = std::make_unique<TProgramRadioForm>(common, prompt, dialogs,
                                               std::vector<UsbDriver*>{&radio, &second}, clock);
    form->setCodeplugChangedHandler([this] { ++codeplugChanges; });
  }
  void TearDown() override {
    // Resuming first lets any transfer a test left paused run to its end. Without that, the idle
    // wait below would time out.
    radio.resume();
    if (form) {
      // Waiting for idle before the reset keeps the window from being destroyed with a transfer
      // still running.
      EXPECT_TRUE(waitUntil([&] { return !form->isBusy(); }));
    }
    form.reset();
  }

  template <typename T>
  T* child(const char* name) {
    // Looks the widget up by object name and records a failure naming it if it is missing. The
    // null is still returned, so callers that go on to use it must assert.
    T* widget = form->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QPushButton* button(const char* name) { return child<QPushButton>(name); }
  QComboBox* devices() { return child<QComboBox>("USBDeviceComboBox"); }
  QString log() { return child<QPlainTextEdit>("Memo1")->toPlainText(); }

  void openOnSlot(int slot) {
    // The ASSERT below leaves only this helper on failure. The test goes on with its own checks,
    // which then fail.
    form->openForSlot(slot);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Fills the device list now instead of waiting for the window's own periodic refresh.
    form->refreshDevices();
  }
  void clickAndFinish(const char* name) {
    // The wait below also returns at once for clicks that never make the window busy, such as a
    // grey button, a refused operation or a cancelled dialog.
    QTest::mouseClick(button(name), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !form->isBusy(); }));
  }
  // Gives slot 0 a codeplug with this memory image and marks it saved.
  void fillSlot(const std::vector<uint8_t>& image) {
    // The copy starts at kMemoryImageOffset in the template. The template must hold at least that
    // offset plus kCodeplugSize bytes; the tests below expect 262709 bytes in all.
    std::vector<uint8_t> file = common.blankTemplate(TemplateId::BlankMd390);
    std::copy(image.begin(), image.end(), file.begin() + kMemoryImageOffset);
    ASSERT_EQ(common.place(0, kModelMd390, "/home/op/work/club.rdt", file), PlaceResult::Placed);
  }

  CCommon common;
  test::ScriptedPrompt prompt;
  test::ScriptedFileDialog dialogs;
  SimulatedRadio radio;
  SimulatedRadio second;
  FakeClock clock{std::chrono::milliseconds(1)};
  std::unique_ptr<TProgramRadioForm> form;
  // Bumped by the window's codeplug-changed handler. A successful read raises it by one, and a
  // refused or failed read leaves it unchanged.
  int codeplugChanges = 0;
};

// Runs on the window straight after construction, before any slot is opened or device list filled.
TEST_F(ProgramRadioFormTest, ControlsCarryTheirCaptionsAndHints) {
  struct Control {
    const char* name;
    const char* caption;
    const char* hint;
  };
  const Control controls[] = {
      {"QueryUSBDeviceButton", "?", "Query the selected USB device "},
      {"RebootButton", "Reboot", "Reboots the radio"},
      {"ReadFirmwareBitBtn", "Read Firmware", "Read and save the current radios firmware"},
      {"ReadCodeplugRadioBitBtn", "Read Codeplug", "Read codeplug from the radio"},
      {"SaveFlashChipBitBtn", "Read Flash Chip", "Reads and saves the entire contents of the SPI flash chip"},
      {"EraseUserDatabaseBitBtn", "Erase User Database", "Erase the large user database"},
      {"WriteFirmwareBitBtn", "Write Firmware", "Write new firmware to the radio"},
      {"WriteCodeplugRadioBitBtn", "Write Codeplug", "Write codeplug to the radio"},
      {"WriteFlashChipBitBtn", "Write Flash Chip",
       "WARNING !!     Writes the entire contents of the SPI flash chip from a previously saved file "},
      {"WriteDatabaseRadioBitBtn", "Write User Database", "Write the large database to the radio  "},
      {"ClearButton", "Clear", "Clears the text below"},
      {"CloseBitBtn", "Close", "Close this window"},
  };
  for (const Control& c : controls) {
    QPushButton* b = button(c.name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), c.caption) << c.name;
    // A grey button keeps its hint and says after it why it is grey.
    if (b->isEnabled()) {
      EXPECT_EQ(b->toolTip(), c.hint) << c.name;
    } else {
      // The hint is trimmed before the compare because several hints end in spaces. For example,
      // "Query the selected USB device " must be followed directly by "\n" and the reason.
      EXPECT_TRUE(b->toolTip().startsWith(QString::fromLatin1(c.hint).trimmed() + "\n")) << c.name;
    }
  }
  // Read Firmware is grey with its own reason, different from the "Choose a radio first." reason
  // the other radio buttons give without a radio.
  EXPECT_TRUE(button("ReadFirmwareBitBtn")->toolTip().endsWith("\nNot offered for these radios."));
  EXPECT_EQ(devices()->toolTip(), "Select the radio to read/write\nNo other radio to choose.");
  EXPECT_EQ(child<QProgressBar>("ProgressBar1")->maximum(), 200);
  EXPECT_TRUE(child<QPlainTextEdit>("Memo1")->isReadOnly());
  EXPECT_EQ(child<QLabel>("CodeplugLabel")->text(), " No Codeplug loaded ");
}

TEST_F(ProgramRadioFormTest, WithoutARadioEverythingIsDisabled) {
  // With the first radio unplugged and the second unplugged since SetUp, the list is empty, so
  // only Clear and Close remain usable.
  radio.setAttached(false);
  openOnSlot(0);
  // The label names the slot 1-based: slot index 0 shows as "Codeplug 1".
  EXPECT_EQ(child<QLabel>("CodeplugLabel")->text(), " Codeplug 1 .. empty ");
  EXPECT_EQ(devices()->count(), 0);
  EXPECT_FALSE(devices()->isEnabled());
  for (const char* name : kRadioButtons) EXPECT_FALSE(button(name)->isEnabled()) << name;
  EXPECT_TRUE(button("ReadCodeplugRadioBitBtn")->toolTip().endsWith("\nChoose a radio first."));
  EXPECT_TRUE(button("ClearButton")->isEnabled());
  EXPECT_TRUE(button("CloseBitBtn")->isEnabled());
}

TEST_F(ProgramRadioFormTest, OneRadioIsCurrentAndItsButtonsAreEnabled) {
  fillSlot(randomImage(1));
  openOnSlot(0);
  EXPECT_EQ(child<QLabel>("CodeplugLabel")->text(), " Codeplug 1 .. club.rdt ");
  ASSERT_EQ(devices()->count(), 1);
  EXPECT_EQ(devices()->currentIndex(), 0);
  // Each entry reads "Simulated USB port " followed by the driver path and a trailing space.
  EXPECT_EQ(devices()->currentText().toStdString(), "Simulated USB port " + radio.path() + " ");
  // A list with a single radio is grey because there is nothing to choose between.
  EXPECT_FALSE(devices()->isEnabled());
  for (const char* name : {"QueryUSBDeviceButton", "RebootButton", "ReadCodeplugRadioBitBtn",
                           "WriteCodeplugRadioBitBtn", "SaveFlashChipBitBtn", "EraseUserDatabaseBitBtn",
                           "WriteFirmwareBitBtn", "WriteDatabaseRadioBitBtn"}) {
    EXPECT_TRUE(button(name)->isEnabled()) << name;
  }
  // Reading firmware back and writing a saved flash image are not offered.
  for (const char* name : {"ReadFirmwareBitBtn", "WriteFlashChipBitBtn"}) {
    EXPECT_FALSE(button(name)->isEnabled()) << name;
  }
}

TEST_F(ProgramRadioFormTest, TheCurrentRadioStaysCurrentAcrossRefreshes) {
  second.setAttached(true);
  openOnSlot(0);
  ASSERT_EQ(devices()->count(), 2);
  EXPECT_TRUE(devices()->isEnabled());
  // The second radio is at index 1 because the drivers were handed over in that order.
  devices()->setCurrentIndex(1);
  form->refreshDevices();
  EXPECT_EQ(devices()->currentIndex(), 1);

  // Unplugged and plugged in again at the same place: still the current one.
  second.setAttached(false);
  // No refresh runs between the unplug and the replug, so the window never sees the radio go away.
  second.setAttached(true);
  form->refreshDevices();
  EXPECT_EQ(devices()->currentIndex(), 1);

  // This time a refresh sees the second radio gone, so the first becomes current. Plugged back in,
  // the second radio does not take the choice back.
  second.setAttached(false);
  form->refreshDevices();
  EXPECT_EQ(devices()->count(), 1);
  second.setAttached(true);
  form->refreshDevices();
  EXPECT_EQ(devices()->currentIndex(), 0) << "it came back after the first one was made current";

  devices()->setCurrentIndex(1);
  // The location is part of what identifies the chosen radio. After the move, the radio at index 1
  // no longer matches and the choice falls back to index 0.
  second.setLocation("Port_#0004.Hub_#0002");
  form->refreshDevices();
  EXPECT_EQ(devices()->currentIndex(), 0) << "a radio at another place is not the one chosen";
}

TEST_F(ProgramRadioFormTest, ARefreshLeavesAnOpenDropDownAlone) {
  openOnSlot(0);
  ASSERT_EQ(devices()->count(), 1);
  // While the drop-down is open, a refresh must not change the items under the user's pointer. The
  // newly plugged radio appears only after the popup closes.
  devices()->showPopup();
  ASSERT_TRUE(waitUntil([&] { return devices()->view()->isVisible(); }));
  second.setAttached(true);
  form->refreshDevices();
  EXPECT_EQ(devices()->count(), 1);
  devices()->hidePopup();
  ASSERT_TRUE(waitUntil([&] { return !devices()->view()->isVisible(); }));
  form->refreshDevices();
  EXPECT_EQ(devices()->count(), 2);
}

TEST_F(ProgramRadioFormTest, TheListRefreshesByItselfOnlyWhileShown) {
  // The form has not been shown yet, so this refresh leaves the list empty.
  form->refreshDevices();
  EXPECT_EQ(devices()->count(), 0) << "hidden";
  openOnSlot(0);
  ASSERT_EQ(devices()->count(), 1);
  second.setAttached(true);
  // No explicit refresh follows the replug, so the second entry can only come from the window's
  // own refresh while shown, within 3 s.
  EXPECT_TRUE(waitUntil([&] { return devices()->count() == 2; }, 3000));
}

TEST_F(ProgramRadioFormTest, ReadingOverUnsavedWorkAsksFirst) {
  // A new codeplug is unsaved, which is what makes the read ask before replacing it.
  ASSERT_EQ(common.newCodeplug(0, kModelMd390, prompt), PlaceResult::Placed);
  ASSERT_TRUE(common.isDirty(0));
  const std::vector<uint8_t> before = common.slot(0)->buffer;
  openOnSlot(0);
  radio.clearRequests();

  // Answering No must stop everything before the radio is contacted: the window is not busy, no
  // request is sent and the slot buffer is unchanged.
  prompt.answerNext(PromptAnswer::No);
  QTest::mouseClick(button("ReadCodeplugRadioBitBtn"), Qt::LeftButton);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "Unsaved code plug. \n\nDiscard it ? ");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Question);
  EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(prompt.shown[0].defaultAnswer, PromptAnswer::No);
  // The question prompt is accompanied by exactly one beep, recorded as the pair {800, 500}.
  EXPECT_EQ(prompt.beeps, (std::vector<std::pair<int, int>>{{800, 500}}));
  EXPECT_FALSE(form->isBusy());
  EXPECT_TRUE(radio.requests().empty());
  EXPECT_EQ(common.slot(0)->buffer, before);

  // With Yes, the read replaces the slot. The file name is cleared, and the slot buffer holds the
  // radio's codeplug between kMemoryImageOffset and the trailer.
  prompt.answerNext(PromptAnswer::Yes);
  clickAndFinish("ReadCodeplugRadioBitBtn");
  const c_codeplug* slot = common.slot(0);
  EXPECT_EQ(slot->modelCode, kModelMd390);
  EXPECT_EQ(slot->fileName, "");
  ASSERT_EQ(slot->buffer.size(), 262709u);
  EXPECT_TRUE(std::equal(slot->buffer.begin() + kMemoryImageOffset, slot->buffer.end() - kTrailerSize,
                         radio.codeplug().begin()));
  EXPECT_EQ(codeplugChanges, 1);
  // Two prompts in all: the No answer and the Yes answer. The successful read itself adds none.
  EXPECT_EQ(prompt.shown.size(), 2u) << "a successful read shows no message";
  EXPECT_TRUE(log().contains("read codeplug \n done \nrebooting the radio .. \n done "));
  EXPECT_EQ(radio.reboots(), 1);
}

TEST_F(ProgramRadioFormTest, WriteCodeplugSendsTheSlotAndAnEmptySlotNothing) {
  // Slot 1 was never filled, so the write button is grey and a click reaches neither the busy
  // state nor the radio.
  openOnSlot(1);
  radio.clearRequests();
  EXPECT_FALSE(button("WriteCodeplugRadioBitBtn")->isEnabled());
  QTest::mouseClick(button("WriteCodeplugRadioBitBtn"), Qt::LeftButton);
  EXPECT_FALSE(form->isBusy());
  EXPECT_TRUE(radio.requests().empty());

  const std::vector<uint8_t> image = randomImage(2);
  fillSlot(image);
  openOnSlot(0);
  ASSERT_TRUE(button("WriteCodeplugRadioBitBtn")->isEnabled());
  clickAndFinish("WriteCodeplugRadioBitBtn");
  EXPECT_EQ(radio.codeplug(), image);
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_TRUE(log().contains("write codeplug .. \n done \n"));
  // The log reports a check that the radio holds what was written, done before the reboot.
  EXPECT_TRUE(log().contains(" the radio holds what was written \nrebooting the radio .. "));
}

TEST_F(ProgramRadioFormTest, WriteCodeplugKeepsABackupAndAStrangeTransferSizeReadsNothing) {
  test::TempDir data;
  // With a backup folder set, a codeplug write first saves what the radio held. The check below
  // finds exactly one file in that folder.
  form->setBackupFolder((data.path() / "backups").string());
  const std::vector<uint8_t> earlier = radio.codeplug();
  fillSlot(randomImage(2));
  openOnSlot(0);
  clickAndFinish("WriteCodeplugRadioBitBtn");
  EXPECT_TRUE(prompt.shown.empty());
  const std::vector<std::filesystem::directory_entry> backups(
      std::filesystem::directory_iterator(data.path() / "backups"), std::filesystem::directory_iterator());
  ASSERT_EQ(backups.size(), 1u);
  const std::vector<uint8_t> backup = test::TempDir::read(backups[0].path().string());
  ASSERT_EQ(backup.size(), 262709u);
  // The backup is a full 262709-byte codeplug file with the radio's earlier image at
  // kMemoryImageOffset.
  EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), backup.begin() + kMemoryImageOffset));
  EXPECT_TRUE(log().contains("backup of the radio's codeplug saved to .. " +
                             QString::fromStdString(backups[0].path().string())));

  // A radio that reports 2048-byte transfers: the read fails and the slot keeps its codeplug.
  radio.setTransferSize(2048);
  const std::vector<uint8_t> before = common.slot(0)->buffer;
  clickAndFinish("ReadCodeplugRadioBitBtn");
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Failed to read the codeplug."});
  EXPECT_EQ(common.slot(0)->buffer, before);
  EXPECT_EQ(common.slot(0)->fileName, "/home/op/work/club.rdt");
  EXPECT_EQ(codeplugChanges, 0);
}

TEST_F(ProgramRadioFormTest, ARadioInFirmwareModeIsRefused) {
  fillSlot(randomImage(3));
  // A radio in firmware mode gets an error prompt with its own beep pair {440, 100}, unlike the
  // question beep.
  radio.setMode(SimulatedRadio::Mode::Firmware);
  openOnSlot(0);
  radio.clearRequests();
  clickAndFinish("ReadCodeplugRadioBitBtn");
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text,
            "You need to have the radio in normal user mode. \r\n\nPlease switch it off and on again.");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
  EXPECT_EQ(prompt.beeps, (std::vector<std::pair<int, int>>{{440, 100}}));
  // Only the connection probe may have run, with no codeplug data read.
  EXPECT_FALSE(readsData(radio));
  EXPECT_EQ(common.slot(0)->fileName, "/home/op/work/club.rdt");
}

TEST_F(ProgramRadioFormTest, FailuresAreReportedAndTheSlotKept) {
  fillSlot(randomImage(4));
  const std::vector<uint8_t> before = common.slot(0)->buffer;
  openOnSlot(0);
  // Each armed failure hits the first transfer that reaches block 30 with that request: the upload
  // for the read, the download for the write.
  radio.failRequest({.bRequest = kDfuUpload, .block = 30});
  clickAndFinish("ReadCodeplugRadioBitBtn");
  radio.failRequest({.bRequest = kDfuDnload, .block = 30});
  clickAndFinish("WriteCodeplugRadioBitBtn");
  ASSERT_EQ(prompt.texts(),
            (std::vector<std::string>{"Failed to read the codeplug.", "Could not write the codeplug "}));
  EXPECT_EQ(common.slot(0)->buffer, before);
  EXPECT_EQ(codeplugChanges, 0);
  EXPECT_TRUE(log().contains(" error: reading block "));
  EXPECT_TRUE(log().contains(" error: writing block "));
  // Each failed operation still ends with a reboot, so two failures give two reboots.
  EXPECT_EQ(radio.reboots(), 2) << "the radio is restarted after a failure too";
}

// The transfer runs while the window goes on: it paints the log and the
// progress, refuses to close and ignores the buttons until the radio is done.
TEST_F(ProgramRadioFormTest, TheWindowStaysAliveAndRefusesToCloseDuringATransfer) {
  fillSlot(randomImage(5));
  openOnSlot(0);
  // The radio stops answering at upload block 130, holding the read open for as long as the test
  // needs.
  radio.pauseAt({.bRequest = kDfuUpload, .block = 130});
  QTest::mouseClick(button("ReadCodeplugRadioBitBtn"), Qt::LeftButton);
  ASSERT_TRUE(radio.waitUntilPaused(std::chrono::seconds(20)));

  bool timerFired = false;
  // A zero-delay timer fires only if the GUI event loop keeps running during the transfer, which
  // shows the window is not blocked.
  QTimer::singleShot(0, [&] { timerFired = true; });
  EXPECT_TRUE(waitUntil([&] { return timerFired && log().contains("read codeplug "); }));
  // The progress bar must be repainted past 90 of its 200 while the read is held.
  EXPECT_TRUE(waitUntil([&] { return child<QProgressBar>("ProgressBar1")->value() > 90; }));
  EXPECT_TRUE(form->isBusy());
  for (const char* name : kRadioButtons) EXPECT_FALSE(button(name)->isEnabled()) << name;
  EXPECT_TRUE(button("CloseBitBtn")->isEnabled());

  // Close and Escape each show the same busy message with its own beep, and the window stays
  // visible.
  QTest::mouseClick(button("CloseBitBtn"), Qt::LeftButton);
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(prompt.shown.size(), 2u);
  for (const auto& shown : prompt.shown) {
    EXPECT_EQ(shown.text, "Currently busy reading/writing with the radio. ");
    EXPECT_EQ(shown.icon, PromptIcon::Information);
  }
  EXPECT_EQ(prompt.beeps, (std::vector<std::pair<int, int>>{{800, 500}, {800, 500}}));
  QTest::mouseClick(button("ReadCodeplugRadioBitBtn"), Qt::LeftButton);  // disabled: nothing happens
  // The device list holds still under a running operation.
  second.setAttached(true);
  form->refreshDevices();
  EXPECT_EQ(devices()->count(), 1);

  radio.resume();
  ASSERT_TRUE(waitUntil([&] { return !form->isBusy(); }));
  EXPECT_EQ(codeplugChanges, 1);
  EXPECT_EQ(radio.reboots(), 1);
  EXPECT_TRUE(button("ReadCodeplugRadioBitBtn")->isEnabled());

  // Once idle, Escape does close the window, and closing clears the slot index to -1.
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->slotIndex(), -1);
}

TEST_F(ProgramRadioFormTest, QueryLogsTheIdentificationAndClearEmptiesTheLog) {
  openOnSlot(0);
  // The query logs USB descriptors and the flash chip's size and name, then closes every handle
  // without rebooting.
  clickAndFinish("QueryUSBDeviceButton");
  EXPECT_TRUE(log().contains("desc 4: DFU Config"));
  EXPECT_TRUE(log().contains("SPI flash chip: 16777216 bytes, W25Q128FV"));
  EXPECT_EQ(radio.openHandles(), 0) << "the query leaves the radio closed";
  EXPECT_EQ(radio.reboots(), 0);
  QTest::mouseClick(button("ClearButton"), Qt::LeftButton);
  EXPECT_TRUE(log().isEmpty());

  // A radio that fails half-way through the identification does not leave the window busy.
  radio.failSelect(1);
  clickAndFinish("QueryUSBDeviceButton");
  EXPECT_TRUE(log().contains(" error: select current config "));
  EXPECT_FALSE(form->isBusy());
  EXPECT_TRUE(button("ReadCodeplugRadioBitBtn")->isEnabled());
}

TEST_F(ProgramRadioFormTest, RebootRestartsTheChosenRadio) {
  openOnSlot(0);
  clickAndFinish("RebootButton");
  EXPECT_TRUE(log().contains("rebooting the radio ..\n done "));
  EXPECT_EQ(radio.reboots(), 1);
}

TEST_F(ProgramRadioFormTest, WriteFirmwareAsksForAFileAndNeedsTheBootloader) {
  test::TempDir dir;
  // A 0x6000-byte random firmware is wrapped into a firmware file in a temporary folder.
  const auto firmware = test::randomFirmware(0x6000);
  const std::string file = dir.write("FIRMWARE.BIN", test::firmwareFile(firmware));
  openOnSlot(0);
  form->setFirmwareDirectory(QString::fromStdString(dir.path().string()));

  // A cancelled dialog does nothing. The dialog was asked to open a file, starting in the firmware
  // folder with a .bin filter and default suffix.
  dialogs.cancelNext();
  QTest::mouseClick(button("WriteFirmwareBitBtn"), Qt::LeftButton);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_FALSE(dialogs.asked[0].save);
  EXPECT_EQ(dialogs.asked[0].request.directory, dir.path().string());
  EXPECT_EQ(dialogs.asked[0].request.filter, "*.bin (*.bin);;*.* (*)");
  EXPECT_EQ(dialogs.asked[0].request.defaultSuffix, "bin");
  EXPECT_FALSE(form->isBusy());

  // File problems are told without a beep, before the radio is touched.
  radio.clearRequests();
  // A missing file is reported with no beep, and no request reaches the radio.
  dialogs.chooseNext(dir.file("missing.bin"));
  QTest::mouseClick(button("WriteFirmwareBitBtn"), Qt::LeftButton);
  EXPECT_EQ(prompt.texts(),
            std::vector<std::string>{"Could not open the firmware file .. \r\n\n" + dir.file("missing.bin")});
  EXPECT_TRUE(prompt.beeps.empty());
  EXPECT_TRUE(radio.requests().empty());

  prompt.shown.clear();
  dialogs.chooseNext(file);
  clickAndFinish("WriteFirmwareBitBtn");
  ASSERT_EQ(prompt.shown.size(), 1u);
  // Only the start of the message is fixed. The radio is in normal mode here, so the write is
  // refused with the error beep.
  EXPECT_EQ(prompt.shown[0].text.rfind("You need to have the radio in firmware mode. \r\n\n", 0), 0u);
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
  EXPECT_EQ(prompt.beeps, (std::vector<std::pair<int, int>>{{440, 100}}));

  prompt.shown.clear();
  radio.setMode(SimulatedRadio::Mode::Firmware);
  dialogs.chooseNext(file);
  clickAndFinish("WriteFirmwareBitBtn");
  EXPECT_TRUE(prompt.shown.empty());
  // In firmware mode, the payload must end up in the radio's internal flash from 0x0800C000 on.
  EXPECT_EQ(radio.internalFlash(0x0800C000, firmware.size()), firmware);
  EXPECT_TRUE(log().contains("\n****   DO NOT SWITCH THE RADIO OFF OR UNPLUG IT UNTIL DONE !!\n\n\n"));
  EXPECT_TRUE(log().contains("writing new firmware .. \n done \nrebooting the radio ..\n done "));
  EXPECT_EQ(radio.reboots(), 1);
  // After a successful write, the window's firmware folder is still the folder the file came from.
  EXPECT_EQ(form->firmwareDirectory().toStdString(), dir.path().string());

  radio.setMode(SimulatedRadio::Mode::Firmware);
  // Failing the fifth download block gives the firmware-specific message and a write error line in
  // the log.
  radio.failRequest({.bRequest = kDfuDnload, .block = 5});
  dialogs.chooseNext(file);
  clickAndFinish("WriteFirmwareBitBtn");
  EXPECT_EQ(prompt.texts(),
            std::vector<std::string>{"Failed to write the firmware. \r\n\nPlease reboot the radio back "
                                     "into firmware mode and try again. "});
  EXPECT_TRUE(log().contains(" error: writing block "));
}

TEST_F(ProgramRadioFormTest, ReadFlashChipSavesTheChipWhereTheUserSays) {
  test::TempDir dir;
  // The chip is set to 0x100000 bytes, so the saved file must be exactly that size with the
  // planted 0x42 at 0x1000.
  radio.setFlashChip(0xEF4014, 0x100000);
  radio.setFlashBytes(0x1000, std::vector<uint8_t>(0x100, 0x42));
  openOnSlot(0);
  const std::string target = dir.file("flash.bin");
  dialogs.chooseNext(target);
  clickAndFinish("SaveFlashChipBitBtn");
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_TRUE(dialogs.asked[0].save);
  const auto saved = test::TempDir::read(target);
  ASSERT_EQ(saved.size(), 0x100000u);
  EXPECT_EQ(saved[0x1000], 0x42);
  // The line carries its own line breaks; the log shows them as such.
  EXPECT_TRUE(log().contains("Entire SPI flash chip saved to .. "));
  EXPECT_TRUE(log().contains("\n  " + QString::fromStdString(target)));
  EXPECT_TRUE(prompt.shown.empty());

  // Cancelled: the data is dropped.
  std::filesystem::remove(target);
  // Cancelling the save dialog drops the data that was read; no file is created.
  dialogs.cancelNext();
  clickAndFinish("SaveFlashChipBitBtn");
  EXPECT_FALSE(std::filesystem::exists(target));

  // With a chip ID the window has no size for, both the save and the erase stop with the same
  // message. The dialog count stays at 2, so no save dialog was shown for that chip.
  radio.setJedecId(0x123456);
  clickAndFinish("SaveFlashChipBitBtn");
  clickAndFinish("EraseUserDatabaseBitBtn");
  EXPECT_EQ(prompt.texts(), (std::vector<std::string>{"No flash chip size.", "No flash chip size."}));
  EXPECT_EQ(dialogs.asked.size(), 2u);
}

TEST_F(ProgramRadioFormTest, EraseUserDatabaseLeavesTheFirstMiB) {
  radio.setFlashBytes(0, std::vector<uint8_t>(0x100, 0x11));
  radio.setFlashBytes(0x100000, std::vector<uint8_t>(0x100, 0x22));
  openOnSlot(0);
  clickAndFinish("EraseUserDatabaseBitBtn");
  EXPECT_TRUE(prompt.shown.empty());
  // Bytes below 0x100000 keep their 0x11, and the 0x22 at 0x100000 reads back erased as 0xFF.
  EXPECT_TRUE(log().contains("\nEntire SPI flash chip erased "));
  EXPECT_EQ(radio.flashBytes(0, 0x100), std::vector<uint8_t>(0x100, 0x11));
  EXPECT_EQ(radio.flashBytes(0x100000, 0x100), std::vector<uint8_t>(0x100, 0xFF));

  // Fails the third DFU download carrying command 0x03 during the next erase.
  radio.failRequest({.bRequest = kDfuDnload, .command = 0x03, .occurrence = 3});
  clickAndFinish("EraseUserDatabaseBitBtn");
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Failed to erase the flash chip."});
}

TEST_F(ProgramRadioFormTest, WriteUserDatabaseWritesTheManagersRecords) {
  openOnSlot(0);
  // With no database loaded, the write ends at once with an information prompt and no transfer.
  QTest::mouseClick(button("WriteDatabaseRadioBitBtn"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !form->isBusy(); }));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
  EXPECT_EQ(prompt.shown[0].text.rfind("No database to write to the radio. ", 0), 0u);

  // Two entries share one buffer: the first fills all its fields, the second only radio ID and
  // call sign.
  std::vector<uint8_t> bytes(2 * DatabaseEntryView::kSize, 0);
  t_database_file_entry first(std::span<uint8_t>(bytes).first(DatabaseEntryView::kSize));
  first.setRadioId(2620001);
  first.setCallSign("DL1AA");
  first.setName("Ada");
  first.setCity("Bonn");
  first.setState("NRW");
  first.setCountry("Germany");
  t_database_file_entry second(std::span<uint8_t>(bytes).last(DatabaseEntryView::kSize));
  second.setRadioId(2350002);
  second.setCallSign("G0BB");
  common.setUserDatabase(makeRecords(bytes));

  prompt.shown.clear();
  // The window stays alive while the flash is written and refuses to close.
  radio.pauseAt({.bRequest = kDfuDnload, .command = 0x04});
  QTest::mouseClick(button("WriteDatabaseRadioBitBtn"), Qt::LeftButton);
  ASSERT_TRUE(radio.waitUntilPaused(std::chrono::seconds(20)));
  EXPECT_TRUE(waitUntil([&] { return log().contains("writing user database .. "); }));
  for (const char* name : kRadioButtons) EXPECT_FALSE(button(name)->isEnabled()) << name;
  QTest::mouseClick(button("CloseBitBtn"), Qt::LeftButton);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Currently busy reading/writing with the radio. "});
  radio.resume();
  ASSERT_TRUE(waitUntil([&] { return !form->isBusy(); }));

  // Each record becomes radio ID, call sign, an empty field, city, state, name and country,
  // followed by CRLF. The two lines take 37 + 19 = 56 bytes, so the image is "56\r\n", those 56
  // bytes and two NULs: 62 bytes from 0x100000 on.
  const std::string lines = "2620001,DL1AA,,Bonn,NRW,Ada,Germany\r\n2350002,G0BB,,,,,\r\n";
  const std::string image = std::to_string(lines.size()) + "\r\n" + lines + std::string(2, '\0');
  EXPECT_EQ(radio.flashBytes(0x100000, image.size()), std::vector<uint8_t>(image.begin(), image.end()));
  EXPECT_EQ(prompt.shown.size(), 1u) << "a successful write shows no message";
  EXPECT_TRUE(log().contains("writing user database .. \n done \nrebooting the radio .. \n done "));

  // With the chip set to 0x100000 bytes, the write is refused with an error prompt.
  radio.setFlashChip(0xEF4014, 0x100000);
  clickAndFinish("WriteDatabaseRadioBitBtn");
  EXPECT_EQ(prompt.shown.back().text, "No SPI flash chip size .. we need it. ");
  EXPECT_EQ(prompt.shown.back().icon, PromptIcon::Error);
}

TEST_F(ProgramRadioFormTest, TheLogCanBeSaved) {
  test::TempDir dir;
  openOnSlot(0);
  clickAndFinish("QueryUSBDeviceButton");
  const std::string target = dir.file("radio-log.txt");
  dialogs.chooseNext(target);
  // Queued before the signal below so that it fires inside the context menu's own event loop. The
  // check right after the signal relies on that loop having run. The ASSERT leaves only this
  // lambda.
  QTimer::singleShot(50, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
      // Triggering Save log asks the scripted dialog, which returns the chosen target path.
      if (action->text() == "Save log ..") action->trigger();
    }
    menu->close();
  });
  auto* memo = child<QPlainTextEdit>("Memo1");
  emit memo->customContextMenuRequested(QPoint(5, 5));
  // The file holds exactly the log text as UTF-8, and the log itself is left unchanged by saving.
  const auto saved = test::TempDir::read(target);
  EXPECT_EQ(
      QString::fromUtf8(reinterpret_cast<const char*>(saved.data()), static_cast<qsizetype>(saved.size())),
      log());
  EXPECT_TRUE(log().contains("desc 4: DFU Config"));
}

}  // namespace
}  // namespace tamberlin
