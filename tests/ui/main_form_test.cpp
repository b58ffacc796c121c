/*
 * Runs TMainForm against test doubles and a settings file in a temporary folder. ScriptedPrompt
 * answers questions in queued order and records each one, and ScriptedFileDialog returns queued
 * paths and logs each request. FakeRadioWindow keeps whatever the form hands it. Each test writes
 * settings or codeplug files first, then calls start, which waits until the form says it has
 * started. It then clicks tool buttons or triggers actions found by object name and checks the
 * slots in the current CCommon, the prompts, the file requests and the settings written. restart
 * closes the window and switches to a fresh CCommon over the same folder, so the next start reads
 * what the last run wrote.
 */
#include "app/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "app/radio_model_form.h"
#include "app/slot_comparer.h"
#include "databases/database_folder.h"
#include "databases/http/scripted_http.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/database_panel.h"
#include "radio/program_radio_form.h"
#include "radio/simulated_radio.h"
#include "session/build_info.h"
#include "session/ccommon.h"
#include "session/convert_slot.h"
#include "session/main_caption.h"
#include "support/ascii_text.h"
#include "support/clock.h"
#include "support/codeplug_fixtures.h"
#include "support/fake_radio_window.h"
#include "support/ini_document.h"
#include "support/scripted_file_dialog.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "ui/compare_window.h"
#include "ui/database_services.h"
#include "ui/editor_form.h"
#include "ui/list_view.h"
#include "ui/radio_window.h"

namespace tamberlin {
namespace {

// The exact question asked before unsaved work is replaced; the trailing blanks are part of the
// text.
const std::string kDiscard = "Unsaved code plug. \n\nDiscard it ? ";
// Asked before saving a codeplug with a password set; the literal is split only to keep lines
// short.
const std::string kPasswords =
    "This code plug has passwords set (General Tab).\n\nMAKE SURE you know what they are !\n\nAre you sure "
    "you "
    "want to save this code plug ?";

class MainFormTest : public ::testing::Test {
 protected:
  // The form takes whatever current points at, so after restart it binds to the new CCommon.
  // Without databases it gets a null pointer.
  void start(const DatabaseServices* databases = nullptr) {
    form = std::make_unique<TMainForm>(
        MainFormServices{*current, prompt, files, radio, settingsPath(), databases});
    form->show();
    // qWaitFor runs the event loop until started() is true, so the form's start-up work is done
    // before any check.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->started(); }));
  }
  // Closes the window (answering any question with Yes) and starts a new
  // program run over the same settings file.
  void restart() {
    // Four Yes answers cover a discard question for each of the four slots; answers left unused
    // are dropped when prompt is reset below.
    for (int i = 0; i < 4; ++i) prompt.answerNext(PromptAnswer::Yes);
    form->close();
    form.reset();
    // The old CCommon stays owned by commons while current moves to the new one over the same
    // folder.
    commons.push_back(std::make_unique<CCommon>(dir.path().string()));
    current = commons.back().get();
    // Clears the recorded questions and any answers still queued.
    prompt = {};
  }

  QString settingsPath() const { return QString::fromStdString(dir.file("tamberlin.ini")); }
  void writeSettings(const std::string& text) const {
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.c_str());
  }
  // blankCodeplug builds the bytes for the model, and dir.write returns the full path.
  std::string writeCodeplug(const std::string& name, int model) const {
    return dir.write(name, test::blankCodeplug(*current, model));
  }

