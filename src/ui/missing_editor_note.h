#pragma once

class QLabel;
class QWidget;

namespace tamberlin {

// Fills the sheet of a tab whose editor is not built yet with one centred
// line saying so, rather than leaving a blank page.
QLabel* showMissingEditorNote(QWidget* sheet);

}  // namespace tamberlin
