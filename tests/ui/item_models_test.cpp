// Every item model the editors show, watched by Qt's model tester while a
// real codeplug is opened, edited through the list operations, replaced by
// another and closed. A model that tells its views something inconsistent (a
// row count that disagrees with its signals, a change reported outside the
// table, data for an index that does not exist) fails here, before a view
// draws or crashes on it.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/editor_tabs.h"
#include "codeplug/c_codeplug.h"
#include "codeplug/radio_id.h"
#include "databases/database_folder.h"
#include "databases/database_parse.h"
#include "databases/database_progress.h"
#include "databases/http/scripted_http.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/contacts_model.h"
#include "editors/contacts/database_panel.h"
#include "editors/groups/groups_model.h"
#include "editors/text_messages/text_messages_model.h"
#include "session/ccommon.h"
#include "support/clock.h"
#include "support/scripted_file_dialog.h"
#include "support/temp_dir.h"
#include "support/unicode.h"
#include "ui/database_services.h"
#include "ui/list_editor_controller.h"
#include "ui/list_view.h"
#include "ui/member_list_editor.h"

namespace tamberlin {
namespace {

// Collects what the model testers report. The testers speak through Qt's
// warning channel (category qt.modeltest), which a test cannot fail on by
// itself.
class ModelTesterLog {
 public:
  ModelTesterLog() {
    current_ = this;
    previous_ = qInstallMessageHandler(&ModelTesterLog::handle);
  }
  ~ModelTesterLog() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (current_ != nullptr && context.category != nullptr &&
        std::string(context.category) == "qt.modeltest" && type != QtDebugMsg && type != QtInfoMsg) {
      current_->failures_.push_back(message.toStdString());
      return;
    }
    if (current_ != nullptr && current_->previous_ != nullptr) {
      current_->previous_(type, context, message);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
  }

  static inline ModelTesterLog* current_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  std::vector<std::string> failures_;
};

// A prompt that says Yes to every question, so each delete really happens.
class YesPrompt final : public Prompt {
 public:
  PromptAnswer show(PromptIcon, const std::string&, PromptButtons buttons, PromptAnswer) override {
    return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Yes;
  }
  void beep(int, int) override {}
};

const char* const kUsersCsv =
    "Radio_ID,Callsign,Name,City,State,Country,Remarks\n"
    "2620001,DL1AAA,Anna Maier,Berlin,Berlin,Germany,DMR\n"
    "2620002,DL1BBB,Bernd Roth,Hamburg,Hamburg,Germany,DMR\n"
    "2340001,G4ABC,John Smith,Leeds,Yorkshire,United Kingdom,DMR\n"
    "2060001,ON4AB,Jan Peeters,Gent,Vlaanderen,Belgium,DMR\n"
    "3100001,K1ABC,Mary Jones,Boston,Massachusetts,United States,DMR\n";

class ItemModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      CCommon other;
      DatabaseFolder folder(other, dir.path());
      const std::string csv = kUsersCsv;
      ASSERT_EQ(
          parseDatabase(0, std::vector<uint8_t>(csv.begin(), csv.end()), folder.lists(), silentProgress()),
          DatabaseParseResult::Ok);
    }
    codeplugPath = writeFilledCodeplug();
    services.emplace(DatabaseServices{dir.path(), {}, http, clock, files});

