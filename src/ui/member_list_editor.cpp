/*
 * Edits a MemberList with two lists side by side: records still available on the left, members on
 * the right, moved across by buttons, double-clicks and drags and reordered by the move buttons
 * and Ctrl+Up/Down. Both lists are vectors of record numbers (available_, members_) that the
 * models read through cell(). Adding and removing go through the list functions and then
 * changed(), which signals at once and rebuilds both vectors and models through a queued
 * refresh(); moving rebuilds only members_ in place. updateState derives the counter title and
 * button states from members_, the capacity and both selections. A drag carries only a mark naming
 * the editor and its source list; the rows that move are that list's selection when the drop
 * lands.
 */
#include "ui/member_list_editor.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

#include "codeplug/list_engine.h"
#include "ui/disabled_reason.h"
#include "ui/list_table_model.h"
#include "ui/list_view.h"
#include "ui/move_button.h"

namespace tamberlin {

namespace {

// A MIME type only this editor writes; drags from anywhere else lack it and acceptsDrop refuses
// them.
constexpr const char* kDragFormat = "application/x-tamberlin-member-rows";

// Drops land on the viewport, so it takes them as the view does.
void setDropsAccepted(QAbstractItemView* view, bool accepted) {
  view->setAcceptDrops(accepted);
  view->viewport()->setAcceptDrops(accepted);
}

class DraggableRows final : public ListTableModel {
 public:
  using ListTableModel::ListTableModel;
  // Rows are dragged; the space below them (the root index) is not a row.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // An invalid index stands for the space below the last row, so only real rows get the drag
    // flag.
    const Qt::ItemFlags own = ListTableModel::flags(index);
    return index.isValid() ? own | Qt::ItemIsDragEnabled : own;
  }
  // Only moving is offered, matching the MoveAction that startDrag executes.
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
};

// One of the two lists: rows dragged from it carry the editor's mark, and the
// editor takes the other list's rows dropped on it.
class MemberDragView final : public ListView {
 public:
  MemberDragView(MemberListEditor* editor, QWidget* parent) : ListView(parent), editor_(editor) {
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropsAccepted(this, true);
  }

 protected:
  // The proposed actions are ignored; the drag always carries just the editor's mark, never the
  // row data.
  void startDrag(Qt::DropActions) override {
    auto* drag = new QDrag(this);
    drag->setMimeData(editor_->dragData(this));
    drag->exec(Qt::MoveAction);
  }
  void dragEnterEvent(QDragEnterEvent* event) override {
    // Entering and moving give the same answer, so the cursor shows no drop wherever the mark does
    // not fit this list.
    answer(event, editor_->acceptsDrop(event->mimeData(), this));
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    answer(event, editor_->acceptsDrop(event->mimeData(), this));
  }
  void dropEvent(QDropEvent* event) override { answer(event, editor_->dropRows(event->mimeData(), this)); }

 private:
  // An accepted drop always reports MoveAction, whatever modifier keys proposed; a refused one is
  // ignored so Qt shows the no-drop cursor.
  static void answer(QDropEvent* event, bool accepted) {
    if (accepted) {
      event->setDropAction(Qt::MoveAction);
      event->accept();
    } else {
      event->ignore();
    }
  }