  // T defaults to QToolButton because most lookups are tool bar buttons. A missing name fails the
  // test but still returns null, so callers that dereference it should assert first.
  template <class T = QToolButton>
  T* find(const char* name) const {
    T* widget = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void click(const char* button) { find(button)->click(); }
  QMenu* newMenu() const { return find<QMenu>("NewPopupMenu"); }
  QTabWidget* tabs() const { return find<QTabWidget>("MainPageControl"); }
  c_codeplug& slot(int index) { return *current->slot(index); }
  // Makes a slot dirty the way an editor would.
  void edit(int index) { slot(index).buffer[0x3000] ^= 0xFF; }

  test::TempDir dir;
  // commons starts with one default CCommon. current is declared after commons, so it can take the
  // last element in its initialiser.
  std::vector<std::unique_ptr<CCommon>> commons = [] {
    std::vector<std::unique_ptr<CCommon>> first;
    first.push_back(std::make_unique<CCommon>());
    return first;
  }();
  CCommon* current = commons.back().get();
  test::ScriptedPrompt prompt;
  test::ScriptedFileDialog files;
  // Takes the owner, the firmware directory and the codeplug-changed handler from the form, and
  // tests read them back or set busy and firmware.
  test::FakeRadioWindow radio;
  // Declared last, so the form is destroyed before the doubles it refers to.
  std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormTest, ShowsTheToolBarAndTheTabsInOrder) {
  start();
  const std::pair<const char*, const char*> buttons[] = {
      {"NewToolButton", "&New"},    {"OpenToolButton", "&Open"},      {"ReloadToolButton", "&Reload"},
      {"SaveToolButton", "&Save"},  {"SaveAsToolButton", "Save &As"}, {"CloseToolButton", "&Close"},
      {"Codeplug1ToolButton", "1"}, {"Codeplug4ToolButton", "4"},     {"RadioToolButton", "Rad&io"},
      {"ExitToolButton", "E&xit"},
  };
  // & marks each caption's mnemonic letter.
  for (const auto& [name, caption] : buttons) EXPECT_EQ(find(name)->text(), caption) << name;
  // Disabled here, so each also says why after its hint.
  EXPECT_TRUE(find("SaveToolButton")->toolTip().startsWith("Save too codeplug file"));
  // startsWith because the reason a command is disabled follows the hint on a new line, as
  // DisabledCommandsSayWhy checks.
  EXPECT_TRUE(find("RadioToolButton")->toolTip().startsWith("Read/Write directly from/to the radio"));
  EXPECT_EQ(find("GUIStyleToolButton1")->toolTip(), "Prev GUI style");
  EXPECT_EQ(find("GUIStyleToolButton2")->toolTip(), "Next GUI style");

  QStringList menu;
  for (QAction* item : newMenu()->actions()) menu << item->text();
  EXPECT_EQ(menu, QStringList({"MD380", "MD390", "UV380", "UV390", "MD9600", "MD2017", "DM-1701"}));

  QStringList captions;
  for (int i = 0; i < tabs()->count(); ++i) captions << tabs()->tabText(i);
  EXPECT_EQ(captions,
            QStringList({"Basic", "General", "Menus", "Buttons", "Digi Text Msg", "Digi Voice Encryption",
                         "Digi Emergency Systems", "Digi Contacts", "Digi Repeaters", "Digi Rx Groups",
                         "Zones", "Scan Lists", "Channels", "DTMF", "GPS", "VFO"}));
  // An empty slot: no tabs, nothing to save.
  EXPECT_TRUE(tabs()->isHidden());
  for (const char* name : {"SaveToolButton", "SaveAsToolButton", "ReloadToolButton", "CloseToolButton"}) {
    EXPECT_FALSE(find(name)->isEnabled()) << name;
  }
  // With no settings file, slot 1 is selected.
  EXPECT_TRUE(find("Codeplug1ToolButton")->isChecked());
}

TEST_F(MainFormTest, SelectedSlotFromTheSettingsIsClamped) {
  // Selected values out of range are clamped: 7 to the last index 3, and -2 to 0.
  for (const auto& [text, expected] : {std::pair{"7", 3}, std::pair{"-2", 0}}) {
    writeSettings(std::string("[CodePlug]\nSelected=") + text + "\n");
    start();
    EXPECT_EQ(current->selectedSlot(), expected) << text;
    // Button names count from 1, slot indices from 0.
    EXPECT_TRUE(find(qPrintable(QStringLiteral("Codeplug%1ToolButton").arg(expected + 1)))->isChecked())
        << text;
    // restart between passes, so each start reads only its own settings file.
    restart();
  }
}

TEST_F(MainFormTest, NewFromTheMenuAndFromTheDialog) {
  start();
  newMenu()->actions().at(3)->trigger();  // "UV390"
  EXPECT_EQ(slot(0).modelCode, kModelUv390);
  EXPECT_FALSE(tabs()->isHidden());
  // Tab 15 (VFO) shows for the UV390 and hides again once the MD390 replaces it below; a new
  // codeplug opens on the first tab.
  EXPECT_TRUE(tabs()->isTabVisible(15));
  EXPECT_EQ(tabs()->currentIndex(), 0);

  // The new codeplug has no name, so replacing it asks first.
  prompt.answerNext(PromptAnswer::Yes);
  // The dialog is modal, so the click blocks. The zero-delay timer runs inside the dialog's event
  // loop, reads its items, picks index 1 (MD390) and presses OK.
  QStringList items;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TRadioModelForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* combo = dialog->findChild<QComboBox*>("RadioTypeComboBox");
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    combo->setCurrentIndex(1);
    dialog->findChild<QPushButton*>("OKButton")->click();
  });
  click("NewToolButton");
  // The dialog names the models with a trailing blank, and some names differ from the menu's.
  EXPECT_EQ(items,
            QStringList({"MD380 ", "MD390 ", "MD-UV380 ", "MD-UV390 ", "MD9600 ", "MD2017 ", "DM1701 "}));
  // The only question was the discard one, asked before the dialog opened.
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{kDiscard});
  EXPECT_EQ(slot(0).modelCode, kModelMd390);
  EXPECT_FALSE(tabs()->isTabVisible(15));

  // Cancel leaves the codeplug; No to the question does not even ask the model.
  prompt.answerNext(PromptAnswer::Yes);
  // Cancel in the dialog after Yes to discarding leaves the MD390 codeplug. No to discarding stops
  // the menu's MD380 entry before anything is placed.
  QTimer::singleShot(
      0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("CancelButton")->click(); });
  click("NewToolButton");
  EXPECT_EQ(slot(0).modelCode, kModelMd390);
  prompt.answerNext(PromptAnswer::No);
  newMenu()->actions().at(0)->trigger();
  EXPECT_EQ(slot(0).modelCode, kModelMd390);
}

TEST_F(MainFormTest, ReloadOfANeverSavedCodeplugAsksAndDoesNothing) {
  start();
  newMenu()->actions().at(1)->trigger();
  // The bytes are saved first to show that the reload changes nothing.
  const std::vector<uint8_t> before = slot(0).buffer;
  prompt.answerNext(PromptAnswer::Yes);
  click("ReloadToolButton");
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{kDiscard});
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Question);
  EXPECT_EQ(prompt.shown[0].defaultAnswer, PromptAnswer::No);
  // The codeplug has no file to read, so even after Yes the model and the bytes stay as they were.
  EXPECT_EQ(slot(0).modelCode, kModelMd390);
  EXPECT_EQ(slot(0).buffer, before);
}

TEST_F(MainFormTest, ReloadReadsTheFileAgain) {
  const std::string path = writeCodeplug("a.rdt", kModelMd390);
  // File0 in [CodePlug] loads the file into slot 1 at start.
  writeSettings("[CodePlug]\nFile0=" + path + "\n");
  start();
  // Tab 12 is Channels, and it must survive the reload.
  tabs()->setCurrentIndex(12);
  edit(0);
  // No keeps the edit. Yes then rereads the file, which clears the dirty mark.
  prompt.answerNext(PromptAnswer::No);
  click("ReloadToolButton");
  EXPECT_TRUE(current->isDirty(0));
  prompt.answerNext(PromptAnswer::Yes);
  click("ReloadToolButton");
  EXPECT_FALSE(current->isDirty(0));
  EXPECT_EQ(tabs()->currentIndex(), 12);
}

TEST_F(MainFormTest, OpenLoadsWithMessagesAndRemembersTheFolder) {
  const std::string path = writeCodeplug("b.rdt", kModelUv390);
  // A stored folder is offered as the dialog's start directory even though it does not exist.
  writeSettings("[FileDir]\nCodeplugPath=/nowhere\n");
  start();
  tabs()->setCurrentIndex(3);
  files.chooseNext(path);
  click("OpenToolButton");
  ASSERT_EQ(files.asked.size(), 1u);
  EXPECT_FALSE(files.asked[0].save);
  EXPECT_EQ(files.asked[0].request.directory, "/nowhere");
  EXPECT_EQ(files.asked[0].request.defaultSuffix, "rdt");
  // Opening moves to the first tab, and the slot button's tip shows the path.
  EXPECT_EQ(slot(0).modelCode, kModelUv390);
  EXPECT_EQ(tabs()->currentIndex(), 0);
  EXPECT_EQ(find("Codeplug1ToolButton")->toolTip(), QString::fromStdString(path));

  // Unsaved work kept: no dialog at all.
  edit(0);
  // No to discarding means the file dialog never opens, so the request count stays at 1.
  prompt.answerNext(PromptAnswer::No);
  click("OpenToolButton");
  EXPECT_EQ(files.asked.size(), 1u);
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{kDiscard});
  prompt = {};
  // markClean drops the dirty mark, so the next Open goes straight to the dialog.
  current->markClean(0);

  // Zero bytes of a length the loader refuses.
  const std::string bad = dir.write("bad.rdt", std::vector<uint8_t>(100, 0));
  files.chooseNext(bad);
  click("OpenToolButton");
  // The folder offered now is the folder of the last successful open, no longer the stored one.
  EXPECT_EQ(files.asked[1].request.directory, dir.path().string());
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Code plug file size error ..\n\n" + bad});
  EXPECT_EQ(slot(0).fileName, path);  // the slot keeps what it had
}

