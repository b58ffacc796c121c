/*
 * Tests the repeater list form through its widgets. start builds an MD380 codeplug and database
 * services over a temp dir with a scripted HTTP client, fake clock and scripted file dialog. It
 * then shows the form and waits for its first load job. Imports queue a file in the dialog and
 * press the import button. Timers are driven by calling countdownTick and searchTick directly
 * rather than waiting. Results are read from the title and status labels, tooltips, list cells and
 * the channels written into slot 0, so start must run before any helper that uses form or list.
 */
#include "editors/repeaters/repeaters_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "codeplug/c_codeplug.h"
#include "codeplug/text_field.h"
#include "databases/http/scripted_http.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "session/ccommon.h"
#include "support/scripted_file_dialog.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "ui/database_services.h"
#include "ui/list_view.h"

namespace tamberlin {
namespace {

using test::ScriptedFileDialog;
using test::ScriptedHttpClient;
using test::TempDir;

std::string line(int id, const std::string& call, const std::string& country,
                 const std::string& mhz = "439.1") {
  return std::to_string(id) + "," + call + ",Town,State," + country + "," + mhz +
         ",1,-7.6,Peer,TS1,OP,Map,1,IP\n";
}

// Three usable records, two of them German, plus a malformed last line, so a good import shows a
// count of 3.
const std::string kList = line(262002, "DB0BBB", "Germany") + line(232001, "OE1XAA", "Austria") +
                          line(262001, "DB0AAA", "Germany", "145.6") + "bad line\n";

class RepeatersFormTest : public ::testing::Test {
 protected:
  // Runs again after form.reset() in one test; emplace then replaces the services, and the load
  // reads whatever the form saved into dir.
  void start() {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, kModelMd380, silent), PlaceResult::Placed);
    services.emplace(DatabaseServices{dir.path(), {}, http, clock, files});
    // Questions go to prompt, while setNoticePrompt routes notices to the separate notices script
    // so tests can check them apart.
    form = std::make_unique<TRepeatersForm>(EditorContext{common, prompt, &*services}, nullptr);
    form->setNoticePrompt(notices);
    // The lambda reads the fixture field on each call, so a test can set ctrl before an import to
    // change how that import runs.
    form->setCtrlHeld([this] { return ctrl; });
    form->resize(1200, 600);
    form->show();
    // Lets the show take effect before waiting on the load job that starting the form set off.
    QCoreApplication::processEvents();
    form->waitForJob();
    list = find<ListView>("ListView");
  }
  // Writes the text to rptrs.csv in the temp dir and makes that path the file dialog's next
  // answer, so the click imports exactly this text.
  void importText(const std::string& text) {
    files.chooseNext(dir.write("rptrs.csv", {text.begin(), text.end()}));
    QTest::mouseClick(find<QPushButton>("ImportDatabaseButton"), Qt::LeftButton);
    form->waitForJob();
  }
  template <typename W>
  W* find(const char* name) {
    W* widget = form->findChild<W*>(name);
    // EXPECT rather than ASSERT, so a wrong widget name is reported by name from inside helpers
    // that return values.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  bool enabled(const char* name) { return find<QWidget>(name)->isEnabled(); }
  QString title() { return find<QLabel>("TitleLabel")->text(); }
  QString cell(int row, RepeaterColumn column) {
    return list->model()->index(row, static_cast<int>(column)).data().toString();
  }
  std::u16string channelName(int index) {
    // Channel names are a 16-unit text field in the channel record, decoded here for comparison
    // with u"" literals.
    return decodeTextField(ChannelRecord(common.slot(0)->channel(index)).name(), 16);
  }

  TempDir dir;
  CCommon common;
  test::ScriptedPrompt prompt;
  test::ScriptedPrompt notices;
  FakeClock clock;
  ScriptedHttpClient http{clock};
  ScriptedFileDialog files;
  bool ctrl = false;
  std::optional<DatabaseServices> services;
  std::unique_ptr<TRepeatersForm> form;
  ListView* list = nullptr;
};

TEST_F(RepeatersFormTest, StartsEmptyWithItsHintsAndDownloadsHeldBack) {
  start();
  // No file exists yet, so the count is 0; titles end with a space.
  EXPECT_EQ(title(), "DMR amateur repeater list 0 ");
  // A grey button keeps its hint and says after it why it is grey.
  const auto tip = [this](const char* name) { return find<QWidget>(name)->toolTip(); };
  EXPECT_EQ(tip("DownloadDatabaseBitBtn1"),
            "Download the DMR repeater database (using HTTPS)\nA download can start again in a few seconds.");
  EXPECT_TRUE(tip("DownloadDatabaseBitBtn2").startsWith("Download the DMR repeater database (using HTTP)\n"));
  EXPECT_EQ(tip("ImportDatabaseButton"), "Import the database from a downloaded .csv file");
  EXPECT_EQ(tip("AddSelectedToChannelsButton"),
            "Add the selected entries to your channel list\nSelect one or more repeaters first.");
  EXPECT_TRUE(tip("DeleteBitBtn").startsWith("Delete the selected entries\n"));
  EXPECT_EQ(find<QWidget>("CountryFilterComboBox")->toolTip(),
            "Filter the above list according to listed country");
  EXPECT_EQ(find<QWidget>("SearchBox1")->toolTip(), "Search the list for this text");
  // No file yet: the load says so in the status label only.
  EXPECT_TRUE(find<QLabel>("StatusLabel")->text().startsWith("error: file open "));
  EXPECT_TRUE(notices.shown.empty());
  // Five ticks leave the HTTPS button grey and the sixth enables it, so the download hold after
  // start lasts six ticks.
  for (int tick = 0; tick < 5; ++tick) form->countdownTick();
  EXPECT_FALSE(enabled("DownloadDatabaseBitBtn1"));
  form->countdownTick();
  EXPECT_TRUE(enabled("DownloadDatabaseBitBtn1"));
  EXPECT_TRUE(enabled("DownloadDatabaseBitBtn2"));
  EXPECT_FALSE(enabled("AddSelectedToChannelsButton"));
  EXPECT_FALSE(enabled("DeleteBitBtn"));
}

TEST_F(RepeatersFormTest, ImportFilterAndSearch) {
  start();
  importText(kList);
  // The bad line is dropped, giving 3, and without Ctrl held no parse log is written.
  EXPECT_EQ(title(), "DMR amateur repeater list 3 ");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "repeater_parse_debug.txt"));
  // Rows come out in ascending DMR ID order here: 232001, 262001, 262002.
  EXPECT_EQ(cell(0, RepeaterColumn::Number), " 1");
  EXPECT_EQ(cell(0, RepeaterColumn::DmrId), "232001");
  EXPECT_EQ(cell(1, RepeaterColumn::TxMhz), " 145.60000");
  // Row 1 is DB0AAA at 145.6 MHz; Rx is Tx plus the offset, 145.6 + -7.6 = 138.0.
  EXPECT_EQ(cell(1, RepeaterColumn::RxMhz), " 138.00000");
  EXPECT_EQ(cell(1, RepeaterColumn::OffsetMhz), " -7.600");
  auto* country = find<QComboBox>("CountryFilterComboBox");
  // Item 2 is Germany, one of three entries; setCurrentIndex alone does not filter, so activated
  // is emitted as a user's pick would.
  ASSERT_EQ(country->count(), 3);
  EXPECT_EQ(country->itemText(2), "Germany ");
  country->setCurrentIndex(2);
  emit country->activated(2);
  EXPECT_EQ(title(), "DMR amateur repeater list 2 ");

  auto* search = find<QLineEdit>("SearchBox1");
  QTest::keyClicks(search, "bbb");
  // Twenty ticks after typing leave the list untouched and the 21st applies "bbb", which only
  // DB0BBB matches, taking the count from 2 to 1.
  for (int tick = 0; tick < 20; ++tick) form->searchTick();
  EXPECT_EQ(title(), "DMR amateur repeater list 2 ");
  form->searchTick();
  EXPECT_EQ(title(), "DMR amateur repeater list 1 ");
  search->clear();
  QTest::keyClicks(search, "145.6");
  // Return applies the search at once, with no ticks; "145.6" leaves DB0AAA as the first German
  // row.
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_EQ(cell(0, RepeaterColumn::Callsign), "DB0AAA");

  list->selectRows({0});
  // With a selection the title switches to an "n of m selected" form.
  EXPECT_EQ(title(), "DMR amateur repeater list  1 of 1 selected ");
  EXPECT_TRUE(enabled("AddSelectedToChannelsButton"));
}

