/*
 * Tests the database panel inside the contacts form. The panel shows a user database and a
 * last-heard list, and the tests import them from CSV files chosen through a scripted file dialog,
 * download them through a scripted HTTP client, search and filter them by country, delete from
 * them, and add their entries to the codeplug's contacts. start() makes a codeplug and a form
 * whose DatabaseServices use the temp folder, the chosen client, a fake clock and the dialog, then
 * waits for the worker to read the folder's files. Work on the worker is awaited with waitForJob,
 * timed behaviour is driven by calling tick() directly, and GatedHttpClient holds a request open
 * so the window can be checked mid-download.
 */
#include "editors/contacts/database_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include "codeplug/c_codeplug.h"
#include "databases/http/scripted_http.h"
#include "databases/internet_error.h"
#include "editors/contacts/contact_record.h"
#include "editors/contacts/contacts_form.h"
#include "editors/contacts/contacts_model.h"
#include "session/ccommon.h"
#include "support/scripted_file_dialog.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "support/unicode.h"
#include "ui/database_services.h"
#include "ui/list_view.h"

namespace tamberlin {
namespace {

using test::ScriptedFileDialog;
using test::ScriptedHttpClient;
using test::TempDir;

// Header of the user database CSV. The panel shows the ID in column 0, the callsign in 1, the name
// in 2, the city in 3 and the country in 5.
const char* const kHeader = "Radio_ID,Callsign,Name,City,State,Country,Remarks\n";

// A user database CSV of `count` Germans from ID 2620001 on, then the given lines.
std::string usersCsv(int count, const std::string& more = {}) {
  std::string csv = kHeader;
  for (int i = 0; i < count; ++i) {
    // usersCsv(2) gives 2620001 with DL0ABC and 2620002 with DL1ABC, both named Hans Maier of
    // Berlin.
    csv += std::to_string(2620001 + i) + ",DL" + std::to_string(i) +
           "ABC,Hans Maier,Berlin,Berlin,Germany,DMR\n";
  }
  return csv + more;
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), {}};
}

// Holds every request until the test lets it go, to look at the window while
// a download runs.
class GatedHttpClient final : public HttpClient {
 public:
  // inner_ is held by reference and must outlive the gate.
  explicit GatedHttpClient(HttpClient& inner) : inner_(inner) {}
  int open(const HttpRequest& request, const std::atomic<bool>* cancel,
           std::unique_ptr<HttpResponse>& response) override {
    std::unique_lock lock(mutex_);
    // Set and announced before waiting, so waitUntilOpened returns as soon as a request has
    // arrived.
    opened_ = true;
    changed_.notify_all();
    // Like a real connection, a hanging one gives up once cancelled.
    while (!released_) {
      if (cancel != nullptr && cancel->load()) return internet_error::kCancelled;
      // The cancel flag is an atomic that nothing links to this condition variable, so the loop
      // wakes every 10 ms to look at it.
      changed_.wait_for(lock, std::chrono::milliseconds(10));
    }
    // Once released, every later request passes straight on to the inner client.
    return inner_.open(request, cancel, response);
  }
  void waitUntilOpened() {
    std::unique_lock lock(mutex_);
    // The predicate also covers a request that arrived before this wait began.
    changed_.wait(lock, [this] { return opened_; });
  }
  void release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  HttpClient& inner_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool opened_ = false;
  bool released_ = false;
};