TEST_F(MainFormTest, CaptionShowsStyleAndFile) {
  const std::string path = writeCodeplug("c.rdt", kModelMd380);
  writeSettings("[CodePlug]\nFile0=" + path + "\n");
  start();
  const BuildInfo build = buildInfo();
  // captionPrefix builds the program name and version part from the build data.
  const std::string prefix =
      captionPrefix("Tamberlin", build.major, build.minor, build.release, build.date, build.time);
  QString style = QApplication::style()->name();
  // The style's name is swapped for its spelling in styleNames, matched without regard to case,
  // since the caption is compared with that spelling.
  for (const QString& name : form->styleNames()) {
    if (name.compare(style, Qt::CaseInsensitive) == 0) style = name;
  }
  // Prefix, two blanks, the quoted style, four blanks, the path and a trailing blank; an empty
  // slot drops the path part.
  EXPECT_EQ(form->windowTitle().toStdString(), prefix + "  \"" + style.toStdString() + "\"    " + path + " ");
  click("Codeplug2ToolButton");
  EXPECT_EQ(form->windowTitle().toStdString(), prefix + "  \"" + style.toStdString() + "\" ");
}

// Editors change the bytes without telling the window; the marker follows
// within a moment, and a save or an undone change takes it away.
TEST_F(MainFormTest, TheCaptionMarksUnsavedWork) {
  const std::string path = writeCodeplug("c.rdt", kModelMd390);
  writeSettings("[CodePlug]\nFile0=" + path + "\n");
  start();
  const auto title = [this] { return form->windowTitle().toStdString(); };
  EXPECT_TRUE(title().ends_with("\"    " + path + " "));
  edit(0);
  // The mark follows within a moment, so qWaitFor polls. The second edit XORs the same byte back
  // to its saved value, and the mark goes again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return title().ends_with("\"    * " + path + " "); }));
  edit(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return title().ends_with("\"    " + path + " "); }));
  edit(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return title().ends_with("* " + path + " "); }));
  click("SaveToolButton");
  // Save clears the mark at once, without a wait.
  EXPECT_TRUE(title().ends_with("\"    " + path + " "));

  click("Codeplug2ToolButton");
  newMenu()->actions().at(1)->trigger();
  // A new codeplug in slot 2 is unsaved from the start and shows (no file).
  EXPECT_TRUE(title().ends_with("\"    * (no file) "));
}

TEST_F(MainFormTest, TheOpenButtonListsTheRecentFiles) {
  const std::string a = writeCodeplug("a.rdt", kModelMd390);
  const std::string b = writeCodeplug("b.rdt", kModelUv390);
  start();
  int changes = 0;
  QObject::connect(form.get(), &TMainForm::recentFilesChanged, [&] { ++changes; });
  QMenu* menu = form->recentFilesMenu();
  ASSERT_EQ(menu, find<QMenu>("RecentFilesMenu"));
  EXPECT_EQ(find("OpenToolButton")->popupMode(), QToolButton::MenuButtonPopup);
  // aboutToShow is emitted by hand so the menu rebuilds its entries without opening. A disabled
  // entry gets " (off)" added.
  const auto shown = [&] {
    emit menu->aboutToShow();
    QStringList items;
    for (QAction* item : menu->actions()) items << item->text() + (item->isEnabled() ? "" : " (off)");
    return items;
  };
  EXPECT_EQ(shown(), QStringList{"No recent files (off)"});

  files.chooseNext(a);
  click("OpenToolButton");
  click("Codeplug2ToolButton");
  files.chooseNext(b);
  click("OpenToolButton");
  // Two opens into two slots raise two change signals, and the newest file comes first.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(form->recentFiles(), QStringList({QString::fromStdString(b), QString::fromStdString(a)}));
  // Each entry carries a mnemonic, &1 or &2, and two blanks before the path.
  EXPECT_EQ(shown(), QStringList({"&1  " + QString::fromStdString(b), "&2  " + QString::fromStdString(a)}));

  // The File menu holds Open itself, which asks for a file, and the same
  // entries under Open Recent.
  auto* fileRecent = find<QMenu>("FileRecentMenu");
  emit fileRecent->aboutToShow();
  // The File menu's Open Recent holds the very same action objects.
  EXPECT_EQ(fileRecent->actions(), menu->actions());
  const size_t asked = files.asked.size();
  // cancelNext makes the dialog return nothing, so only the number of requests is checked.
  files.cancelNext();
  find<QAction>("OpenMenuAction")->trigger();
  EXPECT_EQ(files.asked.size(), asked + 1);

  // The entry of a file that another slot holds selects that slot.
  menu->actions().at(1)->trigger();
  // a.rdt is held in slot 1, so its entry selects slot 1 instead of loading again, says so in a
  // message, and moves a to the top of the list.
  EXPECT_EQ(current->selectedSlot(), 0);
  EXPECT_TRUE(find("Codeplug1ToolButton")->isChecked());
  EXPECT_EQ(prompt.texts(),
            std::vector<std::string>{a + "\n\nis already open in codeplug 1, which is now selected."});
  EXPECT_EQ(form->recentFiles().front(), QString::fromStdString(a));

  // A file that has gone is shown, but cannot be chosen; the list outlives the run.
  std::filesystem::remove(b);
  // b stays listed but disabled. After restart the order a, b comes back from the settings file.
  EXPECT_EQ(shown(),
            QStringList({"&1  " + QString::fromStdString(a), "&2  " + QString::fromStdString(b) + " (off)"}));
  restart();
  start();
  EXPECT_EQ(form->recentFiles(), QStringList({QString::fromStdString(a), QString::fromStdString(b)}));
}

