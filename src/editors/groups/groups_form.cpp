/*
 * Builds the digital group list editor: a named-list panel of the selected codeplug's group lists
 * on the left and a member editor on the right, sized 2 to 3. The panel's selection decides which
 * list the member editor holds, and shownList_ remembers it. refreshAll and refreshShown reset
 * shownList_ to -1, so the next selection change hands the editor a new member list instead of
 * only redrawing the old one. A 25 ms timer ticks both panes.
 */
#include "editors/groups/groups_form.h"

#include <QHBoxLayout>
#include <QSplitter>

#include "codeplug/c_codeplug.h"
#include "editors/groups/groups_model.h"
#include "ui/list_editor_panel.h"
#include "ui/list_view.h"
#include "ui/lock_window.h"
#include "ui/member_list_editor.h"
#include "ui/named_list_panel.h"

namespace tamberlin {

TGroupsForm::TGroupsForm(EditorContext context, QWidget* parent) : EditorForm(context, parent) {
  setObjectName("TGroupsForm");
  setWindowTitle("Digital Groups");
  auto* layout = new QHBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  layout->addWidget(splitter);

  panel_ = createNamedListPanel(
      prompt(), [this] { return selectedCodeplug(); },
      [](const c_codeplug& s) { return groupListSection(s); }, u"", splitter);

  members_ = new MemberListEditor(groupMemberTexts(), kGroupListMembers, splitter);
  splitter->addWidget(panel_);
  splitter->addWidget(members_);
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 3);

  connect(panel_, &ListEditorPanel::selectionChanged, this, &TGroupsForm::selectionChanged);
  timer_.setInterval(25);
  connect(&timer_, &QTimer::timeout, this, [this] {
    panel_->tick();
    members_->tick();
  });
  timer_.start();
  refreshAll();
}

void TGroupsForm::refreshAll() {
  const LockWindow lock(this);
  // With no codeplug selected, the whole form is disabled.
  setEnabled(selectedCodeplug() != nullptr);
  shownList_ = -1;
  panel_->refresh(true);
}

void TGroupsForm::refreshShown() {
  const LockWindow lock(this);
  shownList_ = -1;
  panel_->refresh(false);
}

// The members follow the selection: shown only while exactly one list is.
void TGroupsForm::selectionChanged() {
  const std::vector<int> rows = panel_->view()->selectedRows();
  c_codeplug* s = selectedCodeplug();
  // Several selected rows, or none, give -1. For example, rows {3, 7} leave the member editor with
  // nullptr.
  const int list = s && rows.size() == 1 ? rows.front() : -1;
  // When the same single list is still selected, the editor keeps its member list and is only
  // redrawn. Any other case replaces the list.
  if (list == shownList_ && list >= 0) {
    members_->refresh();
    return;
  }
  shownList_ = list;
  members_->setList(list >= 0 ? groupListMembers(*s, list) : nullptr);
}

}  // namespace tamberlin
