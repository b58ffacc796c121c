/*
 * Builds the digital contacts tab. The left panel holds a title, a search row, a contact table,
 * list buttons and Import/Export. When the program supplies database services, a DatabasePanel
 * sits on the right. Table cells are read live from the selected slot through contactCellText.
 * Renames, ID edits, inserts, deletes and moves go through a ListEditorController bound to
 * contactListSection. After each reload or selection change, applyState recomputes the title and
 * the enabling from contactsControlState. Two timers run for the form's lifetime: a 25 ms tick for
 * the list buttons, and a 1 s tick that runs a search once a short countdown after typing ends.
 */
#include "editors/contacts/contacts_form.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "codeplug/c_codeplug.h"
#include "editors/contacts/database_panel.h"
#include "exchange/contact_exchange.h"
#include "session/ccommon.h"
#include "ui/clipboard_mime.h"
#include "ui/database_services.h"
#include "ui/digits_delegate.h"
#include "ui/disabled_reason.h"
#include "ui/file_dialog.h"
#include "ui/list_buttons.h"
#include "ui/list_editor_controller.h"
#include "ui/list_popup_menu.h"
#include "ui/list_table_model.h"
#include "ui/list_view.h"
#include "ui/lock_window.h"
#include "ui/name_delegate.h"
#include "ui/qt_text.h"
#include "ui/search_box.h"

