/*
 * Adds a greyed, centred note to the sheet, creating a vertical layout when the sheet has none,
 * and returns the label.
 */
#include "ui/missing_editor_note.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace tamberlin {

QLabel* showMissingEditorNote(QWidget* sheet) {
  auto* note = new QLabel(QObject::tr("This section cannot be edited in this version yet."), sheet);
  note->setObjectName("MissingEditorLabel");
  note->setAlignment(Qt::AlignCenter);
  note->setEnabled(false);
  QLayout* layout = sheet->layout();
  if (layout == nullptr) layout = new QVBoxLayout(sheet);
  layout->addWidget(note);
  return note;
}

}  // namespace tamberlin
