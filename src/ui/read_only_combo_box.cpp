#include "ui/read_only_combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tamberlin {

ReadOnlyComboBox::ReadOnlyComboBox(QWidget* parent) : QComboBox(parent) {
  // An editable box with a read-only edit draws like the read-only line edits.
  setEditable(true);
  lineEdit()->setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
  lineEdit()->setFocusPolicy(Qt::NoFocus);
  setStyleSheet("QComboBox::drop-down { width: 0px; border: none; } QComboBox::down-arrow { image: none; }");
}

void ReadOnlyComboBox::keyPressEvent(QKeyEvent* event) {
  // Tab moves on; every key that would pick another item does nothing.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    QComboBox::keyPressEvent(event);
    return;
  }
  event->ignore();
}

void ReadOnlyComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

void ReadOnlyComboBox::mousePressEvent(QMouseEvent* event) { event->ignore(); }

}  // namespace tamberlin