class DatabasePanelTest : public ::testing::Test {
 protected:
  // The contacts window over a data folder prepared beforehand, shown and
  // with its files read.
  void start(int contacts = 10) {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, kModelUv390, silent), PlaceResult::Placed);
    for (int i = 0; i < contacts; ++i)
      initialiseContact(*common.slot(0), i, utf8ToUtf16("K" + std::to_string(i + 1)));
    makeForm();
    form->resize(1400, 720);
    form->show();
    QCoreApplication::processEvents();
    panel = form->databasePanel();
    ASSERT_NE(panel, nullptr);
    panel->waitForJob();  // the files are read on the worker
    list = find<ListView>("DatabaseListView");
  }
  // Writes the CSV to import.csv in the temp folder, queues its path as the next dialog answer,
  // clicks Import and waits for the worker to store it.
  void importNow(const std::string& csv) {
    const std::string path = dir.write("import.csv", std::vector<uint8_t>(csv.begin(), csv.end()));
    files.chooseNext(path);
    QTest::mouseClick(find<QPushButton>("ImportDatabaseButton"), Qt::LeftButton);
    panel->waitForJob();
  }
  void makeForm() {
    // client is read at this moment, so a test that swaps in another client must do so before
    // start(). The form keeps a pointer to the services, which the optional holds in the fixture.
    services.emplace(DatabaseServices{dir.path(), {}, *client, clock, files});
    form = std::make_unique<TDigitalContactsForm>(EditorContext{common, prompt, &*services}, nullptr);
  }
  template <typename W>
  W* find(const char* name) {
    W* widget = form->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  bool enabled(const char* name) { return find<QWidget>(name)->isEnabled(); }
  QString title() { return find<QLabel>("DatabaseTitleLabel")->text(); }
  QString cellText(int row, int column) { return list->model()->index(row, column).data().toString(); }
  // Selects through the view itself, with no mouse events.
  void selectRows(const std::vector<int>& rows) { list->selectRows(rows); }
  void search(const QString& text) {
    auto* box = find<QLineEdit>("SearchBox2");
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
    // Enter runs the search at once instead of after two ticks.
    QTest::keyClick(box, Qt::Key_Return);
  }
  ListView* contacts() { return form->findChild<ListView*>("ListView"); }
  int contactCount() { return contacts()->model()->rowCount(); }
  QString contactName(int row) { return contacts()->model()->index(row, 1).data().toString(); }

  TempDir dir;
  CCommon common;
  test::ScriptedPrompt prompt;
  FakeClock clock;
  ScriptedHttpClient http{clock};
  HttpClient* client = &http;
  ScriptedFileDialog files;
  std::optional<DatabaseServices> services;
  // Declared after what it points at; members are destroyed in reverse order, so the form goes
  // before the services, the clients and the temp folder.
  std::unique_ptr<TDigitalContactsForm> form;
  DatabasePanel* panel = nullptr;
  ListView* list = nullptr;
};

TEST_F(DatabasePanelTest, SitsRightOfTheContactsAndStartsEmptyWithDownloadsHeldBack) {
  start();
  // The panel's left edge lies to the right of the contact list's left edge.
  EXPECT_GT(panel->mapTo(form.get(), QPoint(0, 0)).x(),
            find<QWidget>("ContactListPanel")->mapTo(form.get(), QPoint(0, 0)).x());
  EXPECT_EQ(title(), "DMR Ham Database   0 ");
  EXPECT_TRUE(find<QToolButton>("DatabaseSpeedButton")->isChecked());
  EXPECT_EQ(find<QComboBox>("CountryFilterComboBox")->currentText(), "All ");
  const char* const downloads[] = {"DownloadDatabaseBitBtn1", "DownloadDatabaseBitBtn2",
                                   "DownloadLastHeardDatabaseBitBtn"};
  // The download buttons come back six ticks after the window was made.
  for (int tick = 0; tick < 5; ++tick) panel->tick();
  // Five ticks are not enough; the sixth turns the buttons on.
  for (const char* name : downloads) EXPECT_FALSE(enabled(name)) << name;
  panel->tick();
  for (const char* name : downloads) EXPECT_TRUE(enabled(name)) << name;
  EXPECT_TRUE(enabled("ImportDatabaseButton"));
  EXPECT_FALSE(enabled("AddToContactsBitBtn"));
  EXPECT_FALSE(enabled("Delete2BitBtn"));
}

