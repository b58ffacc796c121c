/*
 * Builds the panel's widgets and connects them to its actions, then keeps the shown view, the
 * title and the enabling of the controls in step with the database folder. Data goes from the
 * folder's database or last-heard records through buildDatabaseView into view_, and the table
 * model reads its cells from view_ on demand. Reading the files, downloading and parsing all go
 * through the one job_: the work runs on the worker, and its completion runs on the window's
 * thread, where the folder takes the new lists and the view is rebuilt. Most actions return at
 * once while busy(), and refreshEnabling runs after each job starts so the controls follow the
 * job. A one-second timer drives the delayed search and the download buttons' countdown.
 */
#include "editors/contacts/database_panel.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "codeplug/c_codeplug.h"
#include "databases/country_list.h"
#include "databases/database_csv.h"
#include "databases/database_parse.h"
#include "databases/fetch.h"
#include "editors/contacts/add_to_contacts.h"
#include "editors/contacts/database_panel_model.h"
#include "session/ccommon.h"
#include "support/file_dialog.h"
#include "ui/disabled_reason.h"
#include "ui/list_table_model.h"
#include "ui/list_view.h"
#include "ui/progress_display.h"
#include "ui/qt_text.h"
#include "ui/search_box.h"
#include "ui/wide_combo_box.h"