TEST_F(MainFormTest, StyleButtonsStepThroughTheStylesAndWrap) {
  start();
  const QStringList styles = form->styleNames();
  ASSERT_FALSE(styles.isEmpty());
  const QString first = QApplication::style()->name();
  // Stepping forward once per style wraps back to the first style.
  for (int i = 0; i < styles.size(); ++i) click("GUIStyleToolButton2");
  EXPECT_EQ(QApplication::style()->name().compare(first, Qt::CaseInsensitive), 0);
  click("GUIStyleToolButton1");
  // previous is the style before the first one, with index 0 wrapping to the last. The first style
  // is found in styleNames without regard to case.
  const QString previous =
      styles[(styles.indexOf(form->styleNames().filter(first, Qt::CaseInsensitive).value(0)) + styles.size() -
              1) %
             styles.size()];
  EXPECT_EQ(QApplication::style()->name().compare(previous, Qt::CaseInsensitive), 0);
  EXPECT_TRUE(form->windowTitle().contains("\"" + previous + "\""));
  // The style belongs to the whole application, so one step forward puts the first style back.
  click("GUIStyleToolButton2");
}

TEST_F(MainFormTest, RadioButtonOnlyForTheMd380AndMd390) {
  start();
  EXPECT_FALSE(find("RadioToolButton")->isEnabled());
  // Each model from MD380 through TP660 goes into slot 2. Radio is on only for MD380 and MD390,
  // and tab 15 shows only for UV380 through DM-1701.
  for (int model = kModelMd380; model <= kModelTp660; ++model) {
    ASSERT_EQ(current->newCodeplug(1, model, prompt), PlaceResult::Placed);
    click("Codeplug2ToolButton");
    EXPECT_EQ(find("RadioToolButton")->isEnabled(), model == kModelMd380 || model == kModelMd390) << model;
    EXPECT_EQ(tabs()->isTabVisible(15), model >= kModelUv380 && model <= kModelDm1701) << model;
  }

  ASSERT_EQ(current->newCodeplug(1, kModelMd390, prompt), PlaceResult::Placed);
  click("Codeplug2ToolButton");
  // On opening, the form replaces the directory set on the radio window with the application
  // folder.
  radio.firmware = "/ignored";
  click("RadioToolButton");
  EXPECT_TRUE(radio.showing);
  EXPECT_EQ(radio.openedForSlot, 1);
  EXPECT_EQ(radio.firmware, QCoreApplication::applicationDirPath());
  // A second click closes the radio window. The directory read from it then is saved on close as
  // FileDir/FirmwarePath.
  radio.firmware = "/firmware";
  click("RadioToolButton");
  EXPECT_FALSE(radio.showing);
  restart();
  EXPECT_EQ(readIniFile(dir.file("tamberlin.ini")).value("FileDir", "FirmwarePath"), "/firmware");
}

TEST_F(MainFormTest, ACodeplugReadFromTheRadioRefreshesTheWindow) {
  start();
  // The form gives the radio window a changed handler at start. Calling it after a codeplug is
  // placed into slot 1 makes the window show the tabs and enable Radio.
  ASSERT_TRUE(radio.changed);
  current->place(0, kModelMd390, "", test::blankCodeplug(*current, kModelMd390));
  radio.changed();
  EXPECT_FALSE(tabs()->isHidden());
  EXPECT_TRUE(find("RadioToolButton")->isEnabled());
}

TEST_F(MainFormTest, SaveTellsWhatIsMissing) {
  start();
  // Without a codeplug Save is disabled: a click does nothing.
  click("SaveToolButton");
  // Save is disabled without a codeplug, so the click asks nothing. The message below includes a
  // \r\n followed by a \n.
  EXPECT_TRUE(prompt.shown.empty());
  newMenu()->actions().at(1)->trigger();
  click("SaveToolButton");
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "No codeplug filename\r\n\nTry 'Save as'");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
}

TEST_F(MainFormTest, SaveAsAppendsTheExtensionAndNamesTheSlot) {
  start();
  newMenu()->actions().at(3)->trigger();
  // A name ending .bak gets .rdt added. The file holds the slot's bytes, and the slot becomes
  // clean and is named after it.
  files.chooseNext(dir.file("mine.rdt.bak"));
  click("SaveAsToolButton");
  ASSERT_EQ(files.asked.size(), 1u);
  EXPECT_TRUE(files.asked[0].save);
  const std::string saved = dir.file("mine.rdt.bak.rdt");
  EXPECT_EQ(slot(0).fileName, saved);
  EXPECT_EQ(test::TempDir::read(saved), slot(0).buffer);
  EXPECT_FALSE(current->isDirty(0));
  EXPECT_TRUE(form->windowTitle().endsWith(QString::fromStdString("    " + saved + " ")));
  EXPECT_EQ(find("Codeplug1ToolButton")->toolTip(), QString::fromStdString(saved));

  // The next Save As starts from that name; Save writes to it.
  edit(0);
  // The second Save As dialog is cancelled; it only shows that the dialog starts from the saved
  // name.
  files.cancelNext();
  click("SaveAsToolButton");
  EXPECT_EQ(files.asked[1].request.fileName, saved);
  click("SaveToolButton");
  EXPECT_FALSE(current->isDirty(0));
  EXPECT_EQ(test::TempDir::read(saved), slot(0).buffer);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(MainFormTest, SaveAsAsksBeforeReplacingTheNameWithRdtAdded) {
  start();
  newMenu()->actions().at(1)->trigger();
  // old.bak becomes old.bak.rdt, which already exists, so the replace question names that file.
  const std::string existing = dir.write("old.bak.rdt", {1, 2, 3});
  files.chooseNext(dir.file("old.bak"));
  prompt.answerNext(PromptAnswer::No);
  click("SaveAsToolButton");
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{existing + " already exists.\n\nReplace it ? "});
  // No leaves both the file and the slot's empty name untouched.
  EXPECT_EQ(test::TempDir::read(existing), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(slot(0).fileName, "");

  files.chooseNext(dir.file("old.bak"));
  prompt.answerNext(PromptAnswer::Yes);
  click("SaveAsToolButton");
  EXPECT_EQ(test::TempDir::read(existing), slot(0).buffer);
  EXPECT_EQ(slot(0).fileName, existing);
}

TEST_F(MainFormTest, AFailedSaveKeepsTheSlotUnsaved) {
  const std::string path = writeCodeplug("d.rdt", kModelMd390);
  writeSettings("[CodePlug]\nFile0=" + path + "\n");
  start();
  edit(0);
  // A folder that does not exist makes the write fail.
  slot(0).fileName = dir.file("no such folder/d.rdt");
  click("SaveToolButton");
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Could not write to the code plug file"});
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
  EXPECT_TRUE(current->isDirty(0));
}

TEST_F(MainFormTest, PasswordsAreConfirmedBeforeSaving) {
  const std::string path = writeCodeplug("e.rdt", kModelMd390);
  // WarningBeep=1 adds a beep to the warning, recorded with its two arguments.
  writeSettings("[CodePlug]\nFile0=" + path + "\n[Misc]\nWarningBeep=1\n");
  start();
  slot(0).buffer[0x22C1] = 0x31;  // radio programming password
  // The file on disk is read first to show that No writes nothing.
  const std::vector<uint8_t> onDisk = test::TempDir::read(path);

  prompt.answerNext(PromptAnswer::No);
  click("SaveToolButton");
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{kPasswords});
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
  EXPECT_EQ(prompt.beeps, (std::vector<std::pair<int, int>>{{440, 100}}));
  EXPECT_EQ(test::TempDir::read(path), onDisk);
  EXPECT_TRUE(current->isDirty(0));

  prompt.answerNext(PromptAnswer::Yes);
  click("SaveToolButton");
  EXPECT_EQ(test::TempDir::read(path), slot(0).buffer);
  EXPECT_FALSE(current->isDirty(0));
}