  MemberListEditor* editor_;
};

QLabel* titleLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

MemberListEditor::MemberListEditor(MemberListTexts texts, int capacity, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)), capacity_(capacity) {
  // Each editor gets its own id, counting up from 1 in this process; the drag mark carries it, so
  // two editors never take each other's rows.
  static int editors = 0;
  id_ = ++editors;
  QStringList headers;
  // A string_view need not end in a null character, so its data and size are passed together.
  for (std::string_view header : texts_.headers) headers << QString::fromUtf8(header.data(), header.size());

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* availableSide = new QVBoxLayout;
  availableTitle_ = titleLabel("AvailableTitleLabel", this);
  availableTitle_->setText(QString::fromUtf8(texts_.availableTitle.data(), texts_.availableTitle.size()));
  availableView_ = new MemberDragView(this, this);
  availableView_->setObjectName("AvailableListView");
  availableModel_ = new DraggableRows(
      headers, [this] { return static_cast<int>(available_.size()); },
      [this](int row, int column) { return cell(available_, row, column); }, this);
  availableView_->setModel(availableModel_);
  availableSide->addWidget(availableTitle_);
  availableSide->addWidget(availableView_, 1);

  auto* middle = new QVBoxLayout;
  add_ = new QPushButton("Add >", this);
  add_->setObjectName("AddToMemberBitBtn");
  remove_ = new QPushButton("< Remove", this);
  remove_->setObjectName("DeleteFromMemberBitBtn");
  middle->addStretch(1);
  middle->addWidget(add_);
  middle->addWidget(remove_);
  middle->addStretch(1);

  auto* memberSide = new QVBoxLayout;
  membersTitle_ = titleLabel("MembersTitleLabel", this);
  memberView_ = new MemberDragView(this, this);
  memberView_->setObjectName("MemberListView");
  memberModel_ = new DraggableRows(
      headers, [this] { return static_cast<int>(members_.size()); },
      [this](int row, int column) { return cell(members_, row, column); }, this);
  memberView_->setModel(memberModel_);
  // Up gives positive distances (1, then 10) and Down negative ones, the same signs ListView uses
  // for Ctrl+Up/Down.
  up_ = new MoveButton(1, 10, "Move entry up by 1 place", this);
  up_->setObjectName("MemberMoveUpBitBtn");
  up_->setText("Up");
  down_ = new MoveButton(-1, -10, "Move entry down by 1 place", this);
  down_->setObjectName("MemberMoveDownBitBtn");
  down_->setText("Down");
  auto* moves = new QHBoxLayout;
  for (MoveButton* button : {up_, down_}) {
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    moves->addWidget(button);
    connect(button, &MoveButton::moveRequested, this, &MemberListEditor::moveSelected);
  }
  memberSide->addWidget(membersTitle_);
  memberSide->addWidget(memberView_, 1);
  memberSide->addLayout(moves);

  for (ListView* view : {availableView_, memberView_}) {
    QHeaderView* header = view->horizontalHeader();
    // Column 0 is narrowed to 8 pixels and stays blank, since cell() returns nothing for it;
    // column 1 fits five digits plus 16 pixels.
    header->resizeSection(0, 8);
    header->resizeSection(1, fontMetrics().horizontalAdvance("00000") + 16);
    // The name takes what the number and the last column leave, so a narrow
    // list cuts no name short while there is room.
    if (headers.size() > 3) {
      header->setStretchLastSection(false);
      header->setSectionResizeMode(2, QHeaderView::Stretch);
      // The last column gets a fixed width fitting "Unknown 0000" plus 16 pixels.
      header->resizeSection(3, fontMetrics().horizontalAdvance("Unknown 0000") + 16);
    } else {
      header->setStretchLastSection(true);
    }
    // A view has its selection model only after setModel, so this connection must come after it.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MemberListEditor::updateState);
  }
  layout->addLayout(availableSide, 1);
  layout->addLayout(middle);
  layout->addLayout(memberSide, 1);

  connect(add_, &QPushButton::clicked, this, &MemberListEditor::addSelected);
  connect(remove_, &QPushButton::clicked, this, &MemberListEditor::removeSelected);
  connect(availableView_, &QAbstractItemView::doubleClicked, this, &MemberListEditor::addSelected);
  connect(memberView_, &QAbstractItemView::doubleClicked, this, &MemberListEditor::removeSelected);
  connect(memberView_, &ListView::moveRequested, this, &MemberListEditor::moveSelected);
  // Without a list both vectors are empty and updateState shows the no-list reasons.
  refresh();
}

MemberListEditor::~MemberListEditor() = default;

void MemberListEditor::setList(std::unique_ptr<MemberList> list) {
  list_ = std::move(list);
  refresh();
}

void MemberListEditor::setCapacity(int capacity) {
  capacity_ = capacity;
  updateState();
}

void MemberListEditor::setDragEnabled(bool enabled) {
  for (ListView* view : {availableView_, memberView_}) {
    view->setDragEnabled(enabled);
    setDropsAccepted(view, enabled);
  }
}

// capacity_ counts only while no list is set; once a list is set its own capacity wins, so
// setCapacity then changes nothing shown.
int MemberListEditor::capacity() const { return list_ ? list_->capacity() : capacity_; }

