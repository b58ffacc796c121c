#pragma once

#include <QKeySequence>
#include <QMenu>
#include <initializer_list>
#include <utility>

#include "codeplug/list_engine.h"

namespace tamberlin {

// Shows the standard key of each item beside it; the keys themselves are
// handled by the list.
void showListKeys(std::initializer_list<std::pair<QAction*, QKeySequence::StandardKey>> items);

// "Copy", "Cut", "Paste", "Add", "Insert", "Delete", "Select All", "Unselect
// All", showing the keys the list takes for them.
class ListPopupMenu : public QMenu {
  Q_OBJECT

 public:
  explicit ListPopupMenu(QWidget* parent);

  void setState(const ListMenuState& state);

  QAction* copyItem;
  QAction* cutItem;
  QAction* pasteItem;
  QAction* addItem;
  QAction* insertItem;
  QAction* deleteItem;
  QAction* selectAllItem;
  QAction* unselectAllItem;
};

}  // namespace tamberlin
