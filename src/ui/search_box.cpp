/*
 * Swallows Esc by accepting it; every other key gets the line edit's normal handling.
 */
#include "ui/search_box.h"

#include <QKeyEvent>

namespace tamberlin {

void SearchBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace tamberlin
