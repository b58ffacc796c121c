/*
 * Lays out the Scan Lists tab and keeps its widgets in step with the selected codeplug. The left
 * panel lists and edits the scan lists. Its selection decides which list's members the member
 * editor shows and which priority choices are offered. Every change of selection or members
 * refills those choices and then re-reads what each setting box shows. Activating a box writes the
 * chosen value into the selected lists and shows the settings again, and a 25 ms timer ticks both
 * the panel and the member editor.
 */
#include "editors/scan_lists/scan_lists_form.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "codeplug/c_codeplug.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "ui/list_editor_panel.h"
#include "ui/list_view.h"
#include "ui/lock_window.h"
#include "ui/member_list_editor.h"
#include "ui/named_list_panel.h"
#include "ui/setting_widgets.h"
#include "ui/wide_combo_box.h"

namespace tamberlin {

TScanListsForm::TScanListsForm(EditorContext context, QWidget* parent) : EditorForm(context, parent) {
  setObjectName("TScanListsForm");
  setWindowTitle("Scan Lists");
  auto* layout = new QHBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  layout->addWidget(splitter);

  // The panel fetches the codeplug and its section through callbacks each time, so it follows
  // whichever codeplug is currently selected.
  panel_ = createNamedListPanel(
      prompt(), [this] { return selectedCodeplug(); }, [](const c_codeplug& s) { return scanListSection(s); },
      u"\"|", splitter);

  auto* right = new QWidget(splitter);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  members_ = new MemberListEditor(scanListMemberTexts(), kScanListMembers, right);
  rightLayout->addWidget(members_, 1);
  const SettingsGroup group = createSettingsGroup({}, right);
  // One combo box per table entry. Each SettingBox starts with no choices until fill gives it
  // some.
  for (const ScanListSettingControl& control : scanListSettingControls()) {
    auto* box = new WideComboBox(group.box);
    box->setObjectName(QString::fromUtf8(control.name.data(), static_cast<qsizetype>(control.name.size())));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(20);
    ignoreWheelUnlessFocused(box);
    addSettingRow(group.form, control.label, box);
    settings_.push_back({control.setting, box, {}});
  }
  // Connected only after settings_ has stopped growing. The lambda holds the setting kind and
  // looks its SettingBox up at each activation, because push_back may have moved the elements.
  for (SettingBox& setting : settings_) {
    connect(setting.box, &QComboBox::activated, this,
            [this, which = setting.setting](int index) { write(settingBox(which), index); });
  }
  rightLayout->addWidget(group.box);

  splitter->addWidget(panel_);
  splitter->addWidget(right);
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 5);

  // The time choices never change, so they are filled once here. The channel choices are refilled
  // on refresh, selection and member changes.
  fill(settingBox(ScanListSetting::SignallingHoldTime), signallingHoldTimeChoices());
  fill(settingBox(ScanListSetting::PrioritySampleTime), prioritySampleTimeChoices());

  connect(panel_, &ListEditorPanel::selectionChanged, this, &TScanListsForm::selectionChanged);
  connect(members_, &MemberListEditor::membersChanged, this, &TScanListsForm::membersChanged);
  timer_.setInterval(25);
  connect(&timer_, &QTimer::timeout, this, [this] {
    panel_->tick();
    members_->tick();
  });
  timer_.start();
  refreshAll();
}

// Linear search over the boxes. A setting that has no box falls back to the first box.
TScanListsForm::SettingBox& TScanListsForm::settingBox(ScanListSetting setting) {
  for (SettingBox& box : settings_) {
    if (box.setting == setting) return box;
  }
  return settings_.front();
}

// Signals are blocked while the box is cleared and refilled. The choices are stored beside the box
// so that a box index maps back to its raw value in write.
void TScanListsForm::fill(SettingBox& setting, std::vector<ChoiceItem> choices) {
  const QSignalBlocker blocker(setting.box);
  setting.choices = std::move(choices);
  setting.box->clear();
  for (const ChoiceItem& item : setting.choices) setting.box->addItem(toQString(item.text), item.value);
}