namespace tamberlin {

namespace {
constexpr int kNameColumn = static_cast<int>(ContactColumn::Name);
constexpr int kIdColumn = static_cast<int>(ContactColumn::DmrId);
constexpr int kTypeColumn = static_cast<int>(ContactColumn::Type);
constexpr int kRxToneColumn = static_cast<int>(ContactColumn::RxTone);
// With the 1000 ms search timer, typing arms two ticks, so a search runs between one and two
// seconds after the last edit.
constexpr int kSearchWaitTicks = 2;
constexpr int kIdDigits = 8;
// The title without a codeplug names the larger family's capacity.
constexpr int kLargestCapacity = 10000;
}  // namespace

TDigitalContactsForm::TDigitalContactsForm(EditorContext context, QWidget* parent)
    : EditorForm(context, parent) {
  setObjectName("TDigitalContactsForm");
  auto* layout = new QHBoxLayout(this);
  auto* listSide = listSide_ = new QWidget(this);
  listSide->setObjectName("ContactListPanel");
  auto* listLayout = new QVBoxLayout(listSide);
  listLayout->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(listSide);
  title_->setObjectName("TitleLabel");
  listLayout->addWidget(title_);
  auto* searchRow = new QHBoxLayout;
  search_ = new SearchBox(listSide);
  search_->setObjectName("SearchBox1");
  search_->setPlaceholderText("Search contacts");
  search_->setClearButtonEnabled(true);
  searchButton_ = new QPushButton("Search", listSide);
  searchButton_->setObjectName("SearchButton");
  searchRow->addWidget(search_, 1);
  searchRow->addWidget(searchButton_);
  listLayout->addLayout(searchRow);

  list_ = new ListView(listSide);
  list_->setObjectName("ListView");
  QStringList headers;
  for (std::string_view header : contactColumnHeaders()) {
    headers << QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
  }
  // The row count lambda returns 0 while controller_ is still null, because the model exists
  // before the controller is built below. Cells are empty without a codeplug.
  model_ = new ListTableModel(
      headers, [this] { return controller_ ? controller_->used() : 0; },
      [this](int row, int column) -> QString {
        c_codeplug* s = slot();
        return s ? toQString(contactCellText(*s, row, static_cast<ContactColumn>(column))) : QString();
      },
      this);
  list_->setModel(model_);
  // A name edit is accepted only when a codeplug and a list section exist. It goes through
  // ListEngine::rename rather than writing the field directly.
  model_->setEditable(kNameColumn, [this](int row, int, const QVariant& text) {
    const auto s = controller_->section();
    return s && ListEngine(*slot(), *s).rename(row, text.toString().toStdU16String());
  });
  // writeContactIdText rejects text that is not a whole number within the radio ID range, and the
  // cell then keeps its old value.
  model_->setEditable(kIdColumn, [this](int row, int, const QVariant& text) {
    c_codeplug* s = slot();
    return s && writeContactIdText(*s, row, text.toString().toStdU16String());
  });
  list_->setCellDelegate(kNameColumn, new NameDelegate(u"|\"", list_));
  list_->setCellDelegate(kIdColumn, new DigitsDelegate(kIdDigits, list_));
  QHeaderView* header = list_->horizontalHeader();
  // Widths follow the font from sample strings plus padding. The Type column is sized by
  // "Displatch call", the longest text callTypeText returns.
  header->resizeSection(0, fontMetrics().horizontalAdvance("00000") + 12);
  header->resizeSection(kNameColumn, fontMetrics().horizontalAdvance("WWWWWWWWWWWW") + 12);
  header->resizeSection(kIdColumn, fontMetrics().horizontalAdvance("00000000") + 16);
  header->resizeSection(kTypeColumn, fontMetrics().horizontalAdvance("Displatch call") + 16);
  listLayout->addWidget(list_, 1);

  // The slot is fetched through a lambda, so every controller action works on whichever slot is
  // selected at that moment.
  controller_ = new ListEditorController(
      list_, model_, prompt(), [this] { return slot(); },
      [](const c_codeplug& s) { return contactListSection(s); }, this);
  controller_->setStopDeleteOnDecline(true);
  controller_->setDropClipboardOnFailedPaste(true);
  // The button and menu insert adds a blank contact. addContact supplies a source record instead.
  controller_->setInserter([](c_codeplug& s, int position) { return insertContact(s, position); });

  buttons_ = new ListButtons(listSide, controller_);
  import_ = new QPushButton("Import", listSide);
  import_->setObjectName("ImportButton");
  export_ = new QPushButton("Export", listSide);
  export_->setObjectName("ExportButton");
  buttons_->addWidget(import_, 2, 0);
  buttons_->addWidget(export_, 2, 1);
  listLayout->addLayout(buttons_);

  layout->addWidget(listSide, 1);
  if (const DatabaseServices* services = databaseServices()) {
    database_ = new DatabasePanel(common(), prompt(), *services,
                                  {[this] { return slot(); }, [this] { reloadKeepingTop(); }}, this);
    layout->addWidget(database_, 1);
  } else {
    // Without database services a stretch takes the right half, so the list keeps the same share
    // of the width.
    layout->addStretch(1);
  }

  ListPopupMenu* menu = controller_->menu();
  menu->addItem->setText("&Add");
  menu->addSeparator();
  moveUpItem_ = menu->addAction("Move Selected Up");
  moveDownItem_ = menu->addAction("Move Selected Down");
  // The controller takes a positive distance for up and a negative one for down.
  connect(moveUpItem_, &QAction::triggered, this, [this] { controller_->move(1); });
  connect(moveDownItem_, &QAction::triggered, this, [this] { controller_->move(-1); });
  menu->addSeparator();
  const std::pair<const char*, int> callTypes[] = {
      {"Set Selected to Group Call", kGroupCall},
      {"Set Selected to Private Call", kPrivateCall},
      {"Set Selected to All Call", kAllCall},
  };
  for (const auto& [text, type] : callTypes) {
    QAction* item = menu->addAction(text);
    // The structured binding is copied through an init capture, since a lambda cannot capture a
    // structured binding directly in C++17.
    connect(item, &QAction::triggered, this, [this, type = type] {
      setSelected(
          [type](c_codeplug& s, const std::vector<int>& rows) { setContactsCallType(s, rows, type); });
    });
    setItems_.push_back(item);
  }
  menu->addSeparator();
  // Adds two items, "No Rx Tone" first and then "Rx Tone". Both go into setItems_, so updateMenu
  // enables them together.
  for (const bool on : {false, true}) {
    QAction* item = menu->addAction(on ? "Set Selected to Rx Tone" : "Set Selected to No Rx Tone");
    connect(item, &QAction::triggered, this, [this, on] {
      setSelected([on](c_codeplug& s, const std::vector<int>& rows) { setContactsRxTone(s, rows, on); });
    });
    setItems_.push_back(item);
  }
  // Menu enabling is recomputed only just before the menu opens, from the selection at that
  // moment.
  connect(menu, &QMenu::aboutToShow, this, &TDigitalContactsForm::updateMenu);

  connect(controller_, &ListEditorController::listChanged, this, &TDigitalContactsForm::reloaded);
  // Replacements made by the controller and selections made by the user both end in the same
  // refresh of title and buttons.
  connect(controller_, &ListEditorController::selectionReplaced, this,
          &TDigitalContactsForm::selectionChanged);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TDigitalContactsForm::selectionChanged);
  connect(list_, &QAbstractItemView::doubleClicked, this, &TDigitalContactsForm::cellDoubleClicked);
  // Typing only arms the countdown. Enter or the Search button search at once, and Enter also
  // moves focus to the list.
  connect(search_, &QLineEdit::textEdited, this, [this] { searchWait_ = kSearchWaitTicks; });
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    search();
    list_->setFocus();
  });
  connect(searchButton_, &QPushButton::clicked, this, &TDigitalContactsForm::search);
  connect(import_, &QPushButton::clicked, this, &TDigitalContactsForm::importContactFile);
  connect(export_, &QPushButton::clicked, this, &TDigitalContactsForm::exportContactFile);

  // Drives ListButtons::tick every 25 ms for as long as the form exists.
  moveTimer_.setInterval(25);
  connect(&moveTimer_, &QTimer::timeout, this, [this] { buttons_->tick(); });
  moveTimer_.start();
  searchTimer_.setInterval(1000);
  connect(&searchTimer_, &QTimer::timeout, this, &TDigitalContactsForm::searchTick);
  searchTimer_.start();
  // Runs last, after every widget and connection exists, so the first title and enabling match the
  // current slot.
  refreshAll();
}