namespace tamberlin {

namespace {
// Counted in ticks of the one-second timer. Each edit sets the count to 2 again, so the search
// runs on the second tick after the last edit, one to two seconds later.
constexpr int kSearchWaitTicks = 2;
}  // namespace

// Lays out, from top to bottom, the title, the source buttons with the country filter, the search
// row, the list, the status line and the button grid. It then connects the signals, starts the
// timer and posts loadFiles.
DatabasePanel::DatabasePanel(CCommon& common, Prompt& prompt, const DatabaseServices& services,
                             ContactList contacts, QWidget* parent)
    : QWidget(parent),
      prompt_(prompt),
      services_(services),
      contacts_(std::move(contacts)),
      folder_(common, services.dataDirectory),
      job_(this) {
  setObjectName("DatabasePanel");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(this);
  title_->setObjectName("DatabaseTitleLabel");
  layout->addWidget(title_);

  auto* sourceRow = new QHBoxLayout;
  databaseButton_ = new QToolButton(this);
  databaseButton_->setObjectName("DatabaseSpeedButton");
  databaseButton_->setText("Database");
  lastHeardButton_ = new QToolButton(this);
  lastHeardButton_->setObjectName("LastHeardSpeedButton");
  lastHeardButton_->setText("Last Heard");
  auto* sources = new QButtonGroup(this);
  // Both buttons join one exclusive group, so checking one unchecks the other. setSource also sets
  // both of them for changes that do not come from a click.
  for (QToolButton* button : {databaseButton_, lastHeardButton_}) {
    button->setCheckable(true);
    sources->addButton(button);
    sourceRow->addWidget(button);
  }
  sources->setExclusive(true);
  databaseButton_->setChecked(true);
  auto* countryLabel = new QLabel("Country", this);
  country_ = new WideComboBox(this);
  country_->setObjectName("CountryFilterComboBox");
  country_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  country_->setMinimumContentsLength(16);
  // This is the only choice until fillCountryChoices replaces the whole list after the files are
  // read.
  country_->addItem("All ");
  countryLabel->setBuddy(country_);
  sourceRow->addSpacing(12);
  sourceRow->addWidget(countryLabel);
  sourceRow->addWidget(country_, 1);
  layout->addLayout(sourceRow);

  auto* searchRow = new QHBoxLayout;
  search_ = new SearchBox(this);
  search_->setObjectName("SearchBox2");
  search_->setPlaceholderText("Search ID, call sign, name or country");
  search_->setClearButtonEnabled(true);
  searchButton_ = new QPushButton("Search", this);
  searchButton_->setObjectName("SearchButton2");
  searchRow->addWidget(search_, 1);
  searchRow->addWidget(searchButton_);
  layout->addLayout(searchRow);

  list_ = new ListView(this);
  list_->setObjectName("DatabaseListView");
  QStringList headers;
  for (const char* title : kDatabaseColumnTitles) headers << title;
  // The model keeps no rows of its own. The row count and each cell's text are read from view_
  // when asked for, so model_->refresh() must follow every change to view_. A row outside the view
  // gives an empty cell.
  model_ = new ListTableModel(
      headers, [this] { return static_cast<int>(view_.size()); },
      [this](int row, int column) -> QString {
        // Guards against a request for a row of an older, longer view.
        if (row < 0 || static_cast<size_t>(row) >= view_.size()) return {};
        return fromRecordText(
            databaseCellText(view_.row(static_cast<size_t>(row)), static_cast<DatabaseColumn>(column)));
      },
      this);
  list_->setModel(model_);
  QHeaderView* header = list_->horizontalHeader();
  const QFontMetrics metrics = fontMetrics();
  // Column widths come from sample texts measured in the panel's font plus padding, so they follow
  // the font size.
  header->resizeSection(static_cast<int>(DatabaseColumn::DmrId), metrics.horizontalAdvance("00000000") + 16);
  header->resizeSection(static_cast<int>(DatabaseColumn::Callsign), metrics.horizontalAdvance("WW0WWW") + 16);
  header->resizeSection(static_cast<int>(DatabaseColumn::Name),
                        metrics.horizontalAdvance("Wilhelmina Sm") + 16);
  header->resizeSection(static_cast<int>(DatabaseColumn::City),
                        metrics.horizontalAdvance("Southampton") + 12);
  header->resizeSection(static_cast<int>(DatabaseColumn::State), metrics.horizontalAdvance("Bavaria") + 12);
  layout->addWidget(list_, 1);

  auto* statusRow = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setObjectName("StatusLabel");
  // A minimum width of 1 lets a long status text be cut short instead of setting the row's width.
  status_->setMinimumWidth(1);
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName("ProgressBar");
  progressBar_->setMaximumWidth(160);
  progressBar_->setTextVisible(false);
  // Hidden until progress is shown. The failure handler and the end of a download hide it again.
  progressBar_->hide();
  statusRow->addWidget(status_, 1);
  statusRow->addWidget(progressBar_);
  layout->addLayout(statusRow);

  auto* buttons = new QGridLayout;
  // A null hint leaves the button without a tooltip.
  const auto button = [this](const char* name, const char* text, const char* hint) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    if (hint) b->setToolTip(hint);
    return b;
  };
  addToContacts_ =
      button("AddToContactsBitBtn", "<< Add to contacts", "Add the selected entries to the contacts ");
  delete_ = button("Delete2BitBtn", "Delete", "Delete the selected entries from the database ");
  import_ = button("ImportDatabaseButton", "Import", "Import a database from a .csv file ");
  downloadHttps_ =
      button("DownloadDatabaseBitBtn1", "Download (HTTPS)", "Download DMR ID database (using HTTPS) ");
  downloadHttp_ =
      button("DownloadDatabaseBitBtn2", "Download (HTTP)", "Download DMR ID database (using HTTP) ");
  downloadLastHeard_ = button("DownloadLastHeardDatabaseBitBtn", "Download Last Heard",
                              "Downloads a DMR radio ham last heard list ");
  buttons->addWidget(addToContacts_, 0, 0);
  buttons->addWidget(delete_, 0, 1);
  buttons->addWidget(import_, 0, 2);
  buttons->addWidget(downloadHttps_, 1, 0);
  buttons->addWidget(downloadHttp_, 1, 1);
  buttons->addWidget(downloadLastHeard_, 1, 2);
  layout->addLayout(buttons);

  menu_ = new QMenu(this);
  deleteItem_ = menu_->addAction("Delete");
  unselectAllItem_ = menu_->addAction("Unselect All");
  selectAllItem_ = menu_->addAction("Select All");
  menu_->addSeparator();
  clearItem_ = menu_->addAction("Clear");
  connect(deleteItem_, &QAction::triggered, this, &DatabasePanel::deleteSelected);
  connect(unselectAllItem_, &QAction::triggered, list_, &QAbstractItemView::clearSelection);
  connect(clearItem_, &QAction::triggered, this, &DatabasePanel::clearShown);
  // The items are enabled just before the menu opens, from the state at that moment.
  connect(menu_, &QMenu::aboutToShow, this, &DatabasePanel::updateMenu);

  // This one progress object serves rebuilds, deletes and clears directly. Worker jobs reach it
  // through a QueuedProgress.
  progress_ = std::make_unique<LabelProgress>(status_, progressBar_);