QString MemberListEditor::cell(const std::vector<int>& numbers, int row, int column) const {
  // Columns are 1-based into cells(): column 1 shows cells[0]; column 0, a missing list and rows
  // outside the vector give blanks.
  if (!list_ || column < 1 || row < 0 || row >= static_cast<int>(numbers.size())) return {};
  const std::vector<std::u16string> cells = list_->cells(numbers[static_cast<size_t>(row)]);
  // A record with fewer cells than columns leaves the remaining columns blank.
  if (column > static_cast<int>(cells.size())) return {};
  const std::u16string& text = cells[static_cast<size_t>(column - 1)];
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

void MemberListEditor::refresh() {
  // Both vectors are read anew from the list, or emptied when there is none, before the models
  // take their counts again.
  members_ = list_ ? members(*list_) : std::vector<int>{};
  available_ = list_ ? availableRecords(*list_) : std::vector<int>{};
  availableModel_->refresh();
  memberModel_->refresh();
  updateState();
}

void MemberListEditor::updateState() {
  const bool shown = list_ != nullptr;
  const int count = static_cast<int>(members_.size());
  membersTitle_->setText(QString::fromStdString(
      memberCounterText(texts_.counterText, texts_.upToText, shown, count, capacity())));
  // Without a list -1 is passed as the count; the member selection goes over as rows.
  const MemberButtonState state = memberButtonState(
      shown ? count : -1, capacity(), !availableView_->selectedRows().empty(), memberView_->selectedRows());
  const bool anyMember = !memberView_->selectedRows().empty();
  const QString noList = tr("Select exactly one record in the list on the left first.");
  // Reasons are chosen in order: no list, then full, then nothing selected; with 16 members of 16
  // Add says the list is full.
  const QString addReason = !shown                ? noList
                            : count >= capacity() ? tr("The member list is full.")
                                                  : tr("Select the records to add on the left first.");
  setEnabledSaying(add_, state.add, addReason);
  setEnabledSaying(remove_, state.remove, shown ? tr("Select the members to remove first.") : noList);
  setEnabledSaying(up_, state.moveUp, shown ? moveUpReason(anyMember) : noList);
  setEnabledSaying(down_, state.moveDown, shown ? moveDownReason(anyMember) : noList);
}

void MemberListEditor::changed() {
  emit membersChanged();
  // The lists are rebuilt once the click, double-click or drop has finished.
  QMetaObject::invokeMethod(this, &MemberListEditor::refresh, Qt::QueuedConnection);
}

void MemberListEditor::addSelected() {
  if (!list_) return;
  // When the list is full nothing is added, and updateState makes Add show why.
  if (static_cast<int>(members_.size()) >= list_->capacity()) {
    updateState();
    return;
  }
  std::vector<int> numbers;
  for (int row : availableView_->selectedRows()) {
    // Rows beyond the vector are skipped in case the model still holds an older, longer count.
    if (row < static_cast<int>(available_.size())) numbers.push_back(available_[static_cast<size_t>(row)]);
  }
  if (numbers.empty()) return;
  addMembers(*list_, numbers);
  changed();
}

void MemberListEditor::removeSelected() {
  const std::vector<int> rows = memberView_->selectedRows();
  if (!list_ || rows.empty()) return;
  // The rows were read above, so clearing the selection does not change what is removed.
  memberView_->clearSelection();
  removeMembers(*list_, rows);
  changed();
}

void MemberListEditor::moveSelected(int distance) {
  const std::vector<int> rows = memberView_->selectedRows();
  if (!list_ || rows.empty()) return;
  // When the returned rows equal the old ones nothing moved, so nothing is redrawn or signalled.
  const std::vector<int> moved = moveMembers(*list_, rows, distance);
  if (moved == rows) return;
  // Moving keeps the count, so members_ is rebuilt here and rowsChanged repaints without a reset,
  // which lets the moved rows be reselected at once.
  members_ = members(*list_);
  memberModel_->rowsChanged();
  memberView_->selectRows(moved);
  // Scrolls to the leading edge of the move: the first moved row when going up (positive
  // distance), the last when going down.
  memberView_->scrollTo(memberModel_->index(distance > 0 ? moved.front() : moved.back(), 0));
  // Focus goes back to the list so Ctrl+Up/Down keep working after a button was clicked.
  memberView_->setFocus();
  updateState();
  emit membersChanged();
}

void MemberListEditor::tick() {
  // Without repeat_ the move buttons get no tick at all.
  if (!repeat_) return;
  up_->tick();
  down_->tick();
}

// Which editor and which of its lists rows were dragged from, so rows go only
// from one list of an editor to its other one.
QByteArray MemberListEditor::dragMark(const ListView* source) const {
  // Editor 2's member list, for example, gives the mark "2:members".
  return QByteArray::number(id_) + (source == memberView_ ? ":members" : ":available");
}

QMimeData* MemberListEditor::dragData(const ListView* source) const {
  auto* data = new QMimeData;
  data->setData(kDragFormat, dragMark(source));
  return data;
}

bool MemberListEditor::acceptsDrop(const QMimeData* data, const ListView* target) const {
  if (!data || !list_ || !target->acceptDrops()) return false;
  // Only the other list of the same editor fits: the member list takes the mark of the available
  // list and the reverse, so a drag within one list is refused.
  return data->data(kDragFormat) == dragMark(target == memberView_ ? availableView_ : memberView_);
}

bool MemberListEditor::dropRows(const QMimeData* data, const ListView* target) {
  if (!acceptsDrop(data, target)) return false;
  if (target == memberView_) {
    // A drop on the member list adds the available list's selection; a drop on the available list
    // removes the member list's selection.
    addSelected();
  } else {
    removeSelected();
  }
  return true;
}

}  // namespace tamberlin
