/*
 * Creates a frameless line edit limited in length and to the accepted characters. It opens holding
 * the cell's trimmed text, all selected.
 */
#include "ui/digits_delegate.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace tamberlin {

QWidget* DigitsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName("InPlaceEdit");
  edit->setMaxLength(maxLength_);
  // escape keeps characters such as '-' or ']' literal inside the class. With the default
  // "0123456789" the pattern is [0123456789]*, which also accepts empty text.
  edit->setValidator(new QRegularExpressionValidator(
      QRegularExpression("[" + QRegularExpression::escape(accepted_) + "]*"), edit));
  edit->setFrame(false);
  return track(edit);
}

void DigitsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!edit) return;
  edit->setText(index.data(Qt::EditRole).toString().trimmed().left(maxLength_));
  edit->selectAll();
}

}  // namespace tamberlin