  connect(databaseButton_, &QToolButton::clicked, this, [this] { setSource(DatabaseSource::Database); });
  connect(lastHeardButton_, &QToolButton::clicked, this, [this] { setSource(DatabaseSource::LastHeard); });
  // A country chosen by the user rebuilds the view at once and scrolls to the top.
  connect(country_, &QComboBox::activated, this, [this] { rebuildView(false); });
  // Typing only starts the delay; Return and the Search button search at once.
  connect(search_, &QLineEdit::textEdited, this, [this] { searchWait_ = kSearchWaitTicks; });
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    search();
    list_->setFocus();
  });
  connect(searchButton_, &QPushButton::clicked, this, &DatabasePanel::search);
  // A selection change alters only the count in the title and which controls are enabled, not the
  // view.
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    updateTitle();
    refreshEnabling();
  });
  connect(list_, &ListView::deleteRequested, this, &DatabasePanel::deleteSelected);
  connect(list_, &ListView::menuRequested, this, [this](const QPoint& at) { menu_->popup(at); });
  connect(list_, &QAbstractItemView::doubleClicked, this, &DatabasePanel::addSelectedToContacts);
  connect(addToContacts_, &QPushButton::clicked, this, &DatabasePanel::addSelectedToContacts);
  connect(delete_, &QPushButton::clicked, this, &DatabasePanel::deleteSelected);
  connect(import_, &QPushButton::clicked, this, &DatabasePanel::importFile);
  connect(downloadHttps_, &QPushButton::clicked, this, [this] { downloadUserDatabase(true); });
  connect(downloadHttp_, &QPushButton::clicked, this, [this] { downloadUserDatabase(false); });
  connect(downloadLastHeard_, &QPushButton::clicked, this, &DatabasePanel::downloadLastHeard);

  // Work that failed on the worker leaves the lists as they were and says why.
  job_.setFailureHandler([this](const std::string& reason) {
    progressBar_->hide();
    status_->setText(tr("Error: %1 ").arg(QString::fromStdString(reason)));
    refreshEnabling();
  });

  // searchWait_ and the downloader's countdown both count in these one-second ticks.
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &DatabasePanel::tick);
  timer_.start();
  updateTitle();
  refreshEnabling();
  // The files are read once the window stands, so start-up is not held up.
  QMetaObject::invokeMethod(this, &DatabasePanel::loadFiles, Qt::QueuedConnection);
}

DatabasePanel::~DatabasePanel() = default;

// A choice still waiting for the country list counts as the choice.
QString DatabasePanel::countryFilter() const { return wantedCountry_.value_or(country_->currentText()); }

// Index 0 is never selected here, and an index equal to the current one does nothing. While a job
// runs the view is not rebuilt, but wantedCountry_ stays set until fillCountryChoices takes it.
void DatabasePanel::setCountryFilter(const QString& country) {
  // Remembered for when the country list is built; selected now if it is there.
  wantedCountry_ = country;
  std::vector<std::string> choices;
  for (int i = 0; i < country_->count(); ++i) choices.push_back(country_->itemText(i).toStdString());
  // Say "Germany " is asked for before the files are read. Only "All " is there, so index 0 comes
  // back, nothing changes yet, and the name waits in wantedCountry_.
  const int index = static_cast<int>(countryFilterSelection(choices, country.toStdString()));
  if (index > 0 && index != country_->currentIndex()) {
    country_->setCurrentIndex(index);
    if (!busy()) rebuildView(false);
  }
}

void DatabasePanel::loadFiles() {
  // A second call while the files are being read, or during any other job, is ignored.
  if (busy()) return;
  // Read on the worker, so the window paints and answers while a large
  // database decompresses; the lists change only when it is all there.
  auto files = std::make_shared<DatabaseFolder::Files>();
  // The shared pointers keep the result and the progress adapter alive for both lambdas, which run
  // after this call has returned.
  auto queued = std::make_shared<QueuedProgress>(job_, *progress_);
  job_.run([this, files, queued] { *files = folder_.read(*queued); },
           [this, files] {
             // Runs on the window's thread. The country choices are filled before rebuildView,
             // which filters by the combo box's current text.
             folder_.adopt(std::move(*files));
             fillCountryChoices();
             rebuildView(false);
             refreshEnabling();
           });
  // Called right after job_.run so that the controls already show the busy state.
  refreshEnabling();
}

