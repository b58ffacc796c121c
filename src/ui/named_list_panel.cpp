/*
 * Builds a standard list panel with blank, "No." and "Name" columns whose text is read from the
 * current slot's section when drawn, and makes the Name column renamable in place through a
 * NameDelegate and a writer that renames the record.
 */
#include "ui/named_list_panel.h"

#include "codeplug/c_codeplug.h"
#include "ui/list_view.h"
#include "ui/name_delegate.h"

namespace tamberlin {

namespace {
constexpr int kNameColumn = 2;
}  // namespace

ListEditorPanel* createNamedListPanel(Prompt& prompt, ListEditorController::SlotSource slot,
                                      ListEditorController::SectionSource section,
                                      std::u16string refusedInNames, QWidget* parent) {
  auto* panel = new ListEditorPanel(
      prompt, slot, section, {"", "No.", "Name"},
      [slot, section](int row, int column) -> QString {
        c_codeplug* s = slot();
        // Without a loaded codeplug every cell is blank; column 0 is always blank.
        if (!s || column == 0) return {};
        // The number is 1-based: row 0 shows "1".
        if (column == 1) return QString::number(row + 1);
        const ListSection records = section(*s);
        // The engine is made anew for each cell from the current slot and section, so a slot
        // change needs no new panel.
        const std::u16string name = ListEngine(*s, records).displayName(row);
        return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
      },
      ListPanelOperations{}, parent);
  panel->view()->setCellDelegate(kNameColumn, new NameDelegate(std::move(refusedInNames), panel->view()));
  panel->model()->setEditable(kNameColumn, [slot, section](int row, int, const QVariant& text) {
    c_codeplug* s = slot();
    if (!s) return false;
    const ListSection records = section(*s);
    // rename's result is passed back; false leaves the record unchanged and the model sends no
    // cellWritten.
    return ListEngine(*s, records).rename(row, text.toString().toStdU16String());
  });
  return panel;
}

}  // namespace tamberlin