TEST_F(DatabasePanelTest, ReadsTheFilesAtStartAndAppliesTheRememberedCountryOnceTheListIsBuilt) {
  {
    CCommon other;
    DatabaseFolder folder(other, dir.path());
    const std::string csv = usersCsv(3,
                                     "2340001,G4ABC,John Smith,Leeds,Yorkshire,United Kingdom,DMR\n"
                                     "2060001,ON4AB,Jan Peeters,Gent,Vlaanderen,Belgium,DMR\n");
    ASSERT_EQ(
        parseDatabase(0, std::vector<uint8_t>(csv.begin(), csv.end()), folder.lists(), silentProgress()),
        DatabaseParseResult::Ok);
  }
  SilentPrompt silent;
  ASSERT_EQ(common.newCodeplug(0, kModelUv390, silent), PlaceResult::Placed);
  makeForm();
  // The main window hands the saved choice over before the files are read.
  form->setCountryFilter("United Kingdom ");
  QCoreApplication::processEvents();
  panel = form->databasePanel();
  panel->waitForJob();
  list = find<ListView>("DatabaseListView");
  auto* country = find<QComboBox>("CountryFilterComboBox");
  // All comes first, then the three countries, Belgium next; each name has a trailing space.
  ASSERT_EQ(country->count(), 4);
  EXPECT_EQ(country->itemText(0), "All ");
  EXPECT_EQ(country->itemText(1), "Belgium ");
  EXPECT_EQ(country->currentText(), "United Kingdom ");
  EXPECT_EQ(form->countryFilter(), "United Kingdom ");
  EXPECT_EQ(title(), "DMR Ham Database   1 ");
  EXPECT_EQ(cellText(0, 1), "G4ABC");
  EXPECT_EQ(cellText(0, 3), "Leeds");

  country->setCurrentIndex(0);
  // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so the
  // test emits it.
  emit country->activated(0);
  EXPECT_EQ(title(), "DMR Ham Database   5 ");
  // With All chosen, all five rows show, and row 0 holds the Belgian ID 2060001, the lowest of the
  // five.
  EXPECT_EQ(cellText(0, 0), "2060001");
}

TEST_F(DatabasePanelTest, SearchRunsOnEnterOrAfterTwoTicksAndCountsTheSelection) {
  start();
  importNow(usersCsv(30, "2340001,G4XYZ,John Smith,Dortmund,Yorkshire,United Kingdom,DMR\n"));
  EXPECT_EQ(title(), "DMR Ham Database   31 ");
  // Matches the callsign G4XYZ regardless of case.
  search("g4x");
  EXPECT_EQ(title(), "DMR Ham Database   1 ");
  EXPECT_TRUE(list->hasFocus());
  // The city is not searched.
  search("dortmund");
  EXPECT_EQ(title(), "DMR Ham Database   0 ");

  auto* box = find<QLineEdit>("SearchBox2");
  box->clear();
  // Typed without Enter, the search waits. Nothing changes on the first tick, and on the second
  // tick the 30 IDs beginning with 26200 are shown.
  QTest::keyClicks(box, "26200");
  panel->tick();
  EXPECT_EQ(title(), "DMR Ham Database   0 ");
  panel->tick();
  EXPECT_EQ(title(), "DMR Ham Database   30 ");
  selectRows({1, 2});
  // With rows selected, the title counts them against the rows shown.
  EXPECT_EQ(title(), "DMR Ham Database   2 of 30 selected ");
}

TEST_F(DatabasePanelTest, AddToContactsFollowsTheCodeplugTheSelectionAndFreeRoom) {
  // 9998 contacts leave two of the 10000 places free.
  start(9998);
  importNow(usersCsv(3));
  EXPECT_FALSE(enabled("AddToContactsBitBtn"));
  selectRows({0, 1, 2});
  EXPECT_TRUE(enabled("AddToContactsBitBtn"));
  EXPECT_TRUE(enabled("Delete2BitBtn"));
  QTest::mouseClick(find<QPushButton>("AddToContactsBitBtn"), Qt::LeftButton);
  // Two were free; the list is full now.
  EXPECT_EQ(contactCount(), 10000);
  EXPECT_EQ(find<QLabel>("TitleLabel")->text(), "Contacts   used 10000 of 10000 ");
  selectRows({2});
  EXPECT_FALSE(enabled("AddToContactsBitBtn"));
  EXPECT_EQ(t_contact_entry(common.slot(0)->contact(9998)).callId(), 2620001u);
  // The contact name joins the callsign with part of the name field: DL0ABC and Hans Maier give
  // DL0ABC Hans.
  EXPECT_EQ(contactName(9998), "DL0ABC Hans");

  common.place(0, 0, "", {});
  form->refreshAll();
  selectRows({0});
  EXPECT_FALSE(enabled("AddToContactsBitBtn"));
  // The database side still works without a codeplug.
  EXPECT_TRUE(enabled("Delete2BitBtn"));
  EXPECT_TRUE(enabled("SearchBox2"));
}