// An import that stores nothing says why, and keeps the list it had.
TEST_F(RepeatersFormTest, AnImportThatStoresNothingSaysWhy) {
  start();
  importText(kList);
  // Twenty bytes of binary data with no usable record: the import reports the error and the three
  // entries loaded before stay.
  importText(
      std::string("\x7f"
                  "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                  20));
  EXPECT_EQ(find<QLabel>("StatusLabel")->text(), "error: not one usable repeater in the data ");
  EXPECT_EQ(title(), "DMR amateur repeater list 3 ");
}

TEST_F(RepeatersFormTest, CtrlAtTheImportWritesTheParseLog) {
  start();
  // Holding Ctrl during the import is what writes repeater_parse_debug.txt next to the data.
  ctrl = true;
  importText(kList);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "repeater_parse_debug.txt"));
}

TEST_F(RepeatersFormTest, AddToChannelsFromTheButtonAndByDoubleClick) {
  start();
  importText(kList);
  // The first unused channel index, where added channels begin.
  const int first = ListEngine(*common.slot(0), channelListSection(*common.slot(0))).used();
  // Rows 0 and 2 are OE1XAA and DB0BBB; each gets an S1 and an S2 channel, so four are added and
  // first+3 is DB0BBB S2.
  list->selectRows({0, 2});
  QTest::mouseClick(find<QPushButton>("AddSelectedToChannelsButton"), Qt::LeftButton);
  EXPECT_EQ(channelName(first), u"OE1XAA S1");
  EXPECT_EQ(channelName(first + 3), u"DB0BBB S2");
  EXPECT_EQ(notices.texts(), (std::vector<std::string>{"Added 4 new channels .. 2 slots per repeater"}));

  notices.shown.clear();
  list->selectRows({1});
  // A double-click asks a Yes-default question through the notices prompt, and the added DB0AAA S1
  // lands right after the four channels added before.
  emit list->doubleClicked(list->model()->index(1, 2));
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(notices.shown[0].text, "Add the repeater to the channels list ? ");
  EXPECT_EQ(notices.shown[0].defaultAnswer, PromptAnswer::Yes);
  EXPECT_EQ(channelName(first + 4), u"DB0AAA S1");
}

