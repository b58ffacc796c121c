/*
 * Shows the program's own repeater database as a table filtered by country and search text.
 * Loading, importing, downloading and parsing run on a background job. Each job goes through
 * runInBackground, whose completion runs on the window's thread and usually rebuilds the country
 * choices and the view. While busy() is true, the view is not rebuilt and most controls are
 * disabled with a reason. Table rows map to record indices through view_.rows, and the selection,
 * turned into record indices in screen order, feeds adding to channels and deleting. Search waits
 * for a pause in typing, counted on a 25 ms timer, and a 1 s timer counts down the pause before
 * another download.
 */
#include "editors/repeaters/repeaters_form.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "databases/country_list.h"
#include "databases/download_sources.h"
#include "databases/fetch.h"
#include "editors/repeaters/add_to_channels.h"
#include "support/clock.h"
#include "ui/database_services.h"
#include "ui/disabled_reason.h"
#include "ui/file_dialog.h"
#include "ui/list_table_model.h"
#include "ui/list_view.h"
#include "ui/lock_window.h"
#include "ui/progress_display.h"
#include "ui/qt_text.h"
#include "ui/search_box.h"
#include "ui/timed_prompt.h"
#include "ui/wide_combo_box.h"

namespace tamberlin {

namespace {

// searchTick counts searchWait_ down once per tick, so 21 ticks of 25 ms wait 525 ms.
constexpr int kSearchTickMs = 25;
// Half a second after the last key.
constexpr int kSearchWaitTicks = 21;
constexpr const char* kDoubleClickQuestion = "Add the repeater to the channels list ? ";

// Without database services, the database is kept relative to the current directory.
std::filesystem::path dataDirectoryOf(const DatabaseServices* services) {
  return services ? services->dataDirectory : std::filesystem::path(".");
}

// What the work on the worker thread wanted to tell the user, told once it is
// back on the window's thread.
class DeferredNotices final : public Prompt {
 public:
  // Records the message and returns the caller's default answer at once, so a question asked
  // during background work never waits for the user.
  PromptAnswer show(PromptIcon icon, const std::string& text, PromptButtons, PromptAnswer answer) override {
    notices.emplace_back(icon, text);
    return answer;
  }
  void beep(int, int) override {}
  // Replays the messages in the order they were recorded, each with only an Ok button.
  void tell(Prompt& prompt) const {
    for (const auto& [icon, text] : notices) prompt.show(icon, text, PromptButtons::Ok, PromptAnswer::Ok);
  }

