/*
 * Builds the emergency-system editor. A header group of toggle switches and drop-downs sits above
 * a ListEditorPanel that shows `table_` over the codeplug's emergency list section. Each header
 * edit builds an EmergencyHeader on the codeplug selected at that moment, and refreshHeader reads
 * the values back into the widgets. A 25 ms timer drives the panel's tick. refreshAll passes true
 * to the panel, while refreshShown first commits open cell editors and passes false.
 */
#include "editors/emergency/emergency_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "codeplug/c_codeplug.h"
#include "editors/emergency/emergency_model.h"
#include "ui/cell_table_list.h"
#include "ui/list_editor_panel.h"
#include "ui/lock_window.h"
#include "ui/setting_widgets.h"
#include "ui/toggle_switch.h"

namespace tamberlin {

TEmergencySystemForm::TEmergencySystemForm(EditorContext context, QWidget* parent)
    : EditorForm(context, parent), table_([this] { return selectedCodeplug(); }) {
  setObjectName("TEmergencySystemForm");
  setWindowTitle("Emergency System");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(createHeader());

  // The panel allows moving rows, but offers no insert and no popup menu.
  panel_ = new ListEditorPanel(
      prompt(), [this] { return selectedCodeplug(); },
      [](const c_codeplug& s) { return emergencyListSection(s); }, cellTableHeaders(table_),
      cellTableText(table_), ListPanelOperations{.insert = false, .moves = true, .popupMenu = false}, this);
  attachCellEditors(panel_->view(), panel_->model(), table_);
  // Each column as wide as the longest text it can show.
  QHeaderView* header = panel_->view()->horizontalHeader();
  const std::pair<EmergencyColumn, const char*> widest[] = {
      {EmergencyColumn::Name, "Emergency Name 1"},
      {EmergencyColumn::AlarmType, "Silent with Voice"},
      {EmergencyColumn::AlarmMode, "Emergency Alarm with Voice to Follow"},
      {EmergencyColumn::RevertChannel, "Channel Name 12"},
      {EmergencyColumn::ImpoliteRetries, "Impolite Replies"},
      {EmergencyColumn::PoliteRetries, "Polite Retries"},
  };
  for (const auto& [column, text] : widest) {
    // Header sections sit one past the EmergencyColumn value. Each width is the sample text plus
    // 16 pixels.
    header->resizeSection(static_cast<int>(column) + 1, fontMetrics().horizontalAdvance(text) + 16);
  }
  layout->addWidget(panel_, 1);

  // The panel ticks every 25 ms for as long as the form exists.
  timer_.setInterval(25);
  connect(&timer_, &QTimer::timeout, panel_, &ListEditorPanel::tick);
  timer_.start();
  refreshAll();
}

QWidget* TEmergencySystemForm::createHeader() {
  auto* box = new QGroupBox(this);
  auto* columns = new QHBoxLayout(box);
  auto* switchForm = new QFormLayout;
  for (const SwitchSetting& setting : emergencyDecodeSwitches()) {
    ToggleSwitch* toggle = createSwitch(setting, box);
    addSettingRow(switchForm, setting.label, toggle);
    // Both switches_ and the lambda keep the address of `setting`, so the entries that
    // emergencyDecodeSwitches yields must outlive the form.
    switches_.emplace_back(&setting, toggle);
    connect(toggle, &ToggleSwitch::switched, this,
            [this, &setting](bool on) { EmergencyHeader(selectedCodeplug()).setSwitch(setting, on); });
  }
  auto* choiceForm = new QFormLayout;
  for (const EmergencyHeaderChoice& choice : emergencyHeaderChoices()) {
    QComboBox* combo = createChoiceBox(choice.setting, box);
    addSettingRow(choiceForm, choice.setting.label, combo);
    boxes_.emplace_back(&choice, combo);
    connect(combo, &QComboBox::activated, this, [this, &choice, combo](int index) {
      // The item data holds the stored value, read back as an unsigned 64-bit number.
      EmergencyHeader(selectedCodeplug()).choose(choice, combo->itemData(index).toULongLong());
    });
  }
  columns->addLayout(switchForm);
  columns->addSpacing(24);
  columns->addLayout(choiceForm);
  columns->addStretch(1);
  return box;
}

void TEmergencySystemForm::refreshHeader() {
  const EmergencyHeader header(selectedCodeplug());
  // A switch shows on only when the header is active and its setting is on.
  for (auto& [setting, toggle] : switches_) toggle->setOn(header.active() && header.switchIsOn(*setting));
  for (auto& [choice, combo] : boxes_) showChoice(combo, header.shownChoice(*choice));
}

void TEmergencySystemForm::refreshAll() {
  const LockWindow lock(this);
  setEnabled(selectedCodeplug() != nullptr);
  refreshHeader();
  panel_->refresh(true);
}

void TEmergencySystemForm::refreshShown() {
  const LockWindow lock(this);
  // Open cell editors are committed first, so a value still being typed reaches the codeplug
  // before the lists are redrawn.
  panel_->view()->commitOpenEditors();
  refreshHeader();
  panel_->refresh(false);
}

}  // namespace tamberlin