TEST_F(DatabasePanelTest, DoubleClickAddsTheEntryInFrontOfTheContactWithItsId) {
  start(10);
  // Contact 6 (K7) gets the ID of database row 1, DL1ABC.
  t_contact_entry(common.slot(0)->contact(6)).setCallId(2620002);
  importNow(usersCsv(3));
  const QPoint row1 = list->visualRect(list->model()->index(1, 1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row1);
  // The new contact goes in at row 6 and pushes K7 to row 7.
  EXPECT_EQ(contactCount(), 11);
  EXPECT_EQ(contactName(6), "DL1ABC Hans");
  EXPECT_EQ(contactName(7), "K7");
}

TEST_F(DatabasePanelTest, DeletingFromTheLastHeardViewRewritesOnlyItsFile) {
  start();
  importNow(usersCsv(3));
  // A semicolon-separated file with this header goes to the last-heard list, not to the user
  // database.
  importNow(
      "num;callsign;dmrid;name;age\n1;DL0ABC;2620001;Hans;5\n2;XX1XX;9990001;Nobody;7\n"
      "3;;2049125;;1\n4;DL2ABC;2620003;Hans;9\n");
  const std::string databaseBefore = fileText(dir.path() / "dmr_database.dat");
  QTest::mouseClick(find<QToolButton>("LastHeardSpeedButton"), Qt::LeftButton);
  EXPECT_EQ(title(), "DMR Ham Last Heard   4 ");
  // Details come from the database; unknown, excluded and nameless entries stay.
  EXPECT_EQ(cellText(0, 5), "Germany");
  EXPECT_EQ(cellText(1, 1), "XX1XX");
  EXPECT_EQ(cellText(2, 0), "2049125");
  selectRows({1, 2});
  // The Delete button stays off in the last-heard view, but the Del key still deletes after
  // asking.
  EXPECT_FALSE(enabled("Delete2BitBtn"));
  list->setFocus();
  prompt.answerNext(PromptAnswer::Yes);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(prompt.texts(),
            std::vector<std::string>{"Delete the 2 selected entries from the last heard list?"});
  EXPECT_EQ(title(), "DMR Ham Last Heard   2 ");
  EXPECT_EQ(cellText(1, 0), "2620003");
  // Only the last-heard file is rewritten; the database file keeps its bytes.
  EXPECT_EQ(fileText(dir.path() / "dmr_database.dat"), databaseBefore);
  LastHeardList reread(dir.path());
  // Loading the folder afresh gives the two entries that remain.
  EXPECT_EQ(reread.load(silentProgress()), 2);

  // The country filter hides what the database did not complete.
  auto* country = find<QComboBox>("CountryFilterComboBox");
  country->setCurrentIndex(country->findText("Germany "));
  emit country->activated(country->currentIndex());
  // Both remaining IDs, 2620001 and 2620003, are German entries in the database, so both stay.
  EXPECT_EQ(title(), "DMR Ham Last Heard   2 ");
}

TEST_F(DatabasePanelTest, TheListMenuFollowsSelectionAndClearEmptiesTheShownList) {
  start();
  importNow(usersCsv(3));
  // The first QMenu child of the panel is taken as its list menu.
  QMenu* menu = panel->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  const auto item = [menu](const char* text) {
    for (QAction* action : menu->actions()) {
      if (action->text() == text) return action;
    }
    return static_cast<QAction*>(nullptr);
  };
  // Emitting aboutToShow updates the entries' state without opening the menu.
  emit menu->aboutToShow();
  EXPECT_FALSE(item("Delete")->isEnabled());
  EXPECT_FALSE(item("Unselect All")->isEnabled());
  EXPECT_FALSE(item("Select All")->isEnabled());
  EXPECT_TRUE(item("Clear")->isEnabled());
  selectRows({0});
  emit menu->aboutToShow();
  EXPECT_TRUE(item("Delete")->isEnabled());
  item("Unselect All")->trigger();
  EXPECT_EQ(title(), "DMR Ham Database   3 ");
  item("Clear")->trigger();
  EXPECT_EQ(title(), "DMR Ham Database   0 ");
  // Clear also removes the database file.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "dmr_database.dat"));
  emit menu->aboutToShow();
  EXPECT_FALSE(item("Clear")->isEnabled());
}

TEST_F(DatabasePanelTest, ADownloadRunsOffTheWindowThreadAndShowsTheNewDatabase) {
  GatedHttpClient gate(http);
  client = &gate;
  const std::string body = usersCsv(200);
  ASSERT_GE(body.size(), 10000u);
  http.answerBody(200, body);
  start();
  // Starts in the last-heard view to show that a finished database download switches back to the
  // database view.
  QTest::mouseClick(find<QToolButton>("LastHeardSpeedButton"), Qt::LeftButton);
  // Six ticks turn the download buttons on.
  for (int tick = 0; tick < 6; ++tick) panel->tick();
  QTest::mouseClick(find<QPushButton>("DownloadDatabaseBitBtn1"), Qt::LeftButton);

  // Returns once the worker's request has reached the gate, so the checks below see the window
  // mid-download.
  gate.waitUntilOpened();
  // The window keeps answering while the request hangs.
  QCoreApplication::processEvents();
  EXPECT_TRUE(panel->busy());
  EXPECT_EQ(find<QLabel>("StatusLabel")->text(), "Downloading .. https://www.radioid.net/static/users.csv ");
  // While a download runs, the other download and the import are off, but the list stays usable.
  EXPECT_FALSE(enabled("DownloadDatabaseBitBtn2"));
  EXPECT_FALSE(enabled("ImportDatabaseButton"));
  EXPECT_TRUE(list->isEnabled());
  gate.release();
  panel->waitForJob();

  ASSERT_EQ(http.requests.size(), 1u);
  EXPECT_TRUE(http.requests[0].target.secure);
  EXPECT_EQ(http.requests[0].target.requestTarget, "/static/users.csv");
  // The database view shows the 200 new rows, the status and progress are cleared, and
  // database.csv is written.
  EXPECT_TRUE(find<QToolButton>("DatabaseSpeedButton")->isChecked());
  EXPECT_EQ(title(), "DMR Ham Database   200 ");
  EXPECT_EQ(find<QLabel>("StatusLabel")->text(), "");
  EXPECT_FALSE(find<QProgressBar>("ProgressBar")->isVisible());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "database.csv"));
  EXPECT_TRUE(prompt.shown.empty());
  // Held back again for six ticks after the attempt.
  EXPECT_FALSE(enabled("DownloadDatabaseBitBtn1"));
  for (int tick = 0; tick < 6; ++tick) panel->tick();
  EXPECT_TRUE(enabled("DownloadDatabaseBitBtn1"));
}