// Copied contacts do not outlive the window they were copied from.
TDigitalContactsForm::~TDigitalContactsForm() { removeClipboardBlock(kContactClipboardFormat); }

c_codeplug* TDigitalContactsForm::slot() const {
  // Returns a slot only when it actually holds a codeplug. Every action checks for nullptr, and
  // without a codeplug the contact list side is disabled.
  c_codeplug* s = common().selected();
  return s && s->holdsCodeplug() ? s : nullptr;
}

void TDigitalContactsForm::refreshAll() {
  const LockWindow lock(this);
  list_->clearSelection();
  // The selection is cleared before the model refresh, so no stale row stays selected past the new
  // row count.
  model_->refresh();
  // The database side works without a codeplug.
  listSide_->setEnabled(slot() != nullptr);
  applyState(ContactsRefresh::Reload);
}

// Even a refresh of what is shown rebuilds everything, including the cleared selection.
void TDigitalContactsForm::refreshShown() { refreshAll(); }

// Without the database side the remembered choice is only kept.
QString TDigitalContactsForm::countryFilter() const {
  return database_ ? database_->countryFilter() : keptCountry_;
}

QString TDigitalContactsForm::importFolder() const {
  // Without the database panel there is no import folder; setImportFolder then does nothing.
  return database_ ? database_->importFolder() : QString();
}

void TDigitalContactsForm::setImportFolder(const QString& folder) {
  if (database_) database_->setImportFolder(folder);
}

void TDigitalContactsForm::setCountryFilter(const QString& country) {
  // The country is always kept, so countryFilter can answer when there is no panel to hold it.
  keptCountry_ = country;
  if (database_) database_->setCountryFilter(country);
}

void TDigitalContactsForm::reloadKeepingTop() {
  // The top row is remembered before the reload, so the view stays at the same place instead of
  // jumping to the start.
  const int top = list_->topRow();
  list_->clearSelection();
  controller_->refreshKeeping(top);
  reloaded();
}

int TDigitalContactsForm::addContact(int position, std::span<const uint8_t> source, bool refreshAndSelect) {
  // position is 0-based, or -1 to append. source is copied into the new record by insertContact.
  const auto inserter = [source](c_codeplug& s, int p) { return insertContact(s, p, source); };
  // With refreshAndSelect the controller inserts, reloads and selects the new row.
  if (refreshAndSelect) return controller_->addWith(position, inserter);
  c_codeplug* s = slot();
  // Without refresh only the record is written and the caller must reload. A full list still
  // updates the title and buttons here. Example: a full list returns kInsertListFull, with no
  // reload of the rows.
  const int index = s ? inserter(*s, position) : kInsertNoList;
  if (index == kInsertListFull) applyState(ContactsRefresh::Reload);
  return index;
}

// After a reload the selection is empty; whatever is selected by then was
// chosen afterwards and shows as a change of selection.
void TDigitalContactsForm::reloaded() {
  applyState(ContactsRefresh::Reload);
  if (!list_->selectedRows().empty()) applyState(ContactsRefresh::Selection);
}

void TDigitalContactsForm::selectionChanged() { applyState(ContactsRefresh::Selection); }

void TDigitalContactsForm::applyState(ContactsRefresh when) {
  const c_codeplug* s = slot();
  const std::vector<int> rows = list_->selectedRows();
  const int used = controller_->used();
  // Without a codeplug the title shows the largest capacity. contactsControlState then leaves
  // every control off.
  const int capacity = s ? controller_->capacity() : kLargestCapacity;
  title_->setText(QString::fromStdString(
      contactsTitle(when, s != nullptr, used, capacity, static_cast<int>(rows.size()))));
  const ContactsControlState state = contactsControlState(when, s != nullptr, used, capacity, rows);
  // Remove needs any selected row. Add and moves come from the state, and the buttons show only
  // when a codeplug with a contact list is present.
  buttons_->showState(s != nullptr && controller_->hasList(), state.add, !rows.empty(), state.moveUp,
                      state.moveDown);
  const QString noCodeplug = tr("No codeplug in this slot.");
  // A disabled Import or Export carries a reason: no codeplug, no selected row, or no contacts.
  // Example: after a selection change that leaves nothing selected, Import is off and gives the
  // nothing-selected reason.
  setEnabledSaying(import_, state.importList, s ? nothingSelectedReason() : noCodeplug);
  setEnabledSaying(export_, state.exportList, s ? tr("There are no contacts to export.") : noCodeplug);
  // Adding to contacts needs a codeplug with a free contact record.
  if (database_) database_->refreshEnabling();
}

