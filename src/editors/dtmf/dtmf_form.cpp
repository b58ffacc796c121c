/*
 * Builds the DTMF editor window. It puts three cell tables on the "System", "Encode" and "Decode"
 * tab pages, each shown by a CellTableList. Each table reads the codeplug through a lambda, so it
 * always sees the codeplug selected at that moment. refresh locks the window, enables it only
 * while a codeplug is selected, and refreshes all three lists. refreshAll passes false to the
 * lists; refreshShown and a tab change pass true.
 */
#include "editors/dtmf/dtmf_form.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/cell_table_list.h"
#include "ui/lock_window.h"

namespace tamberlin {

// The tables hold a function rather than a codeplug, so a change of selection needs no new table;
// without a codeplug their row counts are 0.
TDTMFForm::TDTMFForm(EditorContext context, QWidget* parent)
    : EditorForm(context, parent),
      systems_([this] { return selectedCodeplug(); }),
      encodes_([this] { return selectedCodeplug(); }),
      decodes_([this] { return selectedCodeplug(); }) {
  setObjectName("TDTMFForm");
  setWindowTitle("DTMF");
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl");
  systemList_ = new CellTableList(systems_, "SystemListView", pages_);
  encodeList_ = new CellTableList(encodes_, "EncodeListView", pages_);
  decodeList_ = new CellTableList(decodes_, "DecodeListView", pages_);
  pages_->addTab(systemList_, "System");
  pages_->addTab(encodeList_, "Encode");
  pages_->addTab(decodeList_, "Decode");
  layout->addWidget(pages_);
  // A page that comes to the front shows what the others changed (an
  // encode string that an acknowledgement may now name).
  connect(pages_, &QTabWidget::currentChanged, this, [this] { refresh(true); });
  refreshAll();
  // Every column fits its contents, and the last one takes up the remaining width.
  for (CellTableList* list : {systemList_, encodeList_, decodeList_}) {
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->horizontalHeader()->setStretchLastSection(true);
  }
  // Column 1 of the encode list is "Message". Only this column leaves resize-to-contents: it gets
  // the width of "00000" plus 16 pixels.
  encodeList_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
  encodeList_->horizontalHeader()->resizeSection(1, fontMetrics().horizontalAdvance("00000") + 16);
}

// `commit` is passed unchanged to each of the three lists, so every page is redrawn, not only the
// one in front.
void TDTMFForm::refresh(bool commit) {
  const LockWindow lock(this);
  setEnabled(selectedCodeplug() != nullptr);
  for (CellTableList* list : {systemList_, encodeList_, decodeList_}) list->refresh(commit);
}

void TDTMFForm::refreshAll() { refresh(false); }
void TDTMFForm::refreshShown() { refresh(true); }

}  // namespace tamberlin