    // Every editor of the main window's tabs, each on its own sheet.
    tabs = std::make_unique<QTabWidget>();
    for (const EditorTab& tab : editorTabs()) {
      if (tab.create == nullptr) continue;
      EditorForm* editor = tab.create(EditorContext{common, prompt, &*services}, tabs.get());
      tabs->addTab(editor, tab.caption);
      editors.push_back(editor);
    }
    tabs->resize(1400, 800);
    tabs->show();
    settle();
  }

  // A codeplug with records in every list the editors show, saved and
  // reopened the way the program opens a file.
  std::string writeFilledCodeplug() {
    CCommon maker;
    EXPECT_EQ(maker.newCodeplug(0, kModelMd390, prompt), PlaceResult::Placed);
    c_codeplug& slot = *maker.slot(0);
    for (int i = 0; i < 12; ++i) {
      initialiseContact(slot, i, utf8ToUtf16("TG " + std::to_string(91 + i)));
      writeRadioId3(slot.contact(i), static_cast<uint32_t>(91 + i));
    }
    for (int i = 0; i < 4; ++i) {
      initialiseGroupList(slot, i, utf8ToUtf16("Group " + std::to_string(i + 1)));
      for (int k = 0; k < 3; ++k) setGroupListMember(slot.groupList(i), k, static_cast<uint16_t>(i + k + 1));
    }
    for (int i = 0; i < 15; ++i) initialiseChannel(slot, i, utf8ToUtf16("Channel " + std::to_string(i + 1)));
    const ListSection messages = textMessageSection(slot);
    for (int i = 0; i < 5; ++i) messages.initialise(slot, i, utf8ToUtf16("Message " + std::to_string(i + 1)));
    const std::string path = dir.file("filled.rdt");
    EXPECT_TRUE(maker.save(0, path).saved());
    return path;
  }

  // The main window's part when the selected slot changes.
  void slotChanged() {
    for (EditorForm* editor : editors) editor->refreshAll();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      static_cast<EditorForm*>(tabs->widget(i))->refreshShown();
    }
    settle();
  }

  // Lets queued calls and the database panel's worker finish.
  void settle() {
    for (DatabasePanel* panel : tabs->findChildren<DatabasePanel*>()) panel->waitForJob();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    watchNewModels();
  }

  // A tester for each model a view shows that is not watched yet; forms may
  // set up models late, so this runs after every step.
  void watchNewModels() {
    for (QAbstractItemView* view : tabs->findChildren<QAbstractItemView*>()) {
      QAbstractItemModel* model = view->model();
      if (model == nullptr || watched.count(model) != 0) continue;
      watched[model] = view->objectName().toStdString();
      testers.push_back(std::make_unique<QAbstractItemModelTester>(
          model, QAbstractItemModelTester::FailureReportingMode::Warning));
    }
  }

  // Writes every editable cell of the first rows back with what it shows,
  // as an edit box committed without a change does.
  void editCells() {
    for (ListView* view : tabs->findChildren<ListView*>()) {
      QAbstractItemModel* model = view->model();
      for (int row = 0; row < std::min(model->rowCount(), 3); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
          const QModelIndex index = model->index(row, column);
          if (model->flags(index) & Qt::ItemIsEditable) model->setData(index, index.data(Qt::EditRole));
        }
      }
    }
    settle();
  }

  // Each list editor's operations, as the buttons and the pop-up menu run them.
  void runListOperations() {
    for (ListEditorController* list : tabs->findChildren<ListEditorController*>()) {
      list->selectAll();
      list->copy();
      list->unselectAll();
      list->paste();
      settle();
      list->add();
      list->insert();
      list->move(1);
      list->move(-10);
      settle();
      list->selectAll();
      list->move(1);
      list->unselectAll();
      list->add();
      list->deleteSelection();
      settle();
    }
  }

  // The member editors after their owner list selected one record, then
  // several, then none.
  void runMemberEditors() {
    for (ListView* view : tabs->findChildren<ListView*>("ListView")) {
      if (view->model()->rowCount() == 0) continue;
      view->selectRows({0});
      settle();
      QWidget* form = view;
      while (form != nullptr && qobject_cast<EditorForm*>(form) == nullptr) form = form->parentWidget();
      if (form == nullptr) continue;
      for (MemberListEditor* members : form->findChildren<MemberListEditor*>()) {
        auto* available = members->findChild<ListView*>("AvailableListView");
        auto* chosen = members->findChild<ListView*>("MemberListView");
        if (available == nullptr || chosen == nullptr) continue;
        if (available->model()->rowCount() > 0) available->selectRows({0});
        members->addSelected();
        settle();
        if (chosen->model()->rowCount() > 1) chosen->selectRows({1});
        members->moveSelected(1);
        members->moveSelected(-1);
        members->removeSelected();
        settle();
      }
      view->selectRows({0, 1});
      settle();
      view->selectRows({});
      settle();
    }
  }

  // Searching, filtering by country and deleting in the user database list.
  void runDatabasePanel() {
    for (DatabasePanel* panel : tabs->findChildren<DatabasePanel*>()) {
      auto* search = panel->findChild<QLineEdit*>("SearchBox2");
      ASSERT_NE(search, nullptr);
      for (const char* text : {"DL1", "nobody", ""}) {
        search->setText(text);
        panel->search();
        settle();
      }
      auto* country = panel->findChild<QComboBox*>("CountryFilterComboBox");
      ASSERT_NE(country, nullptr);
      for (int i = country->count() - 1; i >= 0; --i) {
        country->setCurrentIndex(i);
        emit country->activated(i);
        settle();
      }
      auto* list = panel->findChild<ListView*>("DatabaseListView");
      ASSERT_NE(list, nullptr);
      if (list->model()->rowCount() > 1) list->selectRows({1});
      panel->addSelectedToContacts();
      settle();
      panel->deleteSelected();
      settle();
      panel->clearShown();
      settle();
    }
  }

  // First, so that the testers' first checks, made as they are attached, are kept too.
  ModelTesterLog log;
  test::TempDir dir;
  CCommon common;
  YesPrompt prompt;
  FakeClock clock;
  test::ScriptedHttpClient http{clock};
  test::ScriptedFileDialog files;
  std::optional<DatabaseServices> services;
  std::string codeplugPath;
  std::unique_ptr<QTabWidget> tabs;
  std::vector<EditorForm*> editors;
  std::map<QAbstractItemModel*, std::string> watched;
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(ItemModelsTest, EveryListModelStaysConsistentThroughOpenEditSwitchAndClose) {
  // Open the real codeplug in the selected slot.
  ASSERT_EQ(common.load(0, codeplugPath, true, prompt), LoadResult::Loaded);
  slotChanged();
  editCells();
  runListOperations();
  runMemberEditors();
  runDatabasePanel();

  // Another model in another slot, then back, then the slot closed.
  ASSERT_EQ(common.newCodeplug(1, kModelUv390, prompt), PlaceResult::Placed);
  common.setSelectedSlot(1);
  slotChanged();
  runListOperations();
  common.setSelectedSlot(0);
  slotChanged();
  common.place(0, kModelNone, std::string(), {});
  slotChanged();
  runListOperations();

  std::set<std::string> views;
  for (const auto& [model, view] : watched) views.insert(view);
  for (const char* name : {"ListView", "AvailableListView", "MemberListView", "DatabaseListView"})
    EXPECT_EQ(views.count(name), 1u) << name << " was not watched";
  for (const std::string& failure : log.failures()) ADD_FAILURE() << failure;
}

}  // namespace
}  // namespace tamberlin