void DatabasePanel::fillCountryChoices() {
  // This reads a pending wanted country, or else the current choice. It is reset so that later
  // calls go by the combo box alone.
  const QString remembered = countryFilter();
  wantedCountry_.reset();
  const std::vector<std::string> choices = countryFilterChoices(folder_.database().countries());
  QStringList items;
  items.reserve(static_cast<qsizetype>(choices.size()));
  for (const std::string& choice : choices) items << fromRecordText(choice);
  // Blocks the combo box's signals while its items are replaced and the remembered choice is
  // selected again.
  const QSignalBlocker quiet(country_);
  country_->clear();
  country_->addItems(items);
  country_->setCurrentIndex(static_cast<int>(countryFilterSelection(choices, remembered.toStdString())));
}

void DatabasePanel::setSource(DatabaseSource source) {
  source_ = source;
  databaseButton_->setChecked(source == DatabaseSource::Database);
  lastHeardButton_->setChecked(source == DatabaseSource::LastHeard);
  rebuildView(false);
}

void DatabasePanel::rebuildView(bool keepTop) {
  // The top row is read before the model refresh moves it.
  const int top = list_->topRow();
  const SharedRecords records =
      source_ == DatabaseSource::Database ? folder_.database().records() : folder_.lastHeard().records();
  // The rows are filtered by the source, the country text and the search text as they stand now.
  view_ = buildDatabaseView(source_, records, country_->currentText().toStdString(),
                            search_->text().toStdString(), *progress_);
  progress_->hide();
  // Selected row numbers would point into the old view, so the selection is cleared.
  list_->clearSelection();
  model_->refresh();
  if (keepTop) {
    // The old top row is clamped to the new length. A top row of 120 with 100 rows left scrolls so
    // that row 99 is at the top.
    list_->scrollToTop(std::min(top, model_->rowCount() - 1));
  } else {
    list_->scrollToTop(0);
  }
  updateTitle();
  refreshEnabling();
}

void DatabasePanel::updateTitle() {
  title_->setText(QString::fromStdString(databaseViewTitle(source_, view_.size(), selectedCount())));
}

size_t DatabasePanel::selectedCount() const {
  // With no selection model the count is 0.
  return list_->selectionModel() ? static_cast<size_t>(list_->selectionModel()->selectedRows().size()) : 0;
}

std::vector<size_t> DatabasePanel::selectedRows() const {
  std::vector<size_t> rows;
  for (const int row : list_->selectedRows()) rows.push_back(static_cast<size_t>(row));
  return rows;
}

DatabasePanelState DatabasePanel::currentState() const {
  c_codeplug* slot = contacts_.slot();
  DatabasePanelInput input;
  input.hasCodeplug = slot != nullptr;
  input.freeContacts = slot ? freeContactRecords(*slot) : 0;
  input.selectedRows = selectedCount();
  input.source = source_;
  // This is the size of the records list the view was built from. It can be larger than the
  // filtered row count, view_.size().
  input.shownListSize = view_.records->size();
  input.busy = busy();
  return databasePanelState(input);
}

void DatabasePanel::refreshEnabling() {
  const DatabasePanelState state = currentState();
  // A focused widget that is disabled hands the focus to the next one in the
  // tab order, which may be Delete: one Space would then delete the
  // selection. The list takes the focus instead.
  const auto enable = [this](QWidget* widget, bool enabled, const QString& whyNot) {
    // Moves the focus away only when this widget holds it and is about to be disabled.
    if (!enabled && widget->window()->focusWidget() == widget) list_->setFocus(Qt::OtherFocusReason);
    setEnabledSaying(widget, enabled, whyNot);
  };
  const QString waiting = tr("Wait until the lists have been read.");
  const c_codeplug* slot = contacts_.slot();
  const QString noSelection = tr("Select entries in the list first.");
  // The first reason that holds is shown. With a codeplug that has no free contact records and no
  // selection, the reason is "The contact list is full."
  enable(addToContacts_, state.addToContacts,
         busy()                          ? waiting
         : slot == nullptr               ? tr("No codeplug in this slot.")
         : freeContactRecords(*slot) < 1 ? tr("The contact list is full.")
                                         : noSelection);
  enable(delete_, state.deleteButton,
         busy() ? waiting
         : source_ != DatabaseSource::Database
             ? tr("Entries of the last heard list are deleted from its menu.")
             : noSelection);
  enable(import_, state.import, waiting);
  for (QWidget* browsing :
       std::initializer_list<QWidget*>{databaseButton_, lastHeardButton_, country_, search_, searchButton_}) {
    enable(browsing, state.browse, waiting);
  }
  // Download buttons need the countdown to allow them and no job running.
  const bool downloads = downloader_.countdown().buttonsEnabled() && !busy();
  for (QPushButton* download : {downloadHttps_, downloadHttp_, downloadLastHeard_})
    enable(download, downloads, busy() ? waiting : tr("A download can start again in a few seconds."));
}

