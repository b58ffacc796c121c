#pragma once

class QWidget;

namespace tamberlin {

// Selects record `number` (1-based) in the first list of an editor and
// scrolls it into view; nothing for an editor without a list or a number
// outside it.
void selectListRecord(QWidget* editor, int number);

}  // namespace tamberlin