TEST_F(MainFormTest, ClosingAsksAboutEachDirtySlotInOrder) {
  start();
  // Slots 2 and 4 hold new, unsaved codeplugs. Slot 3 gets a file name and is marked clean, so it
  // is skipped.
  for (int s : {1, 3}) ASSERT_EQ(current->newCodeplug(s, kModelMd390, prompt), PlaceResult::Placed);
  ASSERT_EQ(current->newCodeplug(2, kModelMd390, prompt), PlaceResult::Placed);
  slot(2).fileName = dir.file("clean.rdt");
  current->markClean(2);

  // No to the first question stops the close without asking about slot 4; slot 1 is empty.
  prompt.answerNext(PromptAnswer::No);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Unsaved code plug 2. \n\nDiscard it ? "});
  EXPECT_EQ(prompt.shown[0].defaultAnswer, PromptAnswer::No);

  prompt = {};
  // Two Yes answers, one for each dirty slot, in order.
  prompt.answerNext(PromptAnswer::Yes);
  prompt.answerNext(PromptAnswer::Yes);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(prompt.texts(), (std::vector<std::string>{"Unsaved code plug 2. \n\nDiscard it ? ",
                                                      "Unsaved code plug 4. \n\nDiscard it ? "}));
}

TEST_F(MainFormTest, NoClosingWhileTheRadioIsBusy) {
  start();
  newMenu()->actions().at(1)->trigger();
  // A busy radio refuses the close before any discard question, even though slot 1 holds an
  // unsaved codeplug.
  radio.busy = true;
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "Currently busy reading/writing with the radio. ");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
  // The settings are written before the refusal.
  EXPECT_TRUE(QFile::exists(settingsPath()));
}

TEST_F(MainFormTest, SettingsAreWrittenOnCloseAndReadAtStart) {
  const std::string a = writeCodeplug("a.rdt", kModelMd390);
  const std::string b = writeCodeplug("b.rdt", kModelMd9600);
  // The slot files are listed out of order and File2 names a missing file. Simulated and Country
  // must survive the round trip.
  writeSettings("[Radio]\nSimulated=1\n[CodePlug]\nSelected=3\nFile1=" + a + "\nFile3=" + b +
                "\nFile2=/gone/missing.rdt\n[Contacts]\nCountry=Norway\n[Misc]\nTab=15\n");
  start();
  EXPECT_EQ(slot(1).fileName, a);
  EXPECT_EQ(slot(3).modelCode, kModelMd9600);
  // The missing file leaves slot 3 empty.
  EXPECT_FALSE(slot(2).holdsCodeplug());
  EXPECT_EQ(tabs()->currentIndex(), 15);
  ASSERT_TRUE(form->close());

  const IniDocument ini = readIniFile(dir.file("tamberlin.ini"));
  std::vector<std::string> keys;
  for (const auto& section : ini.sections()) {
    for (const auto& entry : section.entries) keys.push_back(section.name + "/" + entry.key);
  }
  // The keys in written order. There is no File0 because slot 1 held nothing.
  EXPECT_EQ(keys, (std::vector<std::string>{"MainForm/Top", "MainForm/Left", "MainForm/Width",
                                            "MainForm/Height", "Misc/Style", "Misc/WarningBeep", "Misc/Tab",
                                            "CodePlug/Selected", "CodePlug/File1", "CodePlug/File2",
                                            "CodePlug/File3", "FileDir/CodeplugPath", "FileDir/FirmwarePath",
                                            "Contacts/Country", "Radio/Simulated"}));
  EXPECT_EQ(ini.value("CodePlug", "Selected"), "3");
  // A file that did not load is still remembered.
  EXPECT_EQ(ini.value("CodePlug", "File2"), "/gone/missing.rdt");
  EXPECT_EQ(ini.value("Misc", "Tab"), "15");
  EXPECT_EQ(ini.value("Contacts", "Country"), "Norway");
  // WarningBeep is written as 0 when the settings never set it.
  EXPECT_EQ(ini.value("Misc", "WarningBeep"), "0");
}

TEST_F(MainFormTest, TheRememberedCountryFilterIsAppliedOnceTheDatabaseIsRead) {
  {
    CCommon other;
    DatabaseFolder folder(other, dir.path());
    const std::string csv =
        "Radio_ID,Callsign,Name,City,State,Country,Remarks\n"
        "2420001,LA1AB,Ola Nordmann,Oslo,Oslo,Norway,DMR\n2620001,DL1AB,Hans "
        "Maier,Berlin,Berlin,Germany,DMR\n";
    ASSERT_EQ(
        parseDatabase(0, std::vector<uint8_t>(csv.begin(), csv.end()), folder.lists(), silentProgress()),
        DatabaseParseResult::Ok);
  }
  // The country is stored with a trailing blank, matching the combo item "Norway ". Tab 7 is Digi
  // Contacts.
  writeSettings("[Contacts]\nCountry=Norway \n[Misc]\nTab=7\n");
  FakeClock clock;
  test::ScriptedHttpClient http(clock);
  const DatabaseServices databases{dir.path(), {}, http, clock, files};
  start(&databases);
  QCoreApplication::processEvents();
  // The window stands before the database is read, on the worker.
  auto* panel = form->findChild<DatabasePanel*>();
  ASSERT_NE(panel, nullptr);
  // The database is read on a worker, so the test waits for that job before checking the filter.
  panel->waitForJob();
  // The repeater window has a country box of its own.
  EXPECT_EQ(find<QWidget>("DatabasePanel")->findChild<QComboBox*>("CountryFilterComboBox")->currentText(),
            "Norway ");
  // After the Norway filter, one user row remains.
  EXPECT_EQ(find<QLabel>("DatabaseTitleLabel")->text(), "DMR Ham Database   1 ");
  ASSERT_TRUE(form->close());
  // The stored value is compared after trimming blanks.
  EXPECT_EQ(trimmedBlanks(readIniFile(dir.file("tamberlin.ini")).value("Contacts", "Country").value_or("")),
            "Norway");
}

