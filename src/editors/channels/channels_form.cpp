/*
 * Builds the Channels tab: a list side with a counter title, a search box, the channel table, the
 * list buttons and Import/Export, with a scrollable ChannelFieldsPanel beside it in a splitter.
 * The table's row count and counter come from a ListEditorController over channelListSection, and
 * every selection or list change reloads the panel, which fetches the selected rows through its
 * record source. A 25 ms timer drives the list buttons' tick and the search delay, and panel
 * writes refresh the table rows.
 */
#include "editors/channels/channels_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include "codeplug/c_codeplug.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_fields_panel.h"
#include "editors/channels/channels_model.h"
#include "exchange/channel_csv.h"
#include "session/ccommon.h"
#include "support/prompt.h"
#include "support/unicode.h"
#include "ui/file_dialog.h"
#include "ui/list_buttons.h"
#include "ui/list_editor_controller.h"
#include "ui/list_table_model.h"
#include "ui/list_view.h"
#include "ui/lock_window.h"
#include "ui/name_delegate.h"
#include "ui/qt_text.h"

namespace tamberlin {

namespace {
constexpr int kNumberColumn = 1;
constexpr int kNameColumn = 2;
// At the 25 ms timer interval, 41 ticks put the search about 1.025 s after the last edit.
constexpr int kSearchWaitTicks = 41;

FileDialogRequest csvDialog(const char* title, const std::string& folder) {
  // Filter index 0 is the CSV filter, which exportToFile checks to add the extension.
  return {title, folder, {}, "*.csv (*.csv);;*.* (*)", {}};
}
}  // namespace

TChannelsForm::TChannelsForm(EditorContext context, QWidget* parent) : EditorForm(context, parent) {
  setObjectName("TChannelsForm");
  auto* layout = new QHBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  layout->addWidget(splitter);

  auto* listSide = new QWidget(splitter);
  auto* listLayout = new QVBoxLayout(listSide);
  listLayout->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(listSide);
  title_->setObjectName("TitleLabel");
  search_ = new QLineEdit(listSide);
  search_->setObjectName("SearchEdit");
  search_->setPlaceholderText("Filter channel list");
  search_->setToolTip("Filter channel list");
  search_->setClearButtonEnabled(true);
  listLayout->addWidget(title_);
  listLayout->addWidget(search_);

  list_ = new ListView(listSide);
  list_->setObjectName("ListView");
  // The row count is 0 while controller_ is still null, as it is until the controller is created
  // further down.
  model_ = new ListTableModel(
      {"", "Chan", "Name"}, [this] { return controller_ ? controller_->used() : 0; },
      [this](int row, int column) -> QString {
        const c_codeplug* s = slot();
        // Column 0 stays blank; the number cell gets a leading "*" when the name matches
        // searchKey_, so a matching row 4 shows "*    5".
        if (!s || column == 0) return {};
        const std::u16string name = channelName(*s, row);
        if (column == kNumberColumn)
          return QString::fromStdString(channelNumberCell(row + 1, name, searchKey_));
        return toQString(name);
      },
      this);
  list_->setModel(model_);
  model_->setEditable(kNameColumn, [this](int row, int, const QVariant& text) {
    const auto s = controller_->section();
    if (!s) return false;
    // A rename goes through ListEngine on the controller's current section and fails when there is
    // none.
    return ListEngine(*slot(), *s).rename(row, text.toString().toStdU16String());
  });
  list_->setCellDelegate(kNameColumn, new NameDelegate(u"\"|", list_));
  list_->horizontalHeader()->resizeSection(0, 8);
  // Wide enough for the match marker and five digits, plus a margin.
  list_->horizontalHeader()->resizeSection(kNumberColumn, fontMetrics().horizontalAdvance("*00000") + 16);
  listLayout->addWidget(list_, 1);

  controller_ = new ListEditorController(
      list_, model_, prompt(), [this] { return slot(); },
      [](const c_codeplug& s) { return channelListSection(s); }, this);
  controller_->setStopDeleteOnDecline(true);

  buttons_ = new ListButtons(listSide, controller_);
  import_ = new QPushButton("Import", listSide);
  import_->setObjectName("ImportBitBtn");
  export_ = new QPushButton("Export", listSide);
  export_->setObjectName("ExportBitBtn");
  buttons_->addWidget(import_, 2, 0);
  buttons_->addWidget(export_, 2, 1);
  listLayout->addLayout(buttons_);

  auto* scroll = new QScrollArea(splitter);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  fields_ = new ChannelFieldsPanel(scroll);
  // The panel calls this before every show and write, so it always gets spans of the rows selected
  // right now; it returns none without a slot.
  fields_->setRecordSource([this] {
    std::vector<std::span<uint8_t>> records;
    if (c_codeplug* s = slot()) {
      for (int row : list_->selectedRows()) records.push_back(s->channel(row));
    }
    return records;
  });
  scroll->setWidget(fields_);
  splitter->addWidget(listSide);
  splitter->addWidget(scroll);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({300, 700});

  connect(controller_, &ListEditorController::listChanged, this, &TChannelsForm::selectionChanged);
  connect(controller_, &ListEditorController::selectionReplaced, this, &TChannelsForm::selectionChanged);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TChannelsForm::selectionChanged);
  // Connects again after each reset; Qt::UniqueConnection keeps one selection model from being
  // connected twice.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TChannelsForm::selectionChanged, Qt::UniqueConnection);
  });
  connect(fields_, &ChannelFieldsPanel::recordsWritten, this, [this] { model_->rowsChanged(); });
  // textEdited fires only on user edits, and each one restarts the countdown.
  connect(search_, &QLineEdit::textEdited, this, [this] { searchWait_ = kSearchWaitTicks; });
  connect(export_, &QPushButton::clicked, this, &TChannelsForm::exportToFile);
  connect(import_, &QPushButton::clicked, this, &TChannelsForm::importFromFile);

  timer_.setInterval(25);
  connect(&timer_, &QTimer::timeout, this, &TChannelsForm::tick);
  timer_.start();
  refreshAll();
}

