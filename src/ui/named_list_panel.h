#pragma once

#include <string>

#include "ui/list_editor_panel.h"

namespace tamberlin {

// The panel of a list whose records show their number and name (columns
// blank, "No.", "Name"), the name edited in place. Besides the characters no
// name may hold, `refusedInNames` are refused while typing.
ListEditorPanel* createNamedListPanel(Prompt& prompt, ListEditorController::SlotSource slot,
                                      ListEditorController::SectionSource section,
                                      std::u16string refusedInNames, QWidget* parent);

}  // namespace tamberlin