TEST_F(MainFormTest, AClosedSlotIsEmptyAfterARestart) {
  const std::string a = writeCodeplug("a.rdt", kModelMd390);
  writeSettings("[CodePlug]\nSelected=1\nFile1=" + a + "\n");
  start();
  EXPECT_FALSE(tabs()->isHidden());
  // Closing a loaded slot that is clean asks nothing, hides the tabs and removes File1 from the
  // settings at once.
  click("CloseToolButton");
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_TRUE(tabs()->isHidden());
  EXPECT_FALSE(find("CloseToolButton")->isEnabled());
  EXPECT_EQ(readIniFile(dir.file("tamberlin.ini")).value("CodePlug", "File1"), std::nullopt);
  restart();
  start();
  EXPECT_FALSE(slot(1).holdsCodeplug());
  EXPECT_TRUE(tabs()->isHidden());
}

TEST_F(MainFormTest, DroppingAFileOpensItLikeOpen) {
  start();
  newMenu()->actions().at(1)->trigger();
  const std::string path = writeCodeplug("dropped.rdt", kModelUv390);

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  const auto dropFile = [&] {
    // The form must accept the drag enter for the file's URL before the drop is sent.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
  };

  prompt.answerNext(PromptAnswer::No);
  dropFile();
  // The drop is handled later, so the test waits for the question. No leaves the MD390 codeplug in
  // place.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !prompt.shown.empty(); }));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, kDiscard);
  EXPECT_EQ(slot(0).modelCode, kModelMd390);

  prompt.answerNext(PromptAnswer::Yes);
  dropFile();
  // Yes loads the dropped UV390 file and names the slot after it.
  EXPECT_TRUE(QTest::qWaitFor([this] { return slot(0).modelCode == kModelUv390; }));
  EXPECT_EQ(slot(0).fileName, path);
}

TEST_F(MainFormTest, KeyboardShortcutsReachTheCommands) {
  start();
  // Window shortcuts fire only in the active window, so the test waits until it is active.
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(files.asked.size(), 1u);
  EXPECT_FALSE(files.asked[0].save);
  // Save As is disabled without a codeplug, and so is its shortcut.
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(files.asked.size(), 1u);
  newMenu()->actions().at(0)->trigger();
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(files.asked.size(), 2u);
  EXPECT_TRUE(files.asked[1].save);
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  // Ctrl+S on an unnamed codeplug gives the "Save as" hint instead of a dialog.
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"No codeplug filename\r\n\nTry 'Save as'"});

  prompt.answerNext(PromptAnswer::Yes);
  // Esc closes the window; Yes answers the discard question about the new codeplug.
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(MainFormTest, CtrlQClosesTheWindow) {
  start();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form->isVisible());
}

// Esc that closes something inside the window is not also a request to close
// the window: the question about the unsaved codeplug would show if it were.
TEST_F(MainFormTest, EscClosesAnOpenDropDownOrIsSwallowedBySearchBoxesWithoutClosingTheWindow) {
  start();
  newMenu()->actions().at(0)->trigger();
  edit(0);
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

  // Esc in an open drop-down closes only the popup: the window stays and no discard question
  // appears.
  tabs()->setCurrentIndex(tabs()->indexOf(find<QWidget>("GeneralTabSheet")));
  auto* dropDown = find<QComboBox>("VOXSensitivityComboBox");
  ASSERT_NE(dropDown, nullptr);
  dropDown->setFocus();
  dropDown->showPopup();
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  QWidget* popup = QApplication::activePopupWidget();
  QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(prompt.shown.empty());

  tabs()->setCurrentIndex(tabs()->indexOf(find<QWidget>("DigitalContactsTabSheet")));
  // The repeater window has a search box of the same name.
  auto* search = find<QWidget>("DigitalContactsTabSheet")->findChild<QLineEdit*>("SearchBox1");
  ASSERT_NE(search, nullptr);
  search->setFocus();
  QTest::keyClicks(search, "K1");
  QTest::keyClick(search, Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(prompt.shown.empty());
  // Esc in the search box keeps its text and does not reach the window.
  EXPECT_EQ(search->text(), "K1");

  // Esc that nothing inside takes still closes the window.
  tabs()->setFocus();
  // Focus on the tab widget, where nothing takes Esc, so the discard question shows.
  QTest::keyClick(tabs(), Qt::Key_Escape);
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Unsaved code plug 1. \n\nDiscard it ? "});
}

TEST_F(MainFormTest, TheProgrammingWindowIsModalToTheMainWindowAndStaysAboveIt) {
  // A real programming window over a simulated USB radio, running on a fake clock.
  SimulatedRadio device;
  FakeClock clock{std::chrono::milliseconds(1)};
  TProgramRadioForm programming(*current, prompt, files, std::vector<UsbDriver*>{&device}, clock);
  auto main = std::make_unique<TMainForm>(
      MainFormServices{*current, prompt, files, programming, settingsPath(), nullptr});
  main->show();
  ASSERT_TRUE(QTest::qWaitFor([&main] { return main->started(); }));
  main->findChild<QMenu*>("NewPopupMenu")->actions().at(0)->trigger();
  auto* radioButton = main->findChild<QToolButton*>("RadioToolButton");
  ASSERT_NE(radioButton, nullptr);
  ASSERT_TRUE(radioButton->isEnabled());
  radioButton->click();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&programming));
  EXPECT_TRUE(programming.isModal());
  EXPECT_EQ(programming.windowModality(), Qt::WindowModal);
  EXPECT_EQ(QApplication::activeModalWidget(), &programming);
  ASSERT_NE(programming.windowHandle(), nullptr);
  // Window-modal to the main window: its native window's transient parent is the main window's.
  EXPECT_EQ(programming.windowHandle()->transientParent(), main->windowHandle());
  programming.close();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  main.reset();
}

