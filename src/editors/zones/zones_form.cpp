/*
 * Shows the zone list in a named list panel beside a vertical splitter, with bank A's member
 * editor and copy button above bank B's editor. Selection in the panel decides which zone's banks
 * are loaded. shownZone_ remembers the loaded zone, so reselecting it only rereads the editors
 * instead of building new member lists. Both refresh paths reset shownZone_ to -1 before
 * refreshing the panel, so the next selectionChanged call rebuilds the lists. A 25 ms timer ticks
 * the panel and both editors.
 */
#include "editors/zones/zones_form.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "codeplug/c_codeplug.h"
#include "editors/zones/zone_members.h"
#include "editors/zones/zones_model.h"
#include "ui/disabled_reason.h"
#include "ui/list_editor_panel.h"
#include "ui/list_view.h"
#include "ui/lock_window.h"
#include "ui/member_list_editor.h"
#include "ui/named_list_panel.h"

namespace tamberlin {

namespace {
// This capacity is used while no codeplug is selected. It is the same 16-slot limit that zones
// outside the UV family have.
constexpr int kMemberLimitWithoutCodeplug = 16;
}  // namespace

TZonesForm::TZonesForm(EditorContext context, QWidget* parent) : EditorForm(context, parent) {
  setObjectName("TZonesForm");
  setWindowTitle("Zones");
  auto* layout = new QHBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  layout->addWidget(splitter);

  panel_ = createNamedListPanel(
      prompt(), [this] { return selectedCodeplug(); }, [](const c_codeplug& s) { return zoneSection(s); },
      u"", splitter);

  // Bank A above bank B, the copy button between them.
  banks_ = new QSplitter(Qt::Vertical, splitter);
  banks_->setObjectName("BankSplitter");
  // Neither pane can be dragged down to zero height.
  banks_->setChildrenCollapsible(false);
  auto* bankASide = new QWidget(banks_);
  auto* bankALayout = new QVBoxLayout(bankASide);
  bankALayout->setContentsMargins(0, 0, 0, 0);
  bankA_ = new MemberListEditor(zoneMemberTexts(), kMemberLimitWithoutCodeplug, bankASide);
  bankA_->setObjectName("BankAMemberEditor");
  copyBank_ = new QPushButton("Copy bank A to bank B ", bankASide);
  copyBank_->setObjectName("CopyBankAToBankBBitBtn");
  copyBank_->setToolTip("Copy top bank to bottom bank");
  bankALayout->addWidget(bankA_, 1);
  bankALayout->addWidget(copyBank_, 0, Qt::AlignRight);
  bankB_ = new MemberListEditor(zoneMemberTexts(), kMemberLimitWithoutCodeplug, banks_);
  bankB_->setObjectName("BankBMemberEditor");
  // Only bank A takes drags and repeats its move buttons while they are held.
  bankB_->setDragEnabled(false);
  bankB_->setRepeatEnabled(false);
  banks_->addWidget(bankASide);
  banks_->addWidget(bankB_);

  splitter->addWidget(panel_);
  splitter->addWidget(banks_);
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 5);

  connect(panel_, &ListEditorPanel::selectionChanged, this, &TZonesForm::selectionChanged);
  connect(copyBank_, &QPushButton::clicked, this, &TZonesForm::copyBankAToBankB);
  timer_.setInterval(25);
  connect(&timer_, &QTimer::timeout, this, [this] {
    panel_->tick();
    bankA_->tick();
    bankB_->tick();
  });
  timer_.start();
  refreshAll();
}

void TZonesForm::refreshAll() {
  const LockWindow lock(this);
  setEnabled(selectedCodeplug() != nullptr);
  // showBanks sets both capacities and bank B's visibility before the panel is refreshed. Only
  // refreshAll does this; refreshShown leaves them as they are.
  showBanks();
  shownZone_ = -1;
  panel_->refresh(true);
}

void TZonesForm::refreshShown() {
  const LockWindow lock(this);
  shownZone_ = -1;
  panel_->refresh(false);
}

// Bank B, its buttons and the splitter above it exist for the UV family only.
void TZonesForm::showBanks() {
  const c_codeplug* s = selectedCodeplug();
  const bool bankB = s && zonesHaveBankB(*s);
  // A selected slot without a codeplug gives 0 here, while having no slot at all gives the default
  // of 16.
  const int limit = s ? zoneMemberLimit(*s) : kMemberLimitWithoutCodeplug;
  bankA_->setCapacity(limit);
  bankB_->setCapacity(limit);
  bankB_->setVisible(bankB);
  copyBank_->setVisible(bankB);
}

// The banks follow the selection: shown only while exactly one zone is.
void TZonesForm::selectionChanged() {
  const std::vector<int> rows = panel_->view()->selectedRows();
  c_codeplug* s = selectedCodeplug();
  // No selected row, or several, gives -1. That clears both editors and disables the copy button
  // with a reason.
  const int zone = s && rows.size() == 1 ? rows.front() : -1;
  setEnabledSaying(copyBank_, zone >= 0, tr("Select one zone first."));
  // The same zone is still selected, so the lists are kept and only their contents are reread.
  if (zone == shownZone_ && zone >= 0) {
    bankA_->refresh();
    bankB_->refresh();
    return;
  }
  shownZone_ = zone;
  // zoneBankMembers returns nullptr for a bank that does not exist, so bank B's editor gets no
  // list on slots without zone extension records.
  bankA_->setList(zone >= 0 ? zoneBankMembers(*s, zone, ZoneBank::A) : nullptr);
  bankB_->setList(zone >= 0 ? zoneBankMembers(*s, zone, ZoneBank::B) : nullptr);
}

void TZonesForm::copyBankAToBankB() {
  c_codeplug* s = selectedCodeplug();
  // The copy acts on the zone whose banks are shown, not on a new read of the selection.
  if (!s || shownZone_ < 0) return;
  tamberlin::copyBankAToBankB(*s, shownZone_);
  // Only bank B changed, so bank A is not refreshed.
  bankB_->refresh();
}

}  // namespace tamberlin
