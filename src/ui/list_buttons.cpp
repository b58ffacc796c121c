/*
 * Builds a list editor's button grid: Add, Insert and Delete on the first row, and four move
 * buttons in a row spanning all three columns below them. Clicks go straight to the controller's
 * add, insert, deleteSelection and move. The editor later enables the buttons through showState or
 * setMoveEnabled and drives held move buttons through tick.
 */
#include "ui/list_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/disabled_reason.h"
#include "ui/list_editor_controller.h"
#include "ui/move_button.h"

namespace tamberlin {

ListButtons::ListButtons(QWidget* parent, ListEditorController* controller) : QGridLayout() {
  add = new QPushButton("Add", parent);
  add->setObjectName("AddBitBtn");
  insert = new QPushButton("Insert", parent);
  insert->setObjectName("InsertBitBtn");
  remove = new QPushButton("Delete", parent);
  remove->setObjectName("DeleteBitBtn");
  addWidget(add, 0, 0);
  addWidget(insert, 0, 1);
  addWidget(remove, 0, 2);
  connect(add, &QPushButton::clicked, controller, &ListEditorController::add);
  connect(insert, &QPushButton::clicked, controller, &ListEditorController::insert);
  connect(remove, &QPushButton::clicked, controller, &ListEditorController::deleteSelection);
  // The sign of a distance sets the direction: positive moves entries up and negative moves them
  // down.
  struct MoveDefinition {
    const char* name;
    const char* text;
    int distance, shiftDistance;
    const char* hint;
  };
  const MoveDefinition moves[] = {
      {"MoveUpBitBtn", "Up", 1, 10, "Move entry up by 1 place"},
      {"MoveDownBitBtn", "Down", -1, -10, "Move entry down by 1 place"},
      {"MoveUp10BitBtn", "Up 10", 10, 100, "Move entry up by 10 places"},
      {"MoveDown10BitBtn", "Down 10", -10, -100, "Move entry down by 10 places"},
  };
  auto* moveRow = new QHBoxLayout;
  for (const MoveDefinition& m : moves) {
    auto* button = new MoveButton(m.distance, m.shiftDistance, m.hint, parent);
    button->setObjectName(m.name);
    button->setText(m.text);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    moveRow->addWidget(button);
    moves_.push_back(button);
    connect(button, &MoveButton::moveRequested, controller, &ListEditorController::move);
  }
  // Row 1, column 0, one row high and three columns wide, so the move buttons stretch under all
  // three list buttons.
  addLayout(moveRow, 1, 0, 1, 3);
}

void ListButtons::tick() {
  for (MoveButton* button : moves_) button->tick();
}

void ListButtons::setMoveEnabled(bool up, bool down) {
  // The "MoveUp" prefix matches both up buttons (by 1 and by 10) and every other name gets the
  // down flag, so each flag covers a pair.
  for (MoveButton* button : moves_) button->setEnabled(button->objectName().startsWith("MoveUp") ? up : down);
}

void ListButtons::showState(bool hasList, bool room, bool anySelected, bool up, bool down) {
  // Add and Insert share one condition, and their disabled reason depends on whether a list is
  // there at all.
  setEnabledSaying(add, room, noRoomReason(hasList));
  setEnabledSaying(insert, room, noRoomReason(hasList));
  setEnabledSaying(remove, anySelected, nothingSelectedReason());
  for (MoveButton* button : moves_) {
    const bool isUp = button->objectName().startsWith("MoveUp");
    // The move reasons take anySelected, so a disabled move button can tell "nothing selected"
    // apart from "already at the end".
    setEnabledSaying(button, isUp ? up : down,
                     isUp ? moveUpReason(anySelected) : moveDownReason(anySelected));
  }
}

}  // namespace tamberlin