TEST_F(DatabasePanelTest, ClosingTheWindowDuringADownloadStopsItWithoutAWord) {
  GatedHttpClient gate(http);
  client = &gate;
  start();
  importNow(usersCsv(3));
  for (int tick = 0; tick < 6; ++tick) panel->tick();
  // The gate is never released, so the request can end only through its cancel flag.
  QTest::mouseClick(find<QPushButton>("DownloadDatabaseBitBtn2"), Qt::LeftButton);
  gate.waitUntilOpened();
  // Destroying the form mid-download must not ask anything.
  form.reset();
  EXPECT_TRUE(prompt.shown.empty());
  // The database the window had is still there for the next start.
  CCommon next;
  DatabaseFolder folder(next, dir.path());
  folder.load(silentProgress());
  // A fresh session still reads the three imported entries from the folder.
  EXPECT_EQ(folder.database().records()->size(), 3u);
}

TEST_F(DatabasePanelTest, AFailedDownloadSaysSoAndKeepsThePreviousLists) {
  start();
  importNow(usersCsv(3));
  // The next answer is a 404 with a 300-byte body.
  http.answerBody(404, std::string(300, 'x'));
  for (int tick = 0; tick < 6; ++tick) panel->tick();
  QTest::mouseClick(find<QPushButton>("DownloadLastHeardDatabaseBitBtn"), Qt::LeftButton);
  panel->waitForJob();
  ASSERT_EQ(http.requests.size(), 1u);
  // The last-heard button asks for its own target.
  EXPECT_EQ(http.requests[0].target.requestTarget, "/user_by_lh.php");
  EXPECT_EQ(prompt.texts(), (std::vector<std::string>{"HTTP response code: 404 ", "Download failed. "}));
  // The body of the failed response is kept in http_response.txt.
  EXPECT_EQ(fileText(dir.path() / "http_response.txt"), std::string(300, 'x'));
  EXPECT_TRUE(find<QToolButton>("DatabaseSpeedButton")->isChecked());
  // The database view and its three entries stay.
  EXPECT_EQ(title(), "DMR Ham Database   3 ");
  EXPECT_FALSE(panel->busy());
  EXPECT_TRUE(enabled("ImportDatabaseButton"));
}