c_codeplug* TChannelsForm::slot() const {
  c_codeplug* s = common().selected();
  // Null when no slot is selected or the selected one holds no codeplug, which disables the whole
  // tab in refreshAll.
  return s && s->holdsCodeplug() ? s : nullptr;
}

void TChannelsForm::tick() {
  buttons_->tick();
  // The countdown drops once per tick and search runs exactly on the tick it reaches zero.
  if (searchWait_ > 0 && --searchWait_ == 0) search();
}

void TChannelsForm::refreshAll() {
  const LockWindow lock(this);
  fields_->setSlot(slot());
  fields_->rebuildNameLists();
  // Unlike refreshShown, refreshAll drops the selection before reloading.
  list_->clearSelection();
  model_->refresh();
  setEnabled(slot() != nullptr);
  selectionChanged();
}

void TChannelsForm::refreshShown() {
  const LockWindow lock(this);
  fields_->setSlot(slot());
  fields_->rebuildNameLists();
  model_->refresh();
  selectionChanged();
}

void TChannelsForm::selectionChanged() {
  fields_->showRecords();
  updateCounterAndButtons();
}

void TChannelsForm::updateCounterAndButtons() {
  const auto section = controller_->section();
  const std::vector<int> rows = list_->selectedRows();
  const int used = controller_->used();
  // Without a section, fallback texts and a capacity of 3000 still give the title a counter.
  ListSection shown = section.value_or(ListSection{});
  if (!section) {
    shown.counterText = "Channels  used ";
    shown.upToText = "Channels .. up to ";
    shown.layout.capacity = 3000;
  }
  title_->setText(QString::fromStdString(
      listCounterText(shown, section.has_value(), used, static_cast<int>(rows.size()))));
  // Up is offered when the first selected row is not row 0, down when the last is not the last
  // used row; with 10 used and rows {0, 3} up is off and down is on.
  const bool room = section && used < controller_->capacity();
  const bool first = !rows.empty() && rows.front() == 0;
  const bool last = !rows.empty() && rows.back() == used - 1;
  buttons_->showState(section.has_value(), room, !rows.empty(), !rows.empty() && !first,
                      !rows.empty() && !last);
}

void TChannelsForm::exportToFile() {
  c_codeplug* s = slot();
  if (!s || !fileDialog()) return;
  const std::optional<std::string> chosen =
      fileDialog()->saveFile(csvDialog("Export channels", common().programDirectory()));
  if (!chosen) return;
  std::string fileName = *chosen;
  // The extension is added only when the CSV filter was chosen.
  if (fileDialog()->lastFilterIndex() == 0) fileName = withCsvExtension(fileName);
  const ChannelExportResult result = exportChannels(*s, fileName, prompt());
  prompt().show(result.code() > 0 ? PromptIcon::Information : PromptIcon::Error,
                channelExportReport(result, fileName));
}

void TChannelsForm::importFromFile() {
  c_codeplug* s = slot();
  if (!s || !fileDialog()) return;
  const std::optional<std::string> chosen =
      fileDialog()->openFile(csvDialog("Import channels", common().programDirectory()));
  if (!chosen) return;
  const std::string fileName = *chosen;
  const ChannelImportResult result = importChannels(*s, fileName, prompt());
  // The list is rebuilt only after an import that reports a positive code; the report is shown
  // either way.
  if (result.code() > 0) refreshAll();
  prompt().show(result.code() > 0 ? PromptIcon::Information : PromptIcon::Error,
                channelImportReport(result, fileName));
}

void TChannelsForm::search() {
  searchWait_ = 0;
  // The key is trimmed and lowercased; an empty key matches no row, so clearing the box clears the
  // selection.
  searchKey_ = channelSearchKey(search_->text().toStdU16String());
  const c_codeplug* s = slot();
  const std::vector<int> rows = s ? channelSearchMatches(*s, searchKey_) : std::vector<int>{};
  list_->selectRows(rows);
  model_->rowsChanged();
  if (!rows.empty()) {
    const int top = list_->topRow();
    // The list scrolls only when the first match lies outside the visible rows.
    if (rows.front() < top || rows.front() >= top + list_->visibleRows()) list_->scrollToTop(rows.front());
  }
}

}  // namespace tamberlin
