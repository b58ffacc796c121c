/*
 * Builds a list editor's panel: a counter title, the list view with its model and controller, and
 * buttons whose set depends on the operations the editor asks for. The controller runs every
 * operation; the panel only wires buttons to it. Whenever the records, the selection or the
 * controller report a change, the panel rewrites the title, enables the buttons and emits
 * selectionChanged for the editor.
 */
#include "ui/list_editor_panel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "codeplug/c_codeplug.h"
#include "ui/disabled_reason.h"
#include "ui/list_view.h"
#include "ui/move_button.h"

namespace tamberlin {

ListEditorPanel::ListEditorPanel(Prompt& prompt, ListEditorController::SlotSource slot,
                                 ListEditorController::SectionSource section, QStringList headers,
                                 ListTableModel::CellText cell, ListPanelOperations operations,
                                 QWidget* parent)
    : QWidget(parent), section_(section) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(this);
  title_->setObjectName("TitleLabel");
  layout->addWidget(title_);

  view_ = new ListView(this);
  view_->setObjectName("ListView");
  // The model asks the controller for its row count, but the controller needs the model to be
  // built first; until then the model sees 0 rows.
  controller_ = nullptr;
  model_ = new ListTableModel(
      std::move(headers), [this] { return controller_ ? controller_->used() : 0; }, std::move(cell), this);
  view_->setModel(model_);
  // Column 0 is an 8-pixel strip; column 1 fits five digits plus 16 pixels.
  view_->horizontalHeader()->resizeSection(0, 8);
  view_->horizontalHeader()->resizeSection(1, fontMetrics().horizontalAdvance("00000") + 16);
  layout->addWidget(view_, 1);
  controller_ = new ListEditorController(view_, model_, prompt, std::move(slot), std::move(section), this);
  model_->refresh();
  // The controller offers every operation; an editor without some drops them.
  if (!operations.moves)
    disconnect(view_, &ListView::moveRequested, controller_, &ListEditorController::move);
  if (!operations.popupMenu)
    disconnect(view_, &ListView::menuRequested, controller_, &ListEditorController::showMenu);

  buttons_ = new QGridLayout;
  add_ = new QPushButton("Add", this);
  add_->setObjectName("AddBitBtn");
  insert_ = nullptr;
  if (operations.insert) {
    insert_ = new QPushButton("Insert", this);
    insert_->setObjectName("InsertBitBtn");
  }
  delete_ = new QPushButton("Delete", this);
  delete_->setObjectName("DeleteBitBtn");
  buttons_->addWidget(add_, 0, 0);
  if (insert_) buttons_->addWidget(insert_, 0, 1);
  // Without Insert, Delete takes column 1, next to Add.
  buttons_->addWidget(delete_, 0, insert_ ? 2 : 1);
  if (operations.moves) {
    // Only the moves by 1 are offered here, on a second row under the list buttons.
    auto* up = new MoveButton(1, 10, "Move entry up by 1 place", this);
    up->setObjectName("MoveUpBitBtn");
    up->setText("Up");
    auto* down = new MoveButton(-1, -10, "Move entry down by 1 place", this);
    down->setObjectName("MoveDownBitBtn");
    down->setText("Down");
    for (MoveButton* button : {up, down}) {
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      moveButtons_.push_back(button);
      connect(button, &MoveButton::moveRequested, controller_, &ListEditorController::move);
    }
    buttons_->addWidget(up, 1, 0);
    buttons_->addWidget(down, 1, 1);
  }
  layout->addLayout(buttons_);

  connect(add_, &QPushButton::clicked, controller_, &ListEditorController::add);
  if (insert_) connect(insert_, &QPushButton::clicked, controller_, &ListEditorController::insert);
  connect(delete_, &QPushButton::clicked, controller_, &ListEditorController::deleteSelection);
  // One handler serves all three sources of change, so the title and buttons follow operation
  // results, written records and clicks in the view alike.
  auto changed = [this] {
    updateCounterAndButtons();
    emit selectionChanged();
  };
  connect(controller_, &ListEditorController::listChanged, this, changed);
  connect(controller_, &ListEditorController::selectionReplaced, this, changed);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, changed);
}

void ListEditorPanel::refresh(bool clearSelection) {
  // A name being typed is kept rather than dropped with the rows, unless the
  // slot changed under it: it belongs to a record of the slot that went.
  if (!clearSelection) view_->commitOpenEditors();
  if (clearSelection) view_->clearSelection();
  model_->refresh();
  updateCounterAndButtons();
  emit selectionChanged();
}

void ListEditorPanel::updateCounterAndButtons() {
  const auto section = controller_->section();
  const std::vector<int> rows = view_->selectedRows();
  const int used = controller_->used();
  static const c_codeplug noCodeplug;
  // The fallback section comes from an empty codeplug, so the title still names the list when no
  // codeplug is loaded. value_or evaluates this argument even when a section exists.
  const ListSection shown = section.value_or(section_(noCodeplug));
  title_->setText(QString::fromStdString(
      listCounterText(shown, section.has_value(), used, static_cast<int>(rows.size()))));
  // Add and Insert need a list with room: 30 used of a capacity of 30 turns them off.
  const bool room = controller_->hasList() && used < controller_->capacity();
  const bool any = !rows.empty();
  setEnabledSaying(add_, room, noRoomReason(controller_->hasList()));
  if (insert_) setEnabledSaying(insert_, room, noRoomReason(controller_->hasList()));
  setEnabledSaying(delete_, any, nothingSelectedReason());
  // Up is off when the first selected row is row 0, and Down is off when the last selected row is
  // the last record. With 10 used and rows {0, 3} selected, Up is off and Down is on.
  const bool first = any && rows.front() == 0;
  const bool last = any && rows.back() == used - 1;
  for (MoveButton* button : moveButtons_) {
    const bool up = button->objectName() == "MoveUpBitBtn";
    setEnabledSaying(button, any && (up ? !first : !last), up ? moveUpReason(any) : moveDownReason(any));
  }
}

void ListEditorPanel::tick() {
  for (MoveButton* button : moveButtons_) button->tick();
}

}  // namespace tamberlin