// The whole tab is disabled without a codeplug. Resetting shownList_ makes the next
// selectionChanged hand the member editor a fresh list instead of refreshing the old one.
void TScanListsForm::refreshAll() {
  const LockWindow lock(this);
  setEnabled(selectedCodeplug() != nullptr);
  fillTxDesignatedChoices();
  shownList_ = -1;
  panel_->refresh(true);
}

// Like refreshAll, but enabling is left alone and the panel gets false.
void TScanListsForm::refreshShown() {
  const LockWindow lock(this);
  fillTxDesignatedChoices();
  shownList_ = -1;
  panel_->refresh(false);
}

// Channels are renamed, added and deleted on another tab, so the choices are
// taken again whenever this one is shown.
void TScanListsForm::fillTxDesignatedChoices() {
  // Without a codeplug the box gets no choices and so shows blank.
  const c_codeplug* s = selectedCodeplug();
  fill(settingBox(ScanListSetting::TxDesignatedChannel),
       s ? txDesignatedChoices(*s) : std::vector<ChoiceItem>{});
}

// The members and the priority choices follow the selection: shown only while
// exactly one list is.
void TScanListsForm::selectionChanged() {
  const std::vector<int> rows = panel_->view()->selectedRows();
  c_codeplug* s = selectedCodeplug();
  // A codeplug plus exactly one selected row gives that list's 0-based index, and anything else
  // gives -1. For example, rows {3} give 3 and rows {1, 4} give -1.
  const int list = s && rows.size() == 1 ? rows.front() : -1;
  // A different list, or none, gets a new MemberList (nullptr clears the editor). The same list
  // selected again is only refreshed.
  if (list != shownList_ || list < 0) {
    shownList_ = list;
    members_->setList(list >= 0 ? scanListMembers(*s, list) : nullptr);
  } else {
    members_->refresh();
  }
  // Always runs, so the priority choices and shown values track the new selection.
  membersChanged();
}

void TScanListsForm::membersChanged() {
  c_codeplug* s = selectedCodeplug();
  // The priority choices are the shown list's members, so they are rebuilt on each member change.
  // With no single list shown they are empty.
  for (ScanListSetting priority : {ScanListSetting::PriorityChannel1, ScanListSetting::PriorityChannel2}) {
    fill(settingBox(priority),
         s && shownList_ >= 0 ? priorityChannelChoices(*s, shownList_) : std::vector<ChoiceItem>{});
  }
  showSettings();
}

void TScanListsForm::showSettings() {
  c_codeplug* s = selectedCodeplug();
  const std::vector<int> rows = panel_->view()->selectedRows();
  for (SettingBox& setting : settings_) {
    std::optional<size_t> shown;
    if (s) {
      // Across all selected rows, not just the shown list, so the timing and tx boxes reflect a
      // multi-selection.
      shown = shownScanListChoice(*s, rows, setting.setting, setting.choices);
    } else if (setting.setting == ScanListSetting::SignallingHoldTime) {
      shown = kDefaultHoldTimeChoice;
    } else if (setting.setting == ScanListSetting::PrioritySampleTime) {
      shown = kDefaultSampleTimeChoice;
    }
    // The index change is made under a blocker so that listeners are not told of it.
    const QSignalBlocker blocker(setting.box);
    setting.box->setCurrentIndex(shown ? static_cast<int>(*shown) : -1);
  }
}

void TScanListsForm::write(const SettingBox& setting, int index) {
  c_codeplug* s = selectedCodeplug();
  // An index outside the stored choices, such as -1, is ignored.
  if (!s || index < 0 || index >= static_cast<int>(setting.choices.size())) return;
  const std::vector<int> rows = panel_->view()->selectedRows();
  writeScanListSetting(*s, rows, setting.setting, setting.choices[static_cast<size_t>(index)].value);
  // The written count is not used. Re-showing puts each box back to what the lists really hold,
  // which blanks or restores a priority box after a refused multi-list write.
  showSettings();
}

}  // namespace tamberlin
