#include "ui/read_only_combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>

namespace tamberlin {

ReadOnlyComboBox::ReadOnlyComboBox(QWidget* parent) : QComboBox(parent) {
  // An editable box with a read-only edit draws like the read-only line edits.
  setEditable(true);
  lineEdit()->setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
  lineEdit()->setFocusPolicy(Qt::NoFocus);
}

// Drawn as a read-only edit box: a frame without the drop-down button.
void ReadOnlyComboBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = rect();
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
}

void ReadOnlyComboBox::fitText() {
  const int margin = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  lineEdit()->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
}

void ReadOnlyComboBox::resizeEvent(QResizeEvent* event) {
  QComboBox::resizeEvent(event);
  fitText();
}

void ReadOnlyComboBox::showEvent(QShowEvent* event) {
  QComboBox::showEvent(event);
  fitText();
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