void DatabasePanel::updateMenu() {
  const DatabasePanelState state = currentState();
  deleteItem_->setEnabled(state.deleteItem);
  unselectAllItem_->setEnabled(state.unselectAllItem);
  selectAllItem_->setEnabled(state.selectAllItem);
  clearItem_->setEnabled(state.clearItem);
}

void DatabasePanel::tick() {
  // The count goes down only while it is above 0, so the search runs once when it reaches 0. It
  // does not run again until the next edit.
  if (searchWait_ > 0 && --searchWait_ == 0) search();
  // The controls are refreshed only on a tick where the countdown reports a change.
  if (downloader_.countdown().tick()) refreshEnabling();
}

void DatabasePanel::search() {
  // Clears a pending delayed search so it does not run a second time. While busy the search is
  // skipped, and the text applies at the next rebuild.
  searchWait_ = 0;
  if (!busy()) rebuildView(false);
}

void DatabasePanel::deleteSelected() {
  const std::vector<size_t> rows = selectedRows();
  if (busy() || rows.empty()) return;
  // Without a question the rows are deleted without asking. With one, anything but Yes, including
  // the default No, keeps them.
  if (const auto question = deleteRowsQuestion(source_, rows.size())) {
    if (prompt_.showTitled(question->title, PromptIcon::Question, question->text, PromptButtons::YesNo,
                           PromptAnswer::No) != PromptAnswer::Yes) {
      return;
    }
  }
  if (source_ == DatabaseSource::Database) {
    // The country choices are refilled only when the delete reports true.
    if (folder_.database().deleteSelected(view_, rows, *progress_)) fillCountryChoices();
  } else if (folder_.lastHeard().deleteSelected(view_, rows, *progress_)) {
    // The combo box's countries come from the database list, so a change to the last-heard list
    // rebuilds that list first.
    folder_.database().rebuildCountryList(*progress_);
    fillCountryChoices();
  }
  // The top row is kept so the list stays near the deleted rows.
  rebuildView(true);
}

void DatabasePanel::clearShown() {
  if (busy()) return;
  if (source_ == DatabaseSource::Database) {
    folder_.database().clear();
  } else {
    folder_.lastHeard().clear(*progress_);
    // Empties the status line the clear may have written.
    progress_->status("");
  }
  rebuildView(false);
}

void DatabasePanel::addSelectedToContacts() {
  c_codeplug* slot = contacts_.slot();
  const std::vector<size_t> rows = selectedRows();
  if (busy() || !slot || rows.empty()) return;
  std::vector<DatabaseEntryView> entries;
  entries.reserve(rows.size());
  // The rows are turned into entries of the current view before any contacts are written.
  for (const size_t row : rows) entries.push_back(view_.row(row));
  addToContacts(*slot, entries, *progress_);
  // The contact list is reloaded with its top row kept. The enabling is refreshed because the
  // number of free contact records has changed.
  contacts_.reloadKeepingTop();
  refreshEnabling();
}

void DatabasePanel::downloadUserDatabase(bool https) {
  startDownload(userDatabaseSource(services_.servers, https), kUserDatabaseKind);
}

void DatabasePanel::downloadLastHeard() {
  startDownload(lastHeardSource(services_.servers, 0), kLastHeardKind);
}

