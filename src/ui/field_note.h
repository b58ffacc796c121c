#pragma once

class QString;
class QWidget;

namespace tamberlin {

// Tells the user that what the field stored differs from what was typed (a
// value limited to its range): a tip beside the field, and the same line in
// the main window's status bar, which keeps it after the tip has gone.
void showFieldNote(QWidget* field, const QString& note);

}  // namespace tamberlin
