/*
 * Fills a Compare menu with one action per slot and shows the differences between two slots'
 * codeplugs in a separate CompareWindow. An action is enabled only when both the selected slot and
 * that slot hold a codeplug. Enabling is not tracked automatically, so updateActions must be
 * called after the selection or a slot's contents change. compareWith records the two compared
 * slots in before_ and after_; the window's callback reads them later to decide where a
 * double-clicked record opens. editorTabForSection maps a section to an editor tab through its
 * sheet name.
 */
#include "app/slot_comparer.h"

#include <QAction>
#include <QMenu>
#include <string_view>
#include <utility>

#include "app/editor_tabs.h"
#include "exchange/codeplug_diff.h"
#include "session/ccommon.h"
#include "ui/compare_window.h"

namespace tamberlin {

namespace {

// A slot counts only when it exists, holds a codeplug and has a model code other than kModelNone;
// every enable and compare check goes through this.
bool holdsCodeplug(const c_codeplug* slot) {
  return slot && slot->holdsCodeplug() && slot->modelCode != kModelNone;
}

// Slots are zero-based inside the code but shown one-based: slot 2 is named "slot 3".
QString slotName(int slot) { return QString("slot %1").arg(slot + 1); }

}  // namespace

int editorTabForSection(DescribedSection section) {
  // The tab sheets by name: their positions belong to the tab table.
  static constexpr std::pair<DescribedSection, std::string_view> kSheets[] = {
      {DescribedSection::Radio, "BasicTabSheet"},
      {DescribedSection::General, "GeneralTabSheet"},
      {DescribedSection::Menus, "MenusTabSheet"},
      {DescribedSection::Buttons, "ButtonsTabSheet"},
      {DescribedSection::TextMessages, "TextMessageTabSheet"},
      {DescribedSection::PrivacyKeys, "VoiceEncryptionTabSheet"},
      {DescribedSection::Emergency, "EmergencySystemTabSheet"},
      {DescribedSection::Contacts, "DigitalContactsTabSheet"},
      {DescribedSection::GroupLists, "GroupsTabSheet"},
      {DescribedSection::Zones, "ZonesTabSheet"},
      {DescribedSection::ScanLists, "ScanListsTabSheet"},
      {DescribedSection::Channels, "ChannelsTabSheet"},
      {DescribedSection::Dtmf, "DTMFTabSheet"},
      {DescribedSection::Gps, "GPSTabSheet"},
      {DescribedSection::Vfo, "VFOTabSheet"},
  };
  // A section missing from the table leaves this empty.
  std::string_view sheet;
  for (const auto& [id, name] : kSheets) {
    if (id == section) sheet = name;
  }
  // The first tab whose sheet name matches wins; with no match the basic tab is returned.
  const std::span<const EditorTab> tabs = editorTabs();
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (sheet == tabs[i].sheetName) return static_cast<int>(i);
  }
  return kBasicTab;
}

// The menu is parented to the window and the actions to the menu, so Qt deletes them with the
// window; each action's lambda captures its zero-based slot.
SlotComparer::SlotComparer(CCommon& common, QWidget* window, OpenRecord open)
    : QObject(window), common_(common), open_(std::move(open)) {
  menu_ = new QMenu("Compare", window);
  menu_->setObjectName("CompareMenu");
  for (int slot = 0; slot < 4; ++slot) {
    QAction* action = menu_->addAction(QString("Compare with slot %1").arg(slot + 1));
    action->setObjectName(QString("CompareWithSlot%1Action").arg(slot + 1));
    action->setToolTip("Show what differs between this codeplug and the one in that slot");
    connect(action, &QAction::triggered, this, [this, slot] { compareWith(slot); });
    actions_[static_cast<size_t>(slot)] = action;
  }
  // Sets the initial enabled state from the slots as they are now.
  updateActions();
}

SlotComparer::~SlotComparer() = default;

// Example: slot 0 is selected, slots 0 and 2 hold codeplugs and slot 1 is empty; only slot 2's
// action is enabled, and the menu is enabled because one action is. An empty selected slot
// disables every action and the menu.
void SlotComparer::updateActions() {
  const int selected = common_.selectedSlot();
  const bool any = holdsCodeplug(common_.slot(selected));
  bool offered = false;
  for (int slot = 0; slot < 4; ++slot) {
    const bool enabled = any && slot != selected && holdsCodeplug(common_.slot(slot));
    actions_[static_cast<size_t>(slot)]->setEnabled(enabled);
    offered = offered || enabled;
  }
  menu_->menuAction()->setEnabled(offered);
}

// The conditions are checked again because this is public and may be called without going through
// an enabled action; an invalid request simply returns.
void SlotComparer::compareWith(int slot) {
  const int selected = common_.selectedSlot();
  c_codeplug* before = common_.slot(selected);
  c_codeplug* after = common_.slot(slot);
  if (!holdsCodeplug(before) || !holdsCodeplug(after) || slot == selected) return;
  // The callback is created once and kept, so it reads these members to resolve slots for the
  // latest comparison rather than the first.
  before_ = selected;
  after_ = slot;
  if (!window_) {
    // A removed record is opened where it still is: in the first codeplug.
    // A window of its own rather than a dialog over the main window, so that
    // the record it opens is not hidden behind it.
    window_ = std::make_unique<CompareWindow>(nullptr, [this](const RecordChange& change) {
      // Records of any other kind open in the second codeplug.
      const int where = change.kind == RecordChangeKind::Removed ? before_ : after_;
      if (open_) open_(where, change.section, change.number);
    });
  }
  // Each call describes both codeplugs and diffs the descriptions anew; the window is reused and
  // brought to the front.
  window_->showChanges(slotName(selected), slotName(slot),
                       diffDescriptions(describeCodeplug(*before), describeCodeplug(*after)));
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace tamberlin
