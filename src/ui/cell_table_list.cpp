/*
 * Builds a list whose model reads headers, row count and cell text from a CellTable through
 * callbacks, with each table column shifted one place right of a blank first column.
 * attachCellEditors gives each column a delegate and a write-back callback chosen by its editing
 * kind, and a double-click handler covers toggles. Every lambda holds the table by reference, so
 * the table must outlive the view and model.
 */
#include "ui/cell_table_list.h"

#include <QHeaderView>
#include <limits>

#include "codeplug/cell_table.h"
#include "ui/choice_delegate.h"
#include "ui/digits_delegate.h"
#include "ui/name_delegate.h"
#include "ui/setting_widgets.h"

namespace tamberlin {

QStringList cellTableHeaders(const CellTable& table) {
  // The empty first header is the hidden column, so table column 0 appears as list column 1.
  QStringList headers{QString()};
  for (std::string_view header : table.headers()) headers << toQString(header);
  return headers;
}

ListTableModel::CellText cellTableText(const CellTable& table) {
  return [&table](int row, int column) -> QString {
    // Column 0 shows nothing and the rest shift back by one, so list column 3 reads table column
    // 2.
    if (column < 1) return {};
    return QString::fromStdString(table.text(row, column - 1));
  };
}

void attachCellEditors(ListView* view, ListTableModel* model, CellTable& table) {
  const int columns = static_cast<int>(table.headers().size());
  for (int column = 0; column < columns; ++column) {
    const int shown = column + 1;
    switch (table.editing(column)) {
      case CellEditing::None:
      case CellEditing::Toggle: break;
      case CellEditing::Choice:
        view->setCellDelegate(
            shown,
            new ChoiceDelegate([&table, column](int row) { return cellChoices(table.choices(row, column)); },
                               [&table, column](int row) {
                                 // No value selects no item.
                                 return table.value(row, column).value_or(std::numeric_limits<int>::min());
                               },
                               view));
        // The data stored with the chosen drop-down item arrives here and goes to the table's
        // choose as an int.
        model->setEditable(shown, [&table, column](int row, int, const QVariant& value) {
          return table.choose(row, column, value.toInt());
        });
        break;
      case CellEditing::Text: {
        const TextCellRule rule = table.textRule(column);
        // The edit box accepts only the rule's characters, read as Latin-1, up to the rule's
        // maxLength.
        view->setCellDelegate(
            shown, new DigitsDelegate(rule.maxLength, view,
                                      QString::fromLatin1(rule.accepted.data(),
                                                          static_cast<qsizetype>(rule.accepted.size()))));
        model->setEditable(shown, [&table, column](int row, int, const QVariant& text) {
          return table.commitText(row, column, text.toString().toStdU16String());
        });
        break;
      }
      case CellEditing::Name:
        view->setCellDelegate(shown, new NameDelegate(u"", view));
        model->setEditable(shown, [&table, column](int row, int, const QVariant& text) {
          return table.commitText(row, column, text.toString().toStdU16String());
        });
        break;
    }
  }
  // A double-click on any shown column is offered to the table's toggle. When toggle returns true,
  // the model is told the rows changed.
  QObject::connect(view, &QAbstractItemView::doubleClicked, model, [&table, model](const QModelIndex& index) {
    if (index.column() >= 1 && table.toggle(index.row(), index.column() - 1)) model->rowsChanged();
  });
}

CellTableList::CellTableList(CellTable& table, const char* name, QWidget* parent) : ListView(parent) {
  setObjectName(name);
  setSelectionMode(QAbstractItemView::SingleSelection);
  model_ = new ListTableModel(
      cellTableHeaders(table), [&table] { return table.rowCount(); }, cellTableText(table), this);
  setModel(model_);
  // The hidden column is 8 pixels wide, and the first table column gets the width of five zeros
  // plus 16.
  horizontalHeader()->resizeSection(0, 8);
  horizontalHeader()->resizeSection(1, fontMetrics().horizontalAdvance("00000") + 16);
  attachCellEditors(this, model_, table);
}

void CellTableList::refresh(bool commit) {
  // Open editors are committed before the model rereads the table, so their text reaches the table
  // first.
  if (commit) commitOpenEditors();
  model_->refresh();
}

}  // namespace tamberlin