TEST_F(DatabasePanelTest, ADownloadedLastHeardListIsShownWithItsDetails) {
  start();
  importNow(usersCsv(3));
  std::string lastHeard = "num;callsign;dmrid;name;age\n";
  // Each of the 400 lines names ID 2620002 with the name Someone.
  for (int i = 0; i < 400; ++i)
    lastHeard += std::to_string(i) + ";DL1ABC;2620002;Someone;" + std::to_string(i) + "\n";
  http.answerBody(200, lastHeard);
  for (int tick = 0; tick < 6; ++tick) panel->tick();
  QTest::mouseClick(find<QPushButton>("DownloadLastHeardDatabaseBitBtn"), Qt::LeftButton);
  panel->waitForJob();
  EXPECT_TRUE(find<QToolButton>("LastHeardSpeedButton")->isChecked());
  EXPECT_EQ(title(), "DMR Ham Last Heard   400 ");
  // The shown name and city come from the database entry for 2620002, not from the list's own
  // name.
  EXPECT_EQ(cellText(0, 2), "Hans Maier");
  EXPECT_EQ(cellText(399, 3), "Berlin");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "lastheard_0.csv"));
}

TEST_F(DatabasePanelTest, AnImportProblemIsShownInTheStatusLabel) {
  start();
  // A header with unknown column names is refused in the status label, without a prompt.
  importNow("a,b,c,d,e,f,g\n");
  EXPECT_EQ(find<QLabel>("StatusLabel")->text(), "Unknown .csv file format");
  EXPECT_TRUE(prompt.shown.empty());
  // A cancelled dialog starts no job.
  files.cancelNext();
  QTest::mouseClick(find<QPushButton>("ImportDatabaseButton"), Qt::LeftButton);
  EXPECT_FALSE(panel->busy());
  ASSERT_EQ(files.asked.size(), 2u);
  EXPECT_TRUE(files.asked[1].request.filter.find("*.csv") != std::string::npos);
}

// A file that gives no database lines (here a binary one) leaves the lists
// as they were and says so; the next dialog offers CSV first and opens where
// the last import came from.
TEST_F(DatabasePanelTest, AnImportThatStoresNothingSaysWhyAndTheNextOpensInItsFolder) {
  start();
  importNow(usersCsv(3));
  const QString before = title();
  // A few non-text bytes with no CSV lines in them.
  const std::vector<uint8_t> binary = {0x00, 0xFF, 0x13, 0x37, 0x00, 0x89, 'P',
                                       'N',  'G',  0x0D, 0x0A, 0x1A, 0x00};
  const std::string path = dir.write("firmware.bin", binary);
  files.chooseNext(path);
  QTest::mouseClick(find<QPushButton>("ImportDatabaseButton"), Qt::LeftButton);
  panel->waitForJob();
  EXPECT_EQ(title(), before);
  EXPECT_EQ(find<QLabel>("StatusLabel")->text().toStdString(),
            "Nothing was imported from " + path +
                ": it holds no lines of the user database or of the last-heard list (a CSV file is needed).");

  files.cancelNext();
  QTest::mouseClick(find<QPushButton>("ImportDatabaseButton"), Qt::LeftButton);
  ASSERT_EQ(files.asked.size(), 3u);
  // The dialog opens in the folder of the last import, which is the temp folder here.
  EXPECT_EQ(files.asked[2].request.directory, QString::fromStdString(dir.path().string()).toStdString());
  // The filter list starts with CSV files.
  EXPECT_EQ(files.asked[2].request.filter.rfind("CSV files (*.csv)", 0), 0u);
  EXPECT_EQ(panel->importFolder(), QString::fromStdString(dir.path().string()));
}

// Work on the worker that throws (here the network layer running out of
// memory) must not take the window and its unsaved codeplugs down with it.
class ThrowingHttpClient final : public HttpClient {
 public:
  int open(const HttpRequest&, const std::atomic<bool>*, std::unique_ptr<HttpResponse>&) override {
    // Every request throws, so the download job fails on the worker.
    throw std::bad_alloc();
  }
};

