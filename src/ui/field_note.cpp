#include "ui/field_note.h"

#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QToolTip>
#include <QWidget>

namespace tamberlin {

void showFieldNote(QWidget* field, const QString& note) {
  if (field->isVisible()) QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), note, field);
  // A status tip travels up to the main window, which shows it in its status bar.
  QStatusTipEvent tip(note);
  QCoreApplication::sendEvent(field, &tip);
}

}  // namespace tamberlin