  std::vector<std::pair<PromptIcon, std::string>> notices;
};

}  // namespace

// ctrlHeld_ reads the keyboard state at the moment it is called, not at construction.
TRepeatersForm::TRepeatersForm(EditorContext context, QWidget* parent)
    : EditorForm(context, parent),
      database_(dataDirectoryOf(context.databases)),
      ctrlHeld_([] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); }),
      timedPrompt_(std::make_unique<TimedPrompt>(context.prompt, SteadyClock::instance(), this)),
      notices_(timedPrompt_.get()),
      job_(this) {
  setObjectName("TRepeatersForm");
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(this);
  title_->setObjectName("TitleLabel");
  layout->addWidget(title_);

  auto* filterRow = new QHBoxLayout;
  auto* countryLabel = new QLabel("Country", this);
  country_ = new WideComboBox(this);
  country_->setObjectName("CountryFilterComboBox");
  country_->setToolTip("Filter the above list according to listed country");
  country_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  country_->setMinimumContentsLength(20);
  // Placeholder until fillCountryChoices replaces the items with the database's countries.
  country_->addItem("All ");
  countryLabel->setBuddy(country_);
  search_ = new SearchBox(this);
  search_->setObjectName("SearchBox1");
  search_->setToolTip("Search the list for this text");
  search_->setPlaceholderText("Search");
  search_->setClearButtonEnabled(true);
  filterRow->addWidget(countryLabel);
  filterRow->addWidget(country_);
  filterRow->addSpacing(12);
  filterRow->addWidget(search_, 1);
  layout->addLayout(filterRow);

  list_ = new ListView(this);
  list_->setObjectName("ListView");
  QStringList headers;
  for (const char* title : kRepeaterColumnTitles) headers << title;
  model_ = new ListTableModel(
      headers, [this] { return static_cast<int>(view_.size()); },
      [this](int row, int column) -> QString {
        // Guards against the table asking for rows of a view that has shrunk.
        if (row < 0 || static_cast<size_t>(row) >= view_.size()) return {};
        const auto kind = static_cast<RepeaterColumn>(column);
        // The number shows only while its column is open.
        if (kind == RepeaterColumn::Number && list_->columnWidth(0) <= 1) return {};
        return fromRecordText(
            repeaterCellText(view_.row(static_cast<size_t>(row)), static_cast<size_t>(row), kind));
      },
      this);
  list_->setModel(model_);
  QHeaderView* header = list_->horizontalHeader();
  const QFontMetrics metrics = fontMetrics();
  const auto widthFor = [&](RepeaterColumn column, const char* sample) {
    // Each column is as wide as a sample text plus 16 pixels of padding.
    header->resizeSection(static_cast<int>(column), metrics.horizontalAdvance(sample) + 16);
  };
  widthFor(RepeaterColumn::Number, "00000");
  widthFor(RepeaterColumn::DmrId, "00000000");
  widthFor(RepeaterColumn::Callsign, "WW0WWW");
  widthFor(RepeaterColumn::TxMhz, "0000.00000");
  widthFor(RepeaterColumn::OffsetMhz, "Offset MHz");
  widthFor(RepeaterColumn::RxMhz, "0000.00000");
  widthFor(RepeaterColumn::ColourCode, "Colour code");
  widthFor(RepeaterColumn::City, "Southampton");
  widthFor(RepeaterColumn::State, "Bavaria");
  widthFor(RepeaterColumn::Country, "United Kingdom");
  widthFor(RepeaterColumn::MapInfo, "Map information of some length");
  layout->addWidget(list_, 1);

  auto* statusRow = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setObjectName("StatusLabel");
  status_->setMinimumWidth(1);
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName("ProgressBar");
  progressBar_->setMaximumWidth(200);
  progressBar_->setTextVisible(false);
  // Hidden at the start, and hidden again when a download finishes.
  progressBar_->hide();
  statusRow->addWidget(status_, 1);
  statusRow->addWidget(progressBar_);
  layout->addLayout(statusRow);

  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const char* name, const char* text, const char* hint) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setToolTip(hint);
    buttons->addWidget(b);
    return b;
  };
  downloadHttps_ = button("DownloadDatabaseBitBtn1", "Download (HTTPS)",
                          "Download the DMR repeater database (using HTTPS) ");
  downloadHttp_ = button("DownloadDatabaseBitBtn2", "Download (HTTP)",
                         "Download the DMR repeater database (using HTTP) ");
  import_ = button("ImportDatabaseButton", "Import", "Import the database from a downloaded .csv file");
  buttons->addStretch(1);
  addToChannels_ = button("AddSelectedToChannelsButton", "Add to channels",
                          "Add the selected entries to your channel list ");
  delete_ = button("DeleteBitBtn", "Delete", "Delete the selected entries ");
  layout->addLayout(buttons);

  menu_ = new QMenu(this);
  addItem_ = menu_->addAction("&Add to channels");
  deleteItem_ = menu_->addAction("&Delete");
  menu_->addSeparator();
  unselectItem_ = menu_->addAction("&Unselect all");
  // The menu item and the button ask for a summary. A double-click goes through rowDoubleClicked,
  // which asks first and then adds without one.
  connect(addItem_, &QAction::triggered, this, [this] { addSelectedToChannels(true); });
  connect(deleteItem_, &QAction::triggered, this, &TRepeatersForm::deleteSelected);
  connect(unselectItem_, &QAction::triggered, this, [this] {
    list_->clearSelection();
    updateTitle();
  });

  progress_ = std::make_unique<LabelProgress>(status_, progressBar_);

  // A country choice rebuilds the view at once, while typed search text waits.
  connect(country_, &QComboBox::activated, this, [this] { rebuildView(false); });
  // Each edit restarts the 21-tick wait. Return searches at once through search().
  connect(search_, &QLineEdit::textEdited, this, [this] { searchWait_ = kSearchWaitTicks; });
  connect(search_, &QLineEdit::returnPressed, this, &TRepeatersForm::search);
  // The title shows the selected count, and the buttons depend on there being a selection, so both
  // follow every selection change.
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    updateTitle();
    refreshEnabling();
  });
  connect(list_, &ListView::deleteRequested, this, &TRepeatersForm::deleteSelected);
  connect(list_, &ListView::menuRequested, this, [this](const QPoint& at) { menu_->popup(at); });
  connect(list_, &QAbstractItemView::doubleClicked, this, &TRepeatersForm::rowDoubleClicked);
  connect(addToChannels_, &QPushButton::clicked, this, [this] { addSelectedToChannels(true); });
  connect(delete_, &QPushButton::clicked, this, &TRepeatersForm::deleteSelected);
  connect(import_, &QPushButton::clicked, this, &TRepeatersForm::importFile);
  connect(downloadHttps_, &QPushButton::clicked, this, [this] { downloadList(true); });
  connect(downloadHttp_, &QPushButton::clicked, this, [this] { downloadList(false); });

  searchTimer_.setInterval(kSearchTickMs);
  connect(&searchTimer_, &QTimer::timeout, this, &TRepeatersForm::searchTick);
  searchTimer_.start();
  countdownTimer_.setInterval(1000);
  connect(&countdownTimer_, &QTimer::timeout, this, &TRepeatersForm::countdownTick);
  countdownTimer_.start();
  updateTitle();
  refreshEnabling();
  // The file is read once the window stands, so start-up is not held up.
  QMetaObject::invokeMethod(this, &TRepeatersForm::loadFile, Qt::QueuedConnection);
}