TEST_F(MainFormTest, ConvertShowsTheReportAndPutsTheResultIntoAFreeSlot) {
  start();
  // The message after << explains a failure.
  EXPECT_FALSE(find<QAction>("ConvertAction")->isEnabled()) << "nothing to convert in an empty slot";
  newMenu()->actions().at(3)->trigger();  // "UV390" in slot 1
  // Slot 2 holds another codeplug, so the first free slot is 3.
  ASSERT_EQ(current->newCodeplug(1, kModelMd390, prompt), PlaceResult::Placed);
  QAction* convert = find<QAction>("ConvertAction");
  EXPECT_TRUE(convert->isEnabled());
  EXPECT_EQ(convert->text(), QString::fromUtf8("Convert to model \u2026"));
  EXPECT_EQ(find("ConvertToolButton")->defaultAction(), convert);

  // The model comes from the New dialog; Yes to the report places it.
  const std::vector<uint8_t> source = slot(0).buffer;
  // Convert opens the New dialog, and the timer picks MD390 there and presses OK.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TRadioModelForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QComboBox*>("RadioTypeComboBox")->setCurrentIndex(1);  // MD390
    dialog->findChild<QPushButton*>("OKButton")->click();
  });
  prompt.answerNext(PromptAnswer::Yes);
  convert->trigger();
  ASSERT_EQ(prompt.shown.size(), 1u);
  const std::string& report = prompt.shown[0].text;
  // rfind from position 0 checks that the report starts with this line.
  EXPECT_EQ(report.rfind("Converted to MD390 .. \n\n", 0), 0u) << report;
  // The UV390 source has two VFO records that the MD390 cannot take, listed by name.
  EXPECT_NE(report.find("\n- VFO settings (this radio has no VFO): 2 (\"VFO A\", \"VFO B\")\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\n\nPut the new code plug into slot 3 ? "), std::string::npos) << report;
  EXPECT_EQ(prompt.shown[0].defaultAnswer, PromptAnswer::Yes);
  EXPECT_EQ(slot(2).modelCode, kModelMd390);
  EXPECT_TRUE(slot(2).fileName.empty());
  EXPECT_TRUE(current->isDirty(2)) << "unsaved, like a new codeplug";
  // The source bytes are unchanged, and slot 3 becomes the selected slot.
  EXPECT_EQ(slot(0).buffer, source);
  EXPECT_EQ(current->selectedSlot(), 2);
  EXPECT_TRUE(find("Codeplug3ToolButton")->isChecked());
  EXPECT_FALSE(tabs()->isHidden());

  // No to the report places nothing.
  prompt = {};
  // Back in slot 1, OK accepts whatever the dialog shows. No to the report leaves slot 4 empty.
  find("Codeplug1ToolButton")->click();
  QTimer::singleShot(0,
                     [] { QApplication::activeModalWidget()->findChild<QPushButton*>("OKButton")->click(); });
  prompt.answerNext(PromptAnswer::No);
  convert->trigger();
  EXPECT_EQ(prompt.shown.size(), 1u);
  EXPECT_FALSE(slot(3).holdsCodeplug());

  // With every slot taken it says so and asks for no model.
  ASSERT_EQ(current->newCodeplug(3, kModelMd390, prompt), PlaceResult::Placed);
  prompt = {};
  // asked records whether any modal dialog appeared. With no free slot, the error comes before any
  // model dialog.
  bool asked = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      asked = true;
      dialog->findChild<QPushButton*>("CancelButton")->click();
    }
  });
  convert->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(asked);
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{std::string(kNoFreeSlotText)});
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
}

// The menu bar holds the tool bar's commands under the usual headings; Edit
// acts on the focused list.
TEST_F(MainFormTest, TheMenuBarOffersTheCommandsAndEditActsOnTheFocusedList) {
  start();
  QStringList titles;
  for (QAction* menu : form->menuBar()->actions()) titles << menu->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "Ra&dio", "&View", "&Help"}));
  // Only membership is checked, so separators or other entries may sit between the items.
  const auto menuHolds = [this](const char* menu, std::initializer_list<const char*> items) {
    QStringList names;
    for (QAction* a : find<QMenu>(menu)->actions()) names << a->objectName();
    for (const char* item : items) EXPECT_TRUE(names.contains(item)) << menu << " " << item;
  };
  menuHolds("FileMenu", {"NewAction", "OpenMenuAction", "ReloadAction", "SaveAction", "SaveAsAction",
                         "CloseAction", "ConvertAction", "ExitAction"});
  menuHolds("EditMenu", {"UndoAction", "RedoAction", "CutAction", "CopyAction", "PasteAction", "DeleteAction",
                         "SelectAllAction"});
  menuHolds("RadioMenu", {"RadioAction"});
  menuHolds("ViewMenu", {"PrevStyleAction", "NextStyleAction"});
  menuHolds("HelpMenu", {"KeyboardShortcutsAction", "AboutAction"});
  EXPECT_EQ(find<QAction>("CopyAction")->shortcut(), QKeySequence(QKeySequence::Copy));

  newMenu()->actions().at(0)->trigger();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  tabs()->setCurrentIndex(tabs()->indexOf(find<QWidget>("ChannelsTabSheet")));
  auto* list = find<QWidget>("ChannelsTabSheet")->findChild<ListView*>("ListView");
  ASSERT_NE(list, nullptr);
  // Add on the Channels tab gives one channel, which is then focused and selected.
  find<QWidget>("ChannelsTabSheet")->findChild<QPushButton*>("AddBitBtn")->click();
  const int rows = list->model()->rowCount();
  ASSERT_EQ(rows, 1);
  list->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }));
  list->selectRows({0});
  // The items take their state as the menu opens, as a user opens it first.
  QMenu* edit = find<QMenu>("EditMenu");
  const auto run = [this, edit](const char* item) {
    emit edit->aboutToShow();
    QAction* action = find<QAction>(item);
    EXPECT_TRUE(action->isEnabled()) << item;
    action->trigger();
    QCoreApplication::processEvents();  // paste refreshes through a queued call
  };
  emit edit->aboutToShow();
  EXPECT_FALSE(find<QAction>("PasteAction")->isEnabled());  // nothing copied yet
  run("CopyAction");
  run("PasteAction");
  // Copying and pasting the selected row adds one row, and Select All then selects every row.
  EXPECT_EQ(list->model()->rowCount(), rows + 1);
  run("SelectAllAction");
  EXPECT_EQ(static_cast<int>(list->selectedRows().size()), rows + 1);

  // With a text box focused the items act on its text, and nothing of the list.
  auto* search = find<QWidget>("ChannelsTabSheet")->findChild<QLineEdit*>("SearchEdit");
  // Select All and Cut must act on the search box text while the list keeps its rows.
  ASSERT_NE(search, nullptr);
  search->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([search] { return search->hasFocus(); }));
  search->setText("abc");
  run("SelectAllAction");
  EXPECT_EQ(search->selectedText(), "abc");
  run("CutAction");
  EXPECT_EQ(search->text(), "");
  EXPECT_EQ(list->model()->rowCount(), rows + 1);
}