void DatabasePanel::startDownload(const DownloadSource& source, int kind) {
  if (busy()) return;
  Downloader::Job job;
  // Any result other than 0 starts no job; only the controls are refreshed.
  if (downloader_.start(source.url, job) != 0) {
    refreshEnabling();
    return;
  }
  status_->setText(QString::fromStdString(downloader_.startText()));
  const Downloader::Target target{services_.dataDirectory, source.fileName, {}};
  // The kind decides which list is shown once the download is parsed.
  const DatabaseSource showAfter =
      kind == kLastHeardKind ? DatabaseSource::LastHeard : DatabaseSource::Database;
  auto result = std::make_shared<FetchResult>();
  auto observer = std::make_shared<QueuedFetchObserver>(job_, status_, downloader_);
  job_.run(
      [this, job, result, observer] {
        *result = fetchUrl(services_.http, services_.clock, job.request, job.url, *observer,
                           job_.cancelRequested());
      },
      [this, result, target, kind, showAfter] {
        // Only a result of 0 leads to a parse. The body is moved into a shared buffer that the
        // parse lambda owns on the worker.
        const int code = downloader_.finish(*result, target, prompt_);
        status_->clear();
        progressBar_->hide();
        if (code == 0) {
          auto body = std::make_shared<std::vector<uint8_t>>(std::move(result->body));
          // Starts a second job from the first one's completion, so the panel stays busy from the
          // download through the parse.
          parseInBackground(
              [kind, body](DatabaseLists lists, DatabaseProgress& progress) {
                return static_cast<int>(parseDatabase(kind, *body, lists, progress));
              },
              [this, showAfter](int parsed) { afterParse(parsed, showAfter); });
        } else {
          refreshEnabling();
        }
      });
  refreshEnabling();
}

void DatabasePanel::parseInBackground(std::function<int(DatabaseLists, DatabaseProgress&)> parse,
                                      std::function<void(int)> done) {
  // The shared int carries the worker's result to the completion on the window's thread.
  auto outcome = std::make_shared<int>(0);
  auto queued = std::make_shared<QueuedProgress>(job_, *progress_);
  // The parse writes into the folder's lists on the worker; the view changes only in the
  // completion.
  job_.run([this, parse = std::move(parse), outcome, queued] { *outcome = parse(folder_.lists(), *queued); },
           [outcome, done = std::move(done)] { done(*outcome); });
  refreshEnabling();
}

void DatabasePanel::afterParse(int result, std::optional<DatabaseSource> showAfter) {
  // Runs first for every result, including the early return below.
  fillCountryChoices();
  // A last-heard list that could not be saved leaves the view as it was.
  if (result == -6) {
    refreshEnabling();
    return;
  }
  // Only a result of 0 with a given source switches the source. An import passes none, so its view
  // is rebuilt in place and scrolled to the top.
  if (result == 0 && showAfter) {
    setSource(*showAfter);
  } else {
    rebuildView(false);
  }
}

void DatabasePanel::importFile() {
  if (busy()) return;
  // Downloads are CSV files, so that filter comes first.
  const QString folder = importFolder_.isEmpty() ? QDir::homePath() : importFolder_;
  const std::optional<std::string> chosen =
      services_.fileDialog.openFile({"Import a database",
                                     folder.toStdString(),
                                     {},
                                     "CSV files (*.csv);;Text files (*.txt);;All files (*.*)",
                                     {}});
  if (!chosen) return;
  const std::string path = *chosen;
  // The folder is remembered even if the import then fails.
  importFolder_ = QFileInfo(QString::fromStdString(path)).absolutePath();
  auto result = std::make_shared<DatabaseImportResult>();
  parseInBackground(
      [path, result](DatabaseLists lists, DatabaseProgress& progress) {
        *result = importDatabase(path, lists, progress);
        // This code is the value that afterParse receives.
        return result->code();
      },
      [this, path, result](int parsed) {
        afterParse(parsed, std::nullopt);
        contacts_.reloadKeepingTop();
        // Rebuilding the view redraws the status line; a file that gave
        // nothing says why once that is done. An unknown CSV layout keeps the
        // line the parse left, which already says so.
        const std::string problem = databaseImportProblem(*result, path);
        if (!problem.empty() && result->parse != DatabaseParseResult::NotADatabase) {
          status_->setText(QString::fromStdString(problem));
        }
      });
}

// A download's completion starts a parse, so the loop goes on until no job remains.
// sendPostedEvents delivers the events posted to the panel, so each finished job's completion can
// run.
void DatabasePanel::waitForJob() {
  while (busy()) {
    job_.wait();
    QCoreApplication::sendPostedEvents(this);
  }
}

}  // namespace tamberlin
