#pragma once

#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "databases/downloader.h"
#include "databases/repeater_database.h"
#include "databases/repeater_view.h"
#include "ui/background_job.h"
#include "ui/editor_form.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;

namespace tamberlin {

class DatabaseProgress;
class ListTableModel;
class ListView;
class TimedPrompt;
struct DownloadSource;

// The "Digi Repeaters" tab: the DMR repeater list downloaded from the list
// server or imported from a file, filtered by country, searched, and turned
// into channels (two per repeater, one for each time slot). Downloads,
// imports and the start-up load run off the window's thread; its questions
// and notices are boxes that answer themselves after three seconds.
class TRepeatersForm : public EditorForm {
  Q_OBJECT

 public:
  TRepeatersForm(EditorContext context, QWidget* parent);
  ~TRepeatersForm() override;

  void refreshAll() override;
  void refreshShown() override;

  void loadFile();
  void downloadList(bool https);
  void importFile();
  void addSelectedToChannels(bool summary);
  void deleteSelected();
  void search();

  // One tick of the 25 ms timer (the search waits 21) and of the one-second
  // timer (the download buttons' countdown); tests drive them.
  void searchTick();
  void countdownTick();

  // Whether Ctrl is held (it turns the parse log on); tests replace it.
  void setCtrlHeld(std::function<bool()> held) { ctrlHeld_ = std::move(held); }
  // Where the window's notices and questions go: timed boxes, unless a test
  // asks for them.
  void setNoticePrompt(Prompt& prompt) { notices_ = &prompt; }

  const RepeaterView& view() const { return view_; }
  const RepeaterDatabase& database() const { return database_; }
  bool busy() const { return job_.busy(); }
  // Waits for a running load, download or parse and what follows it (tests).
  void waitForJob();

 private:
  void rowDoubleClicked();
  void rebuildView(bool keepTop);
  void fillCountryChoices();
  void updateTitle();
  void refreshEnabling();
  void runInBackground(std::function<void(RepeaterDatabase&, DatabaseProgress&)> work,
                       std::function<void()> done);
  void afterChange();
  std::vector<uint32_t> selectedRecords() const;
  size_t selectedCount() const;

  RepeaterDatabase database_;
  Downloader downloader_;
  RepeaterView view_;
  int searchWait_ = 0;
  std::function<bool()> ctrlHeld_;
  std::unique_ptr<TimedPrompt> timedPrompt_;
  Prompt* notices_;

  QLabel* title_;
  QComboBox* country_;
  QLineEdit* search_;
  ListView* list_;
  ListTableModel* model_;
  QLabel* status_;
  QProgressBar* progressBar_;
  QPushButton* downloadHttps_;
  QPushButton* downloadHttp_;
  QPushButton* import_;
  QPushButton* addToChannels_;
  QPushButton* delete_;
  QMenu* menu_;
  QAction* addItem_;
  QAction* deleteItem_;
  QAction* unselectItem_;
  QTimer searchTimer_;
  QTimer countdownTimer_;
  std::unique_ptr<DatabaseProgress> progress_;
  BackgroundJob job_;
};

}  // namespace tamberlin