TRepeatersForm::~TRepeatersForm() = default;

// The list is the program's, not the codeplug's: only what may be done changes.
void TRepeatersForm::refreshAll() {
  const LockWindow lock(this);
  refreshEnabling();
}

void TRepeatersForm::refreshShown() { refreshAll(); }

void TRepeatersForm::runInBackground(std::function<void(RepeaterDatabase&, DatabaseProgress&)> work,
                                     std::function<void()> done) {
  // The progress adapter is shared so the work lambda keeps it alive while the job runs.
  auto queued = std::make_shared<QueuedProgress>(job_, *progress_);
  job_.run([this, work = std::move(work), queued] { work(database_, *queued); },
           [this, done = std::move(done)] {
             done();
             // Enabling is refreshed after done() so the controls come back once the job ends. The
             // call at 753 greys them out as soon as the job starts.
             refreshEnabling();
           });
  refreshEnabling();
}

void TRepeatersForm::loadFile() {
  // Not started while another job is running.
  if (busy()) return;
  runInBackground([](RepeaterDatabase& database, DatabaseProgress& progress) { database.load(progress); },
                  [this] { afterChange(); });
}

void TRepeatersForm::afterChange() {
  fillCountryChoices();
  rebuildView(false);
}

void TRepeatersForm::fillCountryChoices() {
  // The current country text is passed to countryFilterSelection to choose the entry to select
  // among the new choices.
  const QString remembered = country_->currentText();
  const std::vector<std::string> choices = countryFilterChoices(database_.countries());
  QStringList items;
  items.reserve(static_cast<qsizetype>(choices.size()));
  for (const std::string& choice : choices) items << fromRecordText(choice);
  // Blocked so that clearing and refilling the box sends no signals.
  const QSignalBlocker quiet(country_);
  country_->clear();
  country_->addItems(items);
  country_->setCurrentIndex(static_cast<int>(countryFilterSelection(choices, remembered.toStdString())));
}

