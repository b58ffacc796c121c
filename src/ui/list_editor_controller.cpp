/*
 * Runs a list editor's operations on the selected slot's records through the list engine and
 * records each one as a named undo step. Each operation reads the slot and its section afresh
 * through the two source functions, so it acts on whichever slot is selected at that moment.
 * Without a codeplug there is no section, and the operations do nothing. Edits follow one order:
 * open an UndoCommand, change the records, finish it with a name and the rows to select after undo
 * and redo, then refresh the model and view and emit listChanged.
 */
#include "ui/list_editor_controller.h"

#include <QScrollBar>
#include <algorithm>

#include "codeplug/c_codeplug.h"
#include "codeplug/undo_history.h"
#include "support/prompt.h"
#include "ui/clipboard_mime.h"
#include "ui/list_popup_menu.h"
#include "ui/list_table_model.h"
#include "ui/list_view.h"

namespace tamberlin {

namespace {

// Upper-cases only the first byte, so "channel" becomes "Channel"; an empty word stays empty.
std::string capitalised(std::string_view word) {
  std::string text(word);
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Only the sides that have rows are set; an empty vector leaves that side with nothing to select.
StepPlaces placesOf(const ListSection& section, std::vector<int> afterUndo, std::vector<int> afterRedo) {
  StepPlaces places;
  if (!afterUndo.empty()) places.afterUndo = TouchedRecords{section.layout.id, std::move(afterUndo)};
  if (!afterRedo.empty()) places.afterRedo = TouchedRecords{section.layout.id, std::move(afterRedo)};
  return places;
}

}  // namespace

ListEditorController::ListEditorController(ListView* view, ListTableModel* model, Prompt& prompt,
                                           SlotSource slot, SectionSource section, QObject* parent)
    : QObject(parent),
      view_(view),
      model_(model),
      prompt_(prompt),
      slot_(std::move(slot)),
      section_(std::move(section)),
      menu_(new ListPopupMenu(view)) {
  connect(view_, &ListView::deleteRequested, this, &ListEditorController::deleteSelection);
  connect(view_, &ListView::moveRequested, this, &ListEditorController::move);
  connect(view_, &ListView::menuRequested, this, &ListEditorController::showMenu);
  connect(menu_->copyItem, &QAction::triggered, this, &ListEditorController::copy);
  connect(menu_->cutItem, &QAction::triggered, this, &ListEditorController::cut);
  connect(menu_->pasteItem, &QAction::triggered, this, &ListEditorController::paste);
  connect(menu_->addItem, &QAction::triggered, this, &ListEditorController::add);
  connect(menu_->insertItem, &QAction::triggered, this, &ListEditorController::insert);
  connect(menu_->deleteItem, &QAction::triggered, this, &ListEditorController::deleteSelection);
  connect(menu_->selectAllItem, &QAction::triggered, this, &ListEditorController::selectAll);
  connect(menu_->unselectAllItem, &QAction::triggered, this, &ListEditorController::unselectAll);
  // Lets the view ask whether a command applies now and run it, both answered by commandAvailable
  // and runCommand below.
  view_->setCommands({[this](ListCommand command) { return commandAvailable(command); },
                      [this](ListCommand command) { runCommand(command); }});
  connect(model_, &ListTableModel::cellWritten, this, &ListEditorController::recordCellEdit);
}

// Each list operation below is one undo step named as the user reads it.
void ListEditorController::recordCellEdit(int row, int column) {
  const auto s = section();
  c_codeplug* slot = slot_();
  if (!s || !slot) return;
  // The name joins the singular and the trimmed column header: "channel" and "Name" give "Edit
  // Channel Name", and an empty header gives "Edit Channel". Undo and redo both reselect the
  // edited row.
  const QString header = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
  std::string what = capitalised(s->singular);
  if (!header.isEmpty()) what += " " + header.toStdString();
  slot->history.record(*slot, "Edit " + what, placesOf(*s, {row}, {row}));
}

std::optional<ListSection> ListEditorController::section() const {
  c_codeplug* slot = slot_();
  // A slot that holds no codeplug gives no section, so section_ is only ever asked about a
  // codeplug.
  if (!slot || !slot->holdsCodeplug()) return std::nullopt;
  return section_(*slot);
}

bool ListEditorController::hasList() const {
  const auto s = section();
  return s && ListEngine(*slot_(), *s).holdsList();
}

int ListEditorController::used() const {
  const auto s = section();
  return s ? ListEngine(*slot_(), *s).used() : 0;
}

int ListEditorController::capacity() const {
  const auto s = section();
  return s ? s->layout.capacity : 0;
}

void ListEditorController::add() { addAt(-1); }

void ListEditorController::insert() {
  // Inserts before the first selected row, or without a selection before the top visible row.
  const std::vector<int> rows = view_->selectedRows();
  if (!rows.empty()) {
    addAt(rows.front());
  } else {
    addAt(model_->rowCount() == 0 ? -1 : view_->topRow());  // an empty list is appended to
  }
}

int ListEditorController::insertDefault(c_codeplug& slot, int position) const {
  // A section's own inserter replaces the engine's insert; without a section the result is
  // kInsertNoList.
  if (inserter_) return inserter_(slot, position);
  const auto s = section();
  return s ? ListEngine(slot, *s).insert(position) : kInsertNoList;
}

void ListEditorController::addAt(int position) {
  addWith(position, [this](c_codeplug& slot, int p) { return insertDefault(slot, p); });
}

int ListEditorController::addWith(int position, const Inserter& inserter) {
  c_codeplug* slot = slot_();
  const auto s = section();
  if (!slot || !s) return kInsertNoList;
  // A negative position names the step "Add" and any other names it "Insert", followed by the
  // section's singular.
  const std::string name = (position < 0 ? "Add " : "Insert ") + std::string(s->singular);
  UndoCommand command(slot, name);
  const int index = inserter(*slot, position);
  // The command opens before the inserter runs and is finished only when an index came back, with
  // the new row selected after both undo and redo.
  if (index >= 0) command.finish(name, placesOf(*s, {index}, {index}));
  if (index < 0) {
    emit listChanged();  // a full list disables Add and Insert
    return index;
  }
  view_->clearSelection();
  // The model is refreshed before the selection, so the new row exists when selectRows and
  // scrollTo reach it.
  model_->refresh();
  view_->selectRows({index});
  view_->scrollTo(model_->index(index, 0));
  view_->setFocus();
  emit listChanged();
  return index;
}

void ListEditorController::refreshKeeping(int topRow) {
  model_->refresh();
  // A top row past the new end becomes the last row: 40 with 30 rows gives 29.
  view_->scrollToTop(std::min(topRow, model_->rowCount() - 1));
}

void ListEditorController::selectRecords(const std::vector<int>& rows) {
  model_->refresh();
  const int count = model_->rowCount();
  if (count == 0) return;
  std::vector<int> shown;
  // Rows are clamped into the list, then sorted and made unique: {5, 12, 12} in a list of 10
  // selects {5, 9}.
  for (const int row : rows) shown.push_back(std::clamp(row, 0, count - 1));
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  view_->clearSelection();
  view_->selectRows(shown);
  view_->scrollTo(model_->index(shown.front(), 0));
  emit selectionReplaced();
}

void ListEditorController::deleteSelection() {
  const auto s = section();
  const std::vector<int> rows = view_->selectedRows();
  if (!s || rows.empty()) return;
  // Taken before the deletion, so refreshKeeping can put the same row back at the top.
  const int top = view_->topRow();
  // The questions asked along the way keep the window running: the deletions
  // become one step once all are answered.
  UndoCommand command(slot_(), "Delete");
  const auto result = ListEngine(*slot_(), *s).deleteSelection(rows, stopDeleteOnDecline_, prompt_);
  // The name counts the records actually deleted, which the questions can make fewer than the
  // selected rows. Undo reselects the selected rows, and redo selects the row the engine chose, if
  // any.
  command.finish(
      countedStepName("Delete", result.deleted, s->singular),
      placesOf(*s, rows, result.selectRow >= 0 ? std::vector<int>{result.selectRow} : std::vector<int>{}));
  refreshKeeping(top);
  if (result.selectRow >= 0) view_->selectRows({result.selectRow});
  emit listChanged();
}

void ListEditorController::move(int distance) {
  const auto s = section();
  const std::vector<int> rows = view_->selectedRows();
  if (!s || rows.empty()) return;
  UndoCommand command(slot_(), "Move");
  const std::vector<int> moved = ListEngine(*slot_(), *s).moveSelection(rows, distance);
  // Moves one after another, as a held button makes them, are one step.
  command.finish(countedStepName("Move", static_cast<int>(rows.size()), s->singular),
                 placesOf(*s, rows, moved), "move " + std::string(s->layout.name));
  // When nothing moved, because the selection was already at the end it was moved toward, the view
  // is left as it is.
  if (moved == rows) return;
  model_->rowsChanged();
  view_->selectRows(moved);
  // Moving up shows the first moved row and moving down the last, so the leading edge of the
  // selection stays in view.
  view_->scrollTo(model_->index(distance > 0 ? moved.front() : moved.back(), 0));
  view_->setFocus();
  emit listChanged();
}

bool ListEditorController::copy() {
  const auto s = section();
  const std::vector<int> rows = view_->selectedRows();
  // Copy needs a selection and a clipboard format for the section; a failed write reports an error
  // and returns false.
  if (!s || rows.empty() || s->formatName.empty()) return false;
  if (!putClipboardBlock(s->formatName, ListEngine(*slot_(), *s).copyBlock(rows))) {
    prompt_.error("Error: could not open the clipboard object. ");
    return false;
  }
  return true;
}

void ListEditorController::cut() {
  // Nothing is deleted unless the copy reached the clipboard.
  if (copy()) deleteSelection();
}

void ListEditorController::paste() {
  const auto s = section();
  if (!s || s->formatName.empty()) return;
  const auto block = clipboardBlock(s->formatName);
  if (!block) {
    prompt_.error("Error: could not get the clipboard data. ");
    if (dropClipboardOnFailedPaste_) removeClipboardBlock(s->formatName);
    return;
  }
  ListEngine engine(*slot_(), *s);
  // Fullness is read before the paste, so a paste refused because the list was full keeps the
  // block on the clipboard.
  const bool full = engine.full();
  UndoCommand command(slot_(), "Paste");
  const auto result = engine.paste(*block, prompt_);
  std::vector<int> pasted;
  // Pasted rows run from result.first for result.count rows. First 4 and count 3 give rows 4, 5
  // and 6 for redo, and undo selects row 3; a paste at row 0 has no row to select after undo.
  for (int i = 0; i < result.count; ++i) pasted.push_back(result.first + i);
  command.finish(
      countedStepName("Paste", result.count, s->singular),
      placesOf(*s, result.first > 0 ? std::vector<int>{result.first - 1} : std::vector<int>{}, pasted));
  if (result.count == 0 && !full && dropClipboardOnFailedPaste_) removeClipboardBlock(s->formatName);
  // The refresh runs once the menu's handlers have finished.
  QMetaObject::invokeMethod(
      this,
      [this, result] {
        model_->refresh();
        if (result.count > 0) {
          const auto top = scrollTopRow(result.first + 1, model_->rowCount(), view_->visibleRows());
          if (top) view_->scrollToTop(*top);
        }
        emit listChanged();
      },
      Qt::QueuedConnection);
}

void ListEditorController::selectAll() {
  std::vector<int> rows(static_cast<size_t>(model_->rowCount()));
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  {
    // Blocking the selection model's signals keeps the per-change handlers from running while
    // every row is selected. The queued call then repaints the viewport and emits a single
    // selectionReplaced.
    const QSignalBlocker blocker(view_->selectionModel());
    view_->selectRows(rows);
  }
  QMetaObject::invokeMethod(
      this,
      [this] {
        view_->viewport()->update();
        emit selectionReplaced();
      },
      Qt::QueuedConnection);
}

void ListEditorController::unselectAll() {
  {
    const QSignalBlocker blocker(view_->selectionModel());
    view_->clearSelection();
  }
  QMetaObject::invokeMethod(
      this,
      [this] {
        view_->viewport()->update();
        emit selectionReplaced();
      },
      Qt::QueuedConnection);
}

ListMenuState ListEditorController::menuState() const {
  const auto s = section();
  // True only when the section has a clipboard format and the clipboard holds its block right now.
  const bool clip = s && !s->formatName.empty() && clipboardHasBlock(s->formatName);
  return listMenuState(s.has_value(), used(), capacity(), static_cast<int>(view_->selectedRows().size()),
                       clip);
}

bool ListEditorController::commandAvailable(ListCommand command) const {
  const ListMenuState state = menuState();
  // Copy, Cut and Paste also need a clipboard format; Cut needs both copy and delete to be
  // allowed.
  const bool clipboard = section() && !section()->formatName.empty();
  switch (command) {
    case ListCommand::Copy: return clipboard && state.copy;
    case ListCommand::Cut: return clipboard && state.copy && state.remove;
    case ListCommand::Paste: return clipboard && state.paste;
    case ListCommand::Delete: return state.remove;
    case ListCommand::SelectAll: return state.selectAll;
  }
  return false;
}

void ListEditorController::runCommand(ListCommand command) {
  switch (command) {
    case ListCommand::Copy: copy(); break;
    case ListCommand::Cut: cut(); break;
    case ListCommand::Paste: paste(); break;
    case ListCommand::Delete: deleteSelection(); break;
    case ListCommand::SelectAll: selectAll(); break;
  }
}

void ListEditorController::showMenu(const QPoint& globalPosition) {
  menu_->setState(menuState());
  const bool clipboard = section() && !section()->formatName.empty();
  // Copy and Cut are turned off further for a section without a clipboard format.
  menu_->copyItem->setEnabled(menu_->copyItem->isEnabled() && clipboard);
  menu_->cutItem->setEnabled(menu_->cutItem->isEnabled() && clipboard);
  menu_->popup(globalPosition);
}

}  // namespace tamberlin
