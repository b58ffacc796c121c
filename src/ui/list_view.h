#pragma once

#include <QTableView>
#include <functional>
#include <vector>

namespace tamberlin {

class CellEditorDelegate;

// The clipboard and selection commands a list takes from its keys, its pop-up
// menu and the window's Edit menu.
enum class ListCommand { Cut, Copy, Paste, Delete, SelectAll };

// Whoever runs a list's operations says which commands apply right now and
// runs them.
struct ListCommands {
  std::function<bool(ListCommand)> available;
  std::function<void(ListCommand)> run;
};

// The main list of a list editor: whole rows, several selected at once (also
// by dragging), Del to delete, Ctrl+Up/Down to move by 1 and with Shift by 10,
// and the standard keys for cut, copy, paste and select all.
class ListView : public QTableView {
  Q_OBJECT

 public:
  explicit ListView(QWidget* parent);

  // The edit box or drop-down over the cells of a column; scrolling the list
  // commits it.
  void setCellDelegate(int column, CellEditorDelegate* delegate);
  // Writes what an open edit box or drop-down holds and closes it.
  void commitOpenEditors();

  std::vector<int> selectedRows() const;
  // Selects exactly these rows; the first becomes the current one.
  void selectRows(const std::vector<int>& rows);
  int topRow() const;
  int visibleRows() const;
  void scrollToTop(int row);

  void setCommands(ListCommands commands) { commands_ = std::move(commands); }
  // Without commands of its own a list offers Delete to whoever listens for
  // it, and Select All when it takes several rows.
  bool commandAvailable(ListCommand command) const;
  void runCommand(ListCommand command);
  // The list that has the keyboard focus, or holds the widget that has it.
  static ListView* focused();

 signals:
  void deleteRequested();
  void moveRequested(int distance);
  void menuRequested(const QPoint& globalPosition);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::vector<CellEditorDelegate*> cellDelegates_;
  ListCommands commands_;
};

}  // namespace tamberlin
