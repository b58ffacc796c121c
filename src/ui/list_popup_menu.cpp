/*
 * Builds the list pop-up menu in three separated groups (clipboard, record changes, selection) and
 * enables its items from a ListMenuState handed to setState. Five items show their standard key
 * beside them, but the list view handles those keys itself, so choosing an item and pressing its
 * key reach the list by separate paths.
 */
#include "ui/list_popup_menu.h"

namespace tamberlin {

ListPopupMenu::ListPopupMenu(QWidget* parent) : QMenu(parent) {
  setObjectName("PopupMenu");
  copyItem = QMenu::addAction("Copy");
  cutItem = QMenu::addAction("Cut");
  pasteItem = QMenu::addAction("Paste");
  addSeparator();
  addItem = QMenu::addAction("Add");
  insertItem = QMenu::addAction("Insert");
  deleteItem = QMenu::addAction("Delete");
  addSeparator();
  selectAllItem = QMenu::addAction("Select All");
  unselectAllItem = QMenu::addAction("Unselect All");
  // Add, Insert and Unselect All have no standard key, so only these five items show one.
  showListKeys({{copyItem, QKeySequence::Copy},
                {cutItem, QKeySequence::Cut},
                {pasteItem, QKeySequence::Paste},
                {deleteItem, QKeySequence::Delete},
                {selectAllItem, QKeySequence::SelectAll}});
}

void showListKeys(std::initializer_list<std::pair<QAction*, QKeySequence::StandardKey>> items) {
  for (const auto& [item, key] : items) {
    // The list itself takes the keys; the menu only shows them, so the same
    // key never reaches two handlers.
    item->setShortcut(key);
    item->setShortcutContext(Qt::WidgetShortcut);
  }
}

void ListPopupMenu::setState(const ListMenuState& state) {
  copyItem->setEnabled(state.copy);
  // Cut needs both copying and removing, so a selection that can be copied but not deleted leaves
  // Cut greyed.
  cutItem->setEnabled(state.copy && state.remove);
  pasteItem->setEnabled(state.paste);
  addItem->setEnabled(state.add);
  insertItem->setEnabled(state.insert);
  deleteItem->setEnabled(state.remove);
  selectAllItem->setEnabled(state.selectAll);
  unselectAllItem->setEnabled(state.unselectAll);
}

}  // namespace tamberlin
