#pragma once

#include "codeplug/cell_table.h"

namespace tamberlin {

enum class GpsColumn { Number, RevertChannel, ReportInterval, DestinationContact };

// The 16 GPS systems: a fixed list whose cells are chosen from drop-downs.
// "Current Channel", "Off" and "None" store 0 in the first system and the
// all-ones value in the others; both read back as the same choice.
class GpsSystemTable final : public CellTable {
 public:
  using CellTable::CellTable;

  std::vector<std::string_view> headers() const override;
  int rowCount() const override;
  std::string text(int row, int column) const override;
  CellEditing editing(int column) const override;
  std::vector<ChoiceItem> choices(int row, int column) const override;
  std::optional<int> value(int row, int column) const override;

 protected:
  void writeChoice(int row, int column, int value) override;
};

}  // namespace tamberlin