TEST_F(DatabasePanelTest, AJobThatThrowsIsReportedAndChangesNothing) {
  ThrowingHttpClient throwing;
  client = &throwing;
  start();
  importNow(usersCsv(3));
  // This edit marks slot 0 dirty, to check that the failed job leaves the flag alone.
  initialiseContact(*common.slot(0), 0, u"Edited");
  const bool dirty = common.isDirty(0);
  ASSERT_TRUE(dirty);
  // The database held before the job, to compare with the one held after it.
  const auto held = common.userDatabase();
  for (int tick = 0; tick < 6; ++tick) panel->tick();
  QTest::mouseClick(find<QPushButton>("DownloadDatabaseBitBtn1"), Qt::LeftButton);
  panel->waitForJob();

  EXPECT_FALSE(panel->busy());
  // The exception is reported in the status label.
  EXPECT_EQ(find<QLabel>("StatusLabel")->text(), "Error: not enough memory ");
  EXPECT_EQ(common.isDirty(0), dirty);
  EXPECT_EQ(common.userDatabase(), held);
  EXPECT_EQ(title(), "DMR Ham Database   3 ");
  EXPECT_TRUE(enabled("ImportDatabaseButton"));
}

TEST_F(DatabasePanelTest, FocusStaysOffDeleteWhenAddingFillsTheContactList) {
  start(9998);
  importNow(usersCsv(3));
  // The focus checks need the window to be active.
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  selectRows({0, 1, 2});
  auto* add = find<QPushButton>("AddToContactsBitBtn");
  add->setFocus();
  // Space on the button adds two entries; the list is full and the button goes grey.
  QTest::keyClick(add, Qt::Key_Space);
  EXPECT_EQ(contactCount(), 10000);
  // The list is full, so Add greys out and its tooltip gives the reason.
  EXPECT_FALSE(add->isEnabled());
  EXPECT_TRUE(add->toolTip().endsWith("The contact list is full.")) << add->toolTip().toStdString();
  QWidget* focused = QApplication::focusWidget();
  EXPECT_NE(focused, find<QWidget>("Delete2BitBtn"));
  // Focus goes to the database list, not to Delete2BitBtn, so a second Space cannot delete.
  EXPECT_EQ(focused, list);
  // The next Space deletes nothing.
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, Qt::Key_Space);
  EXPECT_EQ(list->model()->rowCount(), 3);
  EXPECT_TRUE(prompt.shown.empty());

  // With nothing selected the grey buttons say so.
  selectRows({});
  EXPECT_TRUE(find<QPushButton>("Delete2BitBtn")->toolTip().endsWith("Select entries in the list first."));
}

TEST_F(DatabasePanelTest, DeletingMoreThanOneRowAsksFirst) {
  start();
  importNow(usersCsv(4));
  const std::string before = fileText(dir.path() / "dmr_database.dat");
  // Deleting three rows asks before it deletes.
  selectRows({0, 2, 3});
  QTest::mouseClick(find<QPushButton>("Delete2BitBtn"), Qt::LeftButton);
  ASSERT_EQ(prompt.shown.size(), 1u);
  const test::ScriptedPrompt::Shown& asked = prompt.shown[0];
  // The question names the count and the list; here the list is the user database.
  EXPECT_EQ(asked.text, "Delete the 3 selected entries from the user database?");
  EXPECT_EQ(asked.title, "Tamberlin");
  EXPECT_EQ(asked.icon, PromptIcon::Question);
  EXPECT_EQ(asked.buttons, PromptButtons::YesNo);
  EXPECT_EQ(asked.defaultAnswer, PromptAnswer::No);
  // No (the default) keeps every row and the file.
  EXPECT_EQ(list->model()->rowCount(), 4);
  EXPECT_EQ(fileText(dir.path() / "dmr_database.dat"), before);

  prompt.answerNext(PromptAnswer::Yes);
  list->setFocus();
  // The Del key takes the same path and, answered Yes, leaves only 2620002.
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(cellText(0, 0), "2620002");

  // A single row goes without a question.
  selectRows({0});
  QTest::mouseClick(find<QPushButton>("Delete2BitBtn"), Qt::LeftButton);
  EXPECT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(list->model()->rowCount(), 0);
}

}  // namespace
}  // namespace tamberlin