TEST_F(MainFormTest, HelpListsTheKeysAndAboutNamesTheVersionBuildAndLicences) {
  start();
  find<QAction>("AboutAction")->trigger();
  auto* about = form->findChild<QDialog*>("AboutDialog");
  ASSERT_NE(about, nullptr);
  const QString text = about->findChild<QLabel*>("TextLabel")->text();
  const BuildInfo build = buildInfo();
  // The version numbers and the build date from buildInfo appear in the About text, along with
  // each library licence.
  EXPECT_TRUE(text.contains(QStringLiteral("%1.%2.%3").arg(build.major).arg(build.minor).arg(build.release)));
  EXPECT_TRUE(text.contains(QString::fromLatin1(build.date)));
  for (const char* licence : {"Qt 6 (LGPLv3)", "libusb (LGPL-2.1)", "libcurl (curl licence)",
                              "lz4 (BSD-2-Clause)", "zlib (zlib licence)"}) {
    EXPECT_TRUE(text.contains(licence)) << licence;
  }
  about->close();
  find<QAction>("KeyboardShortcutsAction")->trigger();
  auto* keys = form->findChild<QDialog*>("KeyboardShortcutsDialog");
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(keys->findChild<QLabel*>("TextLabel")->text().contains("Ctrl+V"));
  keys->close();
}

// A new style changes the width of the buttons; Exit stays at the far end of
// the bar, well away from the style buttons, whatever the style.
TEST_F(MainFormTest, ChangingTheStyleNeverBringsExitUnderTheStyleButtons) {
  start();
  // The width the window opens with on a 1366x768 screen.
  form->resize(1260, 660);
  QCoreApplication::processEvents();
  // One pass per style plus one, clicking Next each time, so every style and the wrap back to the
  // first are measured.
  for (int i = 0; i <= form->styleNames().size(); ++i) {
    QWidget* next = find("GUIStyleToolButton2");
    QWidget* exit = find("ExitToolButton");
    QWidget* bar = find<QWidget>("ToolBar");
    const QRect exitRect(exit->mapTo(form.get(), QPoint(0, 0)), exit->size());
    const QRect nextRect(next->mapTo(form.get(), QPoint(0, 0)), next->size());
    // Exit's left edge lies more than 100 pixels past Next's right edge, and its right end lies
    // within 16 pixels of the bar's end.
    EXPECT_GT(exitRect.left() - nextRect.right(), 100) << QApplication::style()->name().toStdString();
    EXPECT_GE(exit->mapTo(bar, QPoint(exit->width(), 0)).x(), bar->width() - 16);
    next->setFocus();
    static_cast<QToolButton*>(next)->click();
    QCoreApplication::processEvents();
  }
}

// The window opens at a size that fits a 1366x768 screen with its panels.
TEST_F(MainFormTest, TheDefaultWindowFitsA1366By768Screen) {
  start();
  // The height limit uses frameGeometry, which includes the title bar.
  EXPECT_LE(form->width(), 1280);
  EXPECT_LE(form->frameGeometry().height(), 700);
}

// Disabled commands say why in their tool tips, after their own hints.
TEST_F(MainFormTest, DisabledCommandsSayWhy) {
  start();
  ASSERT_FALSE(find("SaveToolButton")->isEnabled());
  // A newline joins the hint and the reason.
  EXPECT_EQ(find("SaveToolButton")->toolTip(), "Save too codeplug file\nNo codeplug in this slot.");
  EXPECT_EQ(find("RadioToolButton")->toolTip(),
            "Read/Write directly from/to the radio\nNo codeplug in this slot.");
  newMenu()->actions().at(2)->trigger();  // "UV380"
  EXPECT_FALSE(find("RadioToolButton")->isEnabled());
  EXPECT_EQ(find("RadioToolButton")->toolTip(),
            "Read/Write directly from/to the radio\nOnly the MD380 and MD390 are read and written over USB.");
  // Save is enabled for the UV380, so its tip is the hint alone.
  EXPECT_EQ(find("SaveToolButton")->toolTip(), "Save too codeplug file");
}

}  // namespace
}  // namespace tamberlin

namespace tamberlin {
namespace {

TEST_F(MainFormTest, CompareWithSlotShowsTheDifferencesAndOpensTheRecord) {
  start();
  // Finds the compare action for slot n by its numbered object name.
  auto compare = [this](int slot) {
    return find<QAction>(qPrintable(QStringLiteral("CompareWithSlot%1Action").arg(slot)));
  };
  newMenu()->actions().at(3)->trigger();  // UV390 into slot 1
  // With only slot 1 filled, no comparison is offered.
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(compare(n)->isEnabled()) << n;

  ASSERT_EQ(current->newCodeplug(1, kModelUv390, prompt), PlaceResult::Placed);
  // Both slots get two channels from insertChannel with -1. Slot 2's second channel then gets
  // colour code 7, the one difference.
  for (int index : {0, 1}) {
    insertChannel(slot(index), -1);
    insertChannel(slot(index), -1);
  }
  writeChannelField(slot(1).channel(1), ModelFamily::Uv, ChannelField::ColourCode, 7);
  click("Codeplug1ToolButton");
  EXPECT_TRUE(compare(2)->isEnabled());
  // The slot on show is never offered as its own comparison.
  EXPECT_FALSE(compare(1)->isEnabled());  // the slot shown

  compare(2)->trigger();
  CompareWindow* window = form->slotComparer()->window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->findChild<QLabel*>("CompareSummaryLabel")->text(), "1 difference from slot 1 to slot 2");
  auto* tree = window->findChild<QTreeWidget*>("DifferencesTreeWidget");
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* section = tree->topLevelItem(0);
  EXPECT_EQ(section->text(0), "Channels");
  QTreeWidgetItem* record = section->child(0);
  // The record line names the channel, counted from 1, and its name. The field line shows old and
  // new values with an arrow.
  EXPECT_EQ(record->text(0), "Changed: Channel 2 \"New channel\"");
  EXPECT_EQ(record->child(0)->text(0), QString("Colour Code: 1 \u2192 7"));

  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  tree->scrollToItem(record);
  const QPoint where = tree->visualItemRect(record).center();
  // A double-click acts on the item the first click pressed.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, where);
  // The double-click selects slot 2, opens tab 12 (Channels) and selects row 1 of its list.
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, where);
  EXPECT_EQ(current->selectedSlot(), 1);
  EXPECT_EQ(tabs()->currentIndex(), 12);
  EditorForm* channels = form->editor(12);
  ASSERT_NE(channels, nullptr);
  auto* list = channels->findChild<ListView*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->selectedRows(), std::vector<int>{1});
}

}  // namespace
}  // namespace tamberlin
