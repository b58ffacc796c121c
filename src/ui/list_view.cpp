/*
 * A table view for list editors that selects whole rows and turns the clipboard, Del, Ctrl+Up/Down
 * and context-menu keys into commands or signals. Commands first go to the available/run pair an
 * owner sets with setCommands; only without that pair does the view fall back to its own Delete
 * and Select All. Open in-place editors are reached through the delegates given to
 * setCellDelegate, and scrolling commits them first.
 */
#include "ui/list_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QScrollBar>
#include <algorithm>

#include "ui/cell_editor_delegate.h"

namespace tamberlin {

ListView::ListView(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked);
  setShowGrid(false);
  setAlternatingRowColors(true);
  setWordWrap(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  // Fixed row heights keep scrolling through thousands of rows cheap.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Six pixels above the font height; visibleRows divides by this same size, so with a 14-pixel
  // font rows are 20 pixels and a 400-pixel viewport counts 20 rows.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ListView::setCellDelegate(int column, CellEditorDelegate* delegate) {
  // Kept so commitOpenEditors can ask each of these delegates for an editor it has open.
  cellDelegates_.push_back(delegate);
  setItemDelegateForColumn(column, delegate);
}

std::vector<int> ListView::selectedRows() const {
  std::vector<int> rows;
  if (!selectionModel()) return rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection model's rows need not be ascending; sorting gives, for rows picked 7, 2, 5, the
  // order 2, 5, 7.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void ListView::selectRows(const std::vector<int>& rows) {
  QItemSelectionModel* selection = selectionModel();
  if (!selection || !model()) return;
  QItemSelection wanted;
  const int last = model()->columnCount() - 1;
  for (int row : rows) {
    // Rows outside the model are skipped, so stale row numbers after the list shrank select
    // nothing.
    if (row < 0 || row >= model()->rowCount()) continue;
    wanted.select(model()->index(row, 0), model()->index(row, last));
  }
  // ClearAndSelect drops the earlier selection even when every row was skipped, leaving nothing
  // selected.
  selection->select(wanted, QItemSelectionModel::ClearAndSelect);
  if (!rows.empty() && rows.front() >= 0 && rows.front() < model()->rowCount()) {
    // NoUpdate moves the current row without changing the selection just made.
    selection->setCurrentIndex(model()->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
  }
}

// rowAt gives -1 for an empty list or when no row sits at the top; that is clamped to row 0.
int ListView::topRow() const { return std::max(rowAt(0), 0); }

int ListView::visibleRows() const {
  const int height = verticalHeader()->defaultSectionSize();
  // Only whole rows count, and never fewer than one: a 95-pixel viewport with 20-pixel rows gives
  // 4.
  return height > 0 ? std::max(viewport()->height() / height, 1) : 1;
}

void ListView::scrollToTop(int row) {
  if (!model() || row < 0 || row >= model()->rowCount()) return;
  scrollTo(model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

bool ListView::commandAvailable(ListCommand command) const {
  // An owner's callback decides every command, Delete and Select All included.
  if (commands_.available) return commands_.available(command);
  switch (command) {
    case ListCommand::Delete:
      // Delete is offered only if something is connected to deleteRequested.
      return !selectedRows().empty() &&
             isSignalConnected(QMetaMethod::fromSignal(&ListView::deleteRequested));
    case ListCommand::SelectAll: {
      const bool several = selectionMode() == ExtendedSelection || selectionMode() == MultiSelection;
      // Select All is offered only while some row is unselected: with 10 rows and all 10 selected
      // it is off.
      return several && model() && static_cast<int>(selectedRows().size()) < model()->rowCount();
    }
    // Cut, Copy and Paste are never available without an owner's commands.
    default: return false;
  }
}

void ListView::runCommand(ListCommand command) {
  if (commands_.run) {
    commands_.run(command);
  } else if (command == ListCommand::Delete) {
    emit deleteRequested();
  } else if (command == ListCommand::SelectAll) {
    selectAll();
  }
}

ListView* ListView::focused() {
  for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
    if (auto* list = qobject_cast<ListView*>(widget)) return list;
  }
  return nullptr;
}

void ListView::keyPressEvent(QKeyEvent* event) {
  static const std::pair<QKeySequence::StandardKey, ListCommand> kCommandKeys[] = {
      {QKeySequence::Cut, ListCommand::Cut},
      {QKeySequence::Copy, ListCommand::Copy},
      {QKeySequence::Paste, ListCommand::Paste},
      {QKeySequence::SelectAll, ListCommand::SelectAll},
  };
  // While a cell is being edited these keys go on to the edit box, so Ctrl+C copies its text
  // rather than the records.
  if (state() != EditingState) {
    for (const auto& [key, command] : kCommandKeys) {
      if (!event->matches(key)) continue;
      if (commandAvailable(command)) runCommand(command);
      // The key is accepted even when its command is unavailable, so it is not passed on to the
      // parent widget.
      event->accept();
      return;
    }
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  // Del emits deleteRequested directly, without asking commandAvailable; whoever listens decides.
  if (event->key() == Qt::Key_Delete && state() != EditingState) {
    emit deleteRequested();
    return;
  }
  if (ctrl && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    // Up gives positive distances: Ctrl+Up emits 1, Ctrl+Shift+Down emits -10, the same signs the
    // member editor's Up and Down buttons use.
    const int distance = shift ? 10 : 1;
    emit moveRequested(event->key() == Qt::Key_Up ? distance : -distance);
    return;
  }
  QTableView::keyPressEvent(event);
}

void ListView::commitOpenEditors() {
  for (CellEditorDelegate* delegate : cellDelegates_) {
    if (QWidget* editor = delegate->openEditor()) {
      // The content is written before the editor closes; closing alone would lose what was typed.
      commitData(editor);
      closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
  }
}

void ListView::scrollContentsBy(int dx, int dy) {
  // Committing before the scroll keeps an edit box from staying over a row that has scrolled away.
  commitOpenEditors();
  QTableView::scrollContentsBy(dx, dy);
}

// The view shows no menu itself; whoever receives the global position decides what to show.
void ListView::contextMenuEvent(QContextMenuEvent* event) { emit menuRequested(event->globalPos()); }

}  // namespace tamberlin
