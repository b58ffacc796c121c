#pragma once

#include "ui/cell_editor_delegate.h"

namespace tamberlin {

// The in-place edit box over a number cell: digits only (or the given
// characters: hexadecimal or DTMF digits), at most `maxLength`, the current
// text selected when it opens. Nothing else can be typed or pasted.
class DigitsDelegate : public CellEditorDelegate {
  Q_OBJECT

 public:
  DigitsDelegate(int maxLength, QObject* parent, QString accepted = QStringLiteral("0123456789"))
      : CellEditorDelegate(parent), maxLength_(maxLength), accepted_(std::move(accepted)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;

 private:
  int maxLength_;
  QString accepted_;
};

}  // namespace tamberlin
