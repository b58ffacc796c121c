/*
 * Default behaviour of an editable table: each cell only shows, and the write hooks do nothing.
 * choose, toggle and commitText check through validCell that a codeplug is loaded and that the
 * cell lies within rowCount and headers. They then check the column's editing kind before calling
 * the subclass's write hook.
 */
#include "codeplug/cell_table.h"

#include <algorithm>

#include "codeplug/c_codeplug.h"

namespace tamberlin {

CellEditing CellTable::editing(int) const { return CellEditing::None; }
TextCellRule CellTable::textRule(int) const { return {}; }
std::vector<ChoiceItem> CellTable::choices(int, int) const { return {}; }
std::optional<int> CellTable::value(int, int) const { return std::nullopt; }

c_codeplug* CellTable::slot() const {
  // The source may be empty or may return null, and a slot whose buffer is empty counts as no
  // slot.
  c_codeplug* s = slot_ ? slot_() : nullptr;
  return s && s->holdsCodeplug() ? s : nullptr;
}

bool CellTable::validCell(int row, int column) const {
  return slot() && row >= 0 && row < rowCount() && column >= 0 && column < static_cast<int>(headers().size());
}

bool CellTable::choose(int row, int column, int value) {
  if (!validCell(row, column) || editing(column) != CellEditing::Choice) return false;
  const std::vector<ChoiceItem> offered = choices(row, column);
  // The value must be among the choices offered now, so a value the cell no longer offers writes
  // nothing.
  if (std::none_of(offered.begin(), offered.end(),
                   [value](const ChoiceItem& c) { return c.value == value; })) {
    return false;
  }
  writeChoice(row, column, value);
  return true;
}

bool CellTable::toggle(int row, int column) {
  if (!validCell(row, column) || editing(column) != CellEditing::Toggle) return false;
  writeToggle(row, column);
  return true;
}

bool CellTable::commitText(int row, int column, std::u16string_view text) {
  const CellEditing kind = editing(column);
  // Text and Name cells both go through writeText, whose default writes nothing and returns false.
  if (!validCell(row, column) || (kind != CellEditing::Text && kind != CellEditing::Name)) return false;
  return writeText(row, column, text);
}

void CellTable::writeChoice(int, int, int) {}
void CellTable::writeToggle(int, int) {}
bool CellTable::writeText(int, int, std::u16string_view) { return false; }

}  // namespace tamberlin