TEST_F(RepeatersFormTest, DeleteSavesAndTheNextStartLoadsTheRest) {
  start();
  importText(kList);
  list->selectRows({1});
  QTest::mouseClick(find<QPushButton>("DeleteBitBtn"), Qt::LeftButton);
  EXPECT_EQ(title(), "DMR amateur repeater list 2 ");
  // Destroying and rebuilding the form shows the delete was saved: the reload finds 2 entries,
  // DB0BBB moves to row 1, and the status is empty because the file now exists.
  form.reset();
  start();
  EXPECT_EQ(title(), "DMR amateur repeater list 2 ");
  EXPECT_EQ(cell(1, RepeaterColumn::Callsign), "DB0BBB");
  EXPECT_EQ(find<QLabel>("StatusLabel")->text(), "");
}

TEST_F(RepeatersFormTest, DownloadParsesTheListAndAFailureKeepsIt) {
  start();
  importText(kList);
  // Ends the download hold so both download buttons are live.
  for (int tick = 0; tick < 6; ++tick) form->countdownTick();
  std::string body;
  // Adds records until the body passes 12000 bytes, giving well over 100 entries.
  for (int i = 0; body.size() < 12000; ++i)
    body += line(310000 + i, "W" + std::to_string(i), "United States");
  http.answerBody(200, body);
  QTest::mouseClick(find<QPushButton>("DownloadDatabaseBitBtn2"), Qt::LeftButton);
  form->waitForJob();
  ASSERT_EQ(http.requests.size(), 1u);
  // Button 2 is the plain-HTTP download; the request must be non-secure and target
  // /status/rptrs.csv.
  EXPECT_FALSE(http.requests[0].target.secure);
  EXPECT_EQ(http.requests[0].target.requestTarget, "/status/rptrs.csv");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "repeater_database.csv"));
  EXPECT_GT(form->view().size(), 100u);
  // A finished download starts the hold again.
  EXPECT_FALSE(enabled("DownloadDatabaseBitBtn1"));

  const size_t before = form->view().size();
  for (int tick = 0; tick < 6; ++tick) form->countdownTick();
  // A five-byte body fails: the notice says so and the list keeps its earlier size.
  http.answerBody(200, "short");
  QTest::mouseClick(find<QPushButton>("DownloadDatabaseBitBtn1"), Qt::LeftButton);
  form->waitForJob();
  EXPECT_EQ(notices.texts().back(), "Download failed. ");
  EXPECT_EQ(form->view().size(), before);
}

}  // namespace
}  // namespace tamberlin