void TRepeatersForm::rebuildView(bool keepTop) {
  // A running parse is making the next list; this one is shown until then.
  if (busy()) return;
  const LockWindow lock(this);
  // The top row is taken before the view changes. With keepTop it is clamped to the new last row;
  // for example, a top of 500 in a 300-row view becomes 299.
  const int top = list_->topRow();
  view_ = buildRepeaterView(database_.records(), country_->currentText().toStdString(),
                            search_->text().toStdString());
  // Cleared because the selected row numbers referred to the old view.
  list_->clearSelection();
  model_->refresh();
  list_->scrollToTop(keepTop ? std::min(top, model_->rowCount() - 1) : 0);
  updateTitle();
  refreshEnabling();
}

void TRepeatersForm::search() {
  // Clearing the wait stops a search already run by Return from running again when the countdown
  // ends.
  searchWait_ = 0;
  if (!busy()) rebuildView(false);
}

void TRepeatersForm::searchTick() {
  // Only the tick that takes searchWait_ from 1 to 0 searches. A value of 0 means no search is
  // pending.
  if (searchWait_ > 0 && --searchWait_ == 0) search();
}

void TRepeatersForm::countdownTick() {
  // Enabling is refreshed only on ticks where tick() returns true.
  if (downloader_.countdown().tick()) refreshEnabling();
}

size_t TRepeatersForm::selectedCount() const {
  return list_->selectionModel() ? static_cast<size_t>(list_->selectionModel()->selectedRows().size()) : 0;
}

std::vector<uint32_t> TRepeatersForm::selectedRecords() const {
  // Sorting gives the records in top-to-bottom screen order, which is the order channels are added
  // in. Rows outside view_ are dropped.
  std::vector<int> rows = list_->selectedRows();
  std::sort(rows.begin(), rows.end());
  std::vector<uint32_t> records;
  for (const int row : rows) {
    if (row >= 0 && static_cast<size_t>(row) < view_.size())
      records.push_back(view_.rows[static_cast<size_t>(row)]);
  }
  return records;
}

void TRepeatersForm::updateTitle() {
  title_->setText(QString::fromStdString(repeaterViewTitle(view_.size(), selectedCount())));
}

void TRepeatersForm::refreshEnabling() {
  // Adding and deleting need a selection and an idle job. The reason shown says which of the two
  // is missing.
  const bool selection = selectedCount() > 0 && !busy();
  const QString waiting = tr("Wait until the repeater list has been read.");
  const QString noSelection = busy() ? waiting : tr("Select one or more repeaters first.");
  setEnabledSaying(addToChannels_, selection, noSelection);
  setEnabledSaying(delete_, selection, noSelection);
  addItem_->setEnabled(selection);
  deleteItem_->setEnabled(selection);
  unselectItem_->setEnabled(selection);
  setEnabledSaying(country_, !busy(), waiting);
  setEnabledSaying(search_, !busy(), waiting);
  // Without database services there is no data folder, so import and downloads stay off with the
  // noFolder reason.
  const bool online = databaseServices() != nullptr;
  const QString noFolder = tr("There is no data folder to keep the repeater list in.");
  setEnabledSaying(import_, online && !busy(), online ? waiting : noFolder);
  const bool downloads = online && downloader_.countdown().buttonsEnabled() && !busy();
  // The reasons are checked in order: no folder first, then a running job, then the countdown
  // between downloads.
  const QString noDownload = !online  ? noFolder
                             : busy() ? waiting
                                      : tr("A download can start again in a few seconds.");
  setEnabledSaying(downloadHttps_, downloads, noDownload);
  setEnabledSaying(downloadHttp_, downloads, noDownload);
}

void TRepeatersForm::addSelectedToChannels(bool summary) {
  const std::vector<uint32_t> records = selectedRecords();
  if (busy() || records.empty()) return;
  // view_.records is the record set the view's indices refer to. Messages go through notices_ on
  // the window's thread.
  addRepeatersToChannels(selectedCodeplug(), *view_.records, records, summary, *notices_);
}

