#pragma once

#include "codeplug/cell_table.h"

namespace tamberlin {

enum class EmergencyColumn {
  Number,
  Name,
  AlarmType,
  AlarmMode,
  RevertChannel,
  ImpoliteRetries,
  PoliteRetries,
  HotMicDuration,
};

// The emergency systems as their list shows them: every cell but the number
// is edited in place, the name in an edit box, the others with a drop-down.
class EmergencySystemTable final : public CellTable {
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
  bool writeText(int row, int column, std::u16string_view text) override;
};

}  // namespace tamberlin
