/*
 * Shows the GPS tab as one CellTableList over a GpsSystemTable. The table asks for the selected
 * codeplug through a callback on every access, so it follows the current selection. Refreshing
 * enables the form only while a codeplug is selected; refreshShown also passes commit to the list.
 */
#include "editors/gps/gps_form.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/cell_table_list.h"
#include "ui/lock_window.h"

namespace tamberlin {

TGPSForm::TGPSForm(EditorContext context, QWidget* parent)
    : EditorForm(context, parent), table_([this] { return selectedCodeplug(); }) {
  setObjectName("TGPSForm");
  setWindowTitle("GPS");
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel("GPS List ", this);
  title->setObjectName("TitleLabel");
  list_ = new CellTableList(table_, "ListView", this);
  title->setBuddy(list_);
  layout->addWidget(title);
  layout->addWidget(list_, 1);
  QHeaderView* header = list_->horizontalHeader();
  // Columns from 2 on get the width of the longest header text plus 24 pixels of padding.
  const int widest = fontMetrics().horizontalAdvance("Default GPS Report Interval") + 24;
  for (int column = 2; column < list_->tableModel()->columnCount(); ++column)
    header->resizeSection(column, widest);
  refreshAll();
}

void TGPSForm::refresh(bool commit) {
  const LockWindow lock(this);
  setEnabled(selectedCodeplug() != nullptr);
  list_->refresh(commit);
}

// refreshAll passes commit as false and refreshShown passes it as true; both go through the same
// path.
void TGPSForm::refreshAll() { refresh(false); }
void TGPSForm::refreshShown() { refresh(true); }

}  // namespace tamberlin
