#pragma once

#include <QStringList>

#include "ui/list_table_model.h"
#include "ui/list_view.h"

namespace tamberlin {

class CellTable;

// The list headers of a table, behind the hidden first column every list has.
QStringList cellTableHeaders(const CellTable& table);
// The text of a list cell; column 0 is the hidden one.
ListTableModel::CellText cellTableText(const CellTable& table);
// Gives every column of the list the in-place editing the table asks for: a
// drop-down widened to its longest item, an edit box that takes only the
// column's characters, the name edit box, or a toggle on the double-click.
void attachCellEditors(ListView* view, ListTableModel* model, CellTable& table);

// A list of fixed length over a table: no add, delete, move or clipboard;
// every cell is edited in place.
class CellTableList : public ListView {
  Q_OBJECT

 public:
  CellTableList(CellTable& table, const char* name, QWidget* parent);

  ListTableModel* tableModel() const { return model_; }
  // Takes the rows again from the buffer. With `commit`, an edit box or
  // drop-down still open is written first, so nothing typed is lost.
  void refresh(bool commit);

 private:
  ListTableModel* model_;
};

}  // namespace tamberlin
