#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/settings_fields.h"

namespace tamberlin {

class c_codeplug;

// How a double-click edits a cell.
enum class CellEditing {
  None,    // the cell only shows
  Choice,  // a drop-down of the cell's choices
  Toggle,  // the double-click itself flips the value; no box opens
  Text,    // an edit box limited by the column's rule
  Name,    // the edit box of a record name
};

// What the edit box over a text cell lets the user type or paste.
struct TextCellRule {
  int maxLength = 0;
  std::string_view accepted;  // every character that may be typed
};

// A list whose cells are read from the codeplug each time they are drawn and
// edited in place, for the editors of fixed blocks and small lists. Columns
// count from 0, the number column.
class CellTable {
 public:
  using SlotSource = std::function<c_codeplug*()>;

  explicit CellTable(SlotSource slot) : slot_(std::move(slot)) {}
  virtual ~CellTable() = default;
  CellTable(const CellTable&) = delete;
  CellTable& operator=(const CellTable&) = delete;

  virtual std::vector<std::string_view> headers() const = 0;
  // The rows shown; 0 while the slot holds no codeplug.
  virtual int rowCount() const = 0;
  virtual std::string text(int row, int column) const = 0;

  virtual CellEditing editing(int column) const;
  virtual TextCellRule textRule(int column) const;
  // What the drop-down over a cell offers; empty: no drop-down opens.
  virtual std::vector<ChoiceItem> choices(int row, int column) const;
  // The choice a drop-down opens on; nothing selects no item.
  virtual std::optional<int> value(int row, int column) const;

  // Writes a value the cell's drop-down offers; any other value, row or
  // column writes nothing and gives false.
  bool choose(int row, int column, int value);
  bool toggle(int row, int column);
  // Writes the text of a committed edit box; false when nothing was written.
  bool commitText(int row, int column, std::u16string_view text);

 protected:
  // The selected slot while it holds a codeplug, else nullptr.
  c_codeplug* slot() const;
  bool validCell(int row, int column) const;

  // Called with a checked row and column.
  virtual void writeChoice(int row, int column, int value);
  virtual void writeToggle(int row, int column);
  virtual bool writeText(int row, int column, std::u16string_view text);

 private:
  SlotSource slot_;
};

}  // namespace tamberlin
