/*
 * Declares the three DTMF cell tables and the column enum each one uses. The form builds each
 * table with a function that returns the selected codeplug. The read methods are public and
 * describe headers, rows, text, editing kind and drop-down items. The write methods are protected
 * overrides reached through the CellTable base. The encode table declares no choices or value, so
 * its Message column can only be edited as text.
 */
#pragma once

#include "codeplug/cell_table.h"

// The three lists of the DTMF block. Each has a fixed length and no list
// operations: every cell but the number is edited in place.
namespace tamberlin {

// The enumerators must stay in the same order as the names in headers(), because each method casts
// the column index straight to this enum.
enum class DtmfSystemColumn {
  Number,
  SideTone,
  PttId,
  GroupCode,
  NextSequence,
  AutoResetTime,
  KeyUpEncode,
  KeyDownEncode,
  FirstDigitDelay,
  FirstDigitTime,
  DigitDurationTime,
  DigitIntervalTime,
  StarHashDigitTime,
  DKeyAssignment,
};

class DtmfSystemTable final : public CellTable {
 public:
  using CellTable::CellTable;

  std::vector<std::string_view> headers() const override;
  int rowCount() const override;
  std::string text(int row, int column) const override;
  CellEditing editing(int column) const override;
  TextCellRule textRule(int column) const override;
  std::vector<ChoiceItem> choices(int row, int column) const override;
  std::optional<int> value(int row, int column) const override;

 protected:
  // Only side tone is a toggle, and only the two encode strings are text; every other editable
  // column goes through writeChoice.
  void writeChoice(int row, int column, int value) override;
  void writeToggle(int row, int column) override;
  bool writeText(int row, int column, std::u16string_view text) override;
};

// Column 1 is Message, the column the form gives a fixed width.
enum class DtmfEncodeColumn { Number, Message };

class DtmfEncodeTable final : public CellTable {
 public:
  using CellTable::CellTable;

  std::vector<std::string_view> headers() const override;
  int rowCount() const override;
  std::string text(int row, int column) const override;
  CellEditing editing(int column) const override;
  TextCellRule textRule(int column) const override;

 protected:
  bool writeText(int row, int column, std::u16string_view text) override;
};

// Same rule as for the system columns: this order must match the order of
// DtmfDecodeTable::headers().
enum class DtmfDecodeColumn { Number, ResponseType, DecodeType, Ack, RevertChannel, DtmfId, AckDelayTime };

class DtmfDecodeTable final : public CellTable {
 public:
  using CellTable::CellTable;

  std::vector<std::string_view> headers() const override;
  int rowCount() const override;
  std::string text(int row, int column) const override;
  CellEditing editing(int column) const override;
  TextCellRule textRule(int column) const override;
  std::vector<ChoiceItem> choices(int row, int column) const override;
  std::optional<int> value(int row, int column) const override;

 protected:
  void writeChoice(int row, int column, int value) override;
  bool writeText(int row, int column, std::u16string_view text) override;
};

}  // namespace tamberlin