void TRepeatersForm::rowDoubleClicked() {
  if (busy() || selectedCount() == 0) return;
  // Yes is the default answer.
  if (notices_->show(PromptIcon::Question, kDoubleClickQuestion, PromptButtons::YesNo, PromptAnswer::Yes) ==
      PromptAnswer::Yes) {
    addSelectedToChannels(false);
  }
}

void TRepeatersForm::deleteSelected() {
  const std::vector<uint32_t> records = selectedRecords();
  if (busy() || records.empty()) return;
  // Cleared before removal because the record indices are about to change.
  list_->clearSelection();
  // Country choices are rebuilt only when remove returns true. The view is always rebuilt, keeping
  // its scroll position.
  if (database_.remove(records, *progress_)) fillCountryChoices();
  rebuildView(true);
}

void TRepeatersForm::importFile() {
  const DatabaseServices* services = databaseServices();
  if (busy() || !services) return;
  // Read when Import is clicked, before the dialog opens, and passed on as the parse log switch.
  const bool debug = ctrlHeld_();
  const std::optional<std::string> chosen =
      services->fileDialog.openFile({"Import the repeater database",
                                     services->dataDirectory.string(),
                                     {},
                                     "Text files (*.txt);;CSV files (*.csv);;All files (*.*)",
                                     "csv"});
  if (!chosen) return;
  const std::string path = *chosen;
  // Messages from the import are collected during the work and shown after afterChange, on the
  // window's thread.
  auto notices = std::make_shared<DeferredNotices>();
  runInBackground(
      [path, debug, notices](RepeaterDatabase& database, DatabaseProgress& progress) {
        database.import(path, debug, progress, *notices);
      },
      [this, notices] {
        afterChange();
        notices->tell(*notices_);
      });
}

void TRepeatersForm::downloadList(bool https) {
  const DatabaseServices* services = databaseServices();
  if (busy() || !services) return;
  const DownloadSource source = repeaterListSource(services->servers, https);
  Downloader::Job job;
  // A non-zero return means no download started. Enabling is refreshed so the controls show why.
  if (downloader_.start(source.url, job) != 0) {
    refreshEnabling();
    return;
  }
  status_->setText(QString::fromStdString(downloader_.startText()));
  const Downloader::Target target{services->dataDirectory, source.fileName, {}};
  // The fetch result and the observer are shared between the work and its completion.
  auto result = std::make_shared<FetchResult>();
  auto observer = std::make_shared<QueuedFetchObserver>(job_, status_, downloader_);
  job_.run(
      [this, services, job, result, observer] {
        *result = fetchUrl(services->http, services->clock, job.request, job.url, *observer,
                           job_.cancelRequested());
      },
      [this, result, target] {
        // finish saves the body to the data folder under the source's file name, reporting through
        // notices_. A non-zero code stops before parsing.
        const int code = downloader_.finish(*result, target, *notices_);
        status_->clear();
        progressBar_->hide();
        if (code != 0) {
          refreshEnabling();
          return;
        }
        // Ctrl held as the download has been saved turns the parse log on.
        const bool debug = ctrlHeld_();
        // The body is moved into its own shared buffer, which the parse job keeps alive.
        auto body = std::make_shared<std::vector<uint8_t>>(std::move(result->body));
        runInBackground([body, debug](RepeaterDatabase& database,
                                      DatabaseProgress& progress) { database.parse(*body, debug, progress); },
                        [this] { afterChange(); });
      });
  // Refreshed after the job starts, so the controls grey out during the download.
  refreshEnabling();
}

void TRepeatersForm::waitForJob() {
  // Loops because a finished job can start another one, as a download starts its parse.
  // sendPostedEvents delivers this window's queued completions so busy() can become false.
  while (busy()) {
    job_.wait();
    QCoreApplication::sendPostedEvents(this);
  }
}

}  // namespace tamberlin
