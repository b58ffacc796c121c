/*
 * Presents a list as a Qt table model whose row count and cell text come from callbacks, so
 * nothing is stored per row. Only columns given a writer through setEditable are editable, and an
 * edit goes through that writer. The row count is cached in rows_, so after records are added or
 * removed refresh() must run before the view reads again; rowsChanged() only repaints the cached
 * rows.
 */
#include "ui/list_table_model.h"

namespace tamberlin {

ListTableModel::ListTableModel(QStringList headers, RowCount rowCount, CellText cell, QObject* parent)
    : QAbstractTableModel(parent),
      headers_(std::move(headers)),
      count_(std::move(rowCount)),
      cell_(std::move(cell)) {
  // Cached once here; rowCount and data use this copy, not count_, until refresh() takes it again.
  rows_ = count_();
}

void ListTableModel::setEditable(int column, CellWriter writer) { writers_[column] = std::move(writer); }

int ListTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ListTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const {
  // Rows at or past the cached count yield an empty value instead of calling cell_.
  if (!index.isValid() || index.row() >= rows_) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cell_(index.row(), index.column());
    // The record number is 1-based: row 0 gives 1, row 41 gives 42.
    case Qt::UserRole: return index.row() + 1;  // the record number
    default: return {};
  }
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= headers_.size()) return {};
  return headers_[section];
}

Qt::ItemFlags ListTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (writers_.count(index.column())) f |= Qt::ItemIsEditable;
  return f;
}

bool ListTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const auto writer = writers_.find(index.column());
  if (role != Qt::EditRole || writer == writers_.end()) return false;
  // A refused write returns false with no signal, so the view keeps showing the old text.
  if (!writer->second(index.row(), index.column(), value)) return false;
  // The whole row, from column 0 to the last, is marked changed, not just the edited cell.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  emit cellWritten(index.row(), index.column());
  return true;
}

void ListTableModel::refresh() {
  beginResetModel();
  rows_ = count_();
  endResetModel();
}

void ListTableModel::rowsChanged() {
  // With zero rows there is no valid index to name, so nothing is emitted.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

}  // namespace tamberlin