void TDigitalContactsForm::updateMenu() {
  const c_codeplug* s = slot();
  // The menu always uses the Selection rules, so move and set items need at least one selected
  // row.
  const ContactsControlState state =
      contactsControlState(ContactsRefresh::Selection, s != nullptr, controller_->used(),
                           controller_->capacity(), list_->selectedRows());
  moveUpItem_->setEnabled(state.moveItems);
  moveDownItem_->setEnabled(state.moveItems);
  for (QAction* item : setItems_) item->setEnabled(state.setItems);
}

void TDigitalContactsForm::setSelected(
    const std::function<void(c_codeplug&, const std::vector<int>&)>& write) {
  c_codeplug* s = slot();
  const std::vector<int> rows = list_->selectedRows();
  // Does nothing without a codeplug or a selection. After writing, rowsChanged makes the view read
  // the cells again.
  if (!s || rows.empty()) return;
  write(*s, rows);
  model_->rowsChanged();
}

void TDigitalContactsForm::cellDoubleClicked(const QModelIndex& index) {
  c_codeplug* s = slot();
  if (!s || !index.isValid()) return;
  // A double-click on Type cycles Group → Private → All → Group. On Rx Tone it toggles the tone.
  // Other columns are left to the editors and cause no repaint.
  if (index.column() == kTypeColumn) {
    cycleContactCallType(*s, index.row());
  } else if (index.column() == kRxToneColumn) {
    toggleContactRxTone(*s, index.row());
  } else {
    return;
  }
  // The whole row is reported changed, so every cell of the edited contact is read again.
  emit model_->dataChanged(model_->index(index.row(), 0),
                           model_->index(index.row(), kContactColumnCount - 1));
}

FileDialog* TDigitalContactsForm::fileDialog() const {
  const DatabaseServices* services = databaseServices();
  // The file dialog belongs to the database services, so without them Import and Export do
  // nothing.
  return services ? &services->fileDialog : nullptr;
}

FileDialogRequest TDigitalContactsForm::contactFileRequest(const char* title) const {
  // The filter's second choice, ".csv", is the one a name without extension gets.
  return {title,
          QCoreApplication::applicationDirPath().toStdString(),
          {},
          "Text files (*.txt);;CSV files (*.csv);;All files (*.*)",
          "csv"};
}

void TDigitalContactsForm::importContactFile() {
  c_codeplug* s = slot();
  FileDialog* dialog = fileDialog();
  if (!s || !dialog) return;
  const std::optional<std::string> chosen = dialog->openFile(contactFileRequest("Import contacts"));
  if (!chosen) return;
  const std::string path = *chosen;
  // importContacts gets the codeplug pointer, the chosen path and the form's prompt.
  const ContactImportOutcome outcome = importContacts(s, path, prompt());
  // Contacts stored before a bad line stay, so the list is read again either way.
  reloadKeepingTop();
  // A code below 1 shows as an error. Any other code shows as information, along with the report
  // text for the file.
  prompt().show(outcome.code() < 1 ? PromptIcon::Error : PromptIcon::Information,
                contactImportReport(outcome, path));
}

void TDigitalContactsForm::exportContactFile() {
  c_codeplug* s = slot();
  FileDialog* dialog = fileDialog();
  if (!s || !dialog) return;
  const std::optional<std::string> chosen = dialog->saveFile(contactFileRequest("Export contacts"));
  if (!chosen) return;
  const std::string path = *chosen;
  const ContactExportOutcome outcome = exportContacts(s, path, prompt());
  prompt().show(outcome.code() < 1 ? PromptIcon::Error : PromptIcon::Information,
                contactExportReport(outcome, path));
}

void TDigitalContactsForm::searchTick() {
  // A count of 0 means no search is pending. Each tick counts down, and the search runs on the
  // tick that reaches 0.
  if (searchWait_ > 0 && --searchWait_ == 0) search();
}

void TDigitalContactsForm::search() {
  // Clearing the countdown stops a pending timed search from repeating one just made with Enter or
  // the button.
  searchWait_ = 0;
  c_codeplug* s = slot();
  const std::vector<int> rows =
      s ? contactSearchMatches(*s, search_->text().toStdU16String()) : std::vector<int>{};
  list_->selectRows(rows);
  if (rows.empty()) {
    list_->clearSelection();
    return;
  }
  // The first match is shown three rows below the top where possible. Example: a match at row 10
  // puts row 7 at the top, and a match at row 1 puts row 0 there.
  list_->scrollToTop(contactSearchTopRow(rows.front()));
}

}  // namespace tamberlin
