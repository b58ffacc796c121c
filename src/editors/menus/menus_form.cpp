/*
 * Builds the Menus tab: a hang-time slider with a text label, and one toggle switch for each menu
 * setting, laid out as group boxes in three columns. Every change writes straight into the
 * selected slot through a temporary MenuSettings. refresh reads the values back into the controls,
 * blocking the slider's signals so that loading a value does not store it again. switches_ pairs
 * each setting with its toggle so refresh can walk all of them.
 */
#include "editors/menus/menus_form.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "editors/menus/menus_model.h"
#include "session/ccommon.h"
#include "ui/lock_window.h"
#include "ui/setting_widgets.h"
#include "ui/toggle_switch.h"

namespace tamberlin {

TMenusForm::TMenusForm(EditorContext context, QWidget* parent) : EditorForm(context, parent) {
  const std::vector<MenuGroup>& groups = menuGroups();

  // The hang time and the switches outside any group come first.
  const SettingsGroup menu = createSettingsGroup("Menu", this);
  hangTime_ = new QSlider(Qt::Horizontal, this);
  hangTime_->setObjectName("MenuHangTimeTrackBar");
  // The range is 0..kMenuHangTimeMax (30 seconds), with a tick and a page step every 5 seconds.
  hangTime_->setRange(0, kMenuHangTimeMax);
  hangTime_->setPageStep(5);
  hangTime_->setTickPosition(QSlider::TicksBelow);
  hangTime_->setTickInterval(5);
  hangTime_->setMinimumWidth(200);
  ignoreWheelUnlessFocused(hangTime_);
  hangTimeLabel_ = new QLabel(this);
  hangTimeLabel_->setObjectName("MenuHangTimeLabel");
  // Sized for the text "30 secs " plus 4 pixels, so the row does not shift as the label changes.
  hangTimeLabel_->setMinimumWidth(hangTimeLabel_->fontMetrics().horizontalAdvance("30 secs ") + 4);
  auto* hangRow = new QWidget(this);
  auto* hangLayout = new QHBoxLayout(hangRow);
  hangLayout->setContentsMargins(0, 0, 0, 0);
  hangLayout->addWidget(hangTime_);
  hangLayout->addWidget(hangTimeLabel_);
  addSettingRow(menu.form, kMenuHangTimeLabel, hangRow);
  connect(hangTime_, &QSlider::valueChanged, this, [this](int seconds) {
    MenuSettings settings(common().selected());
    settings.setHangTime(seconds);
    // The label is set here as well, so it follows the slider while it is dragged.
    hangTimeLabel_->setText(QString::fromStdString(menuHangTimeText(seconds)));
  });

  std::vector<SettingsGroup> boxes;
  for (const MenuGroup& group : groups) {
    QFormLayout* form = menu.form;
    // Untitled groups add their switches to the Menu box. Each titled group gets its own box,
    // placed in boxes in the order menuGroups lists it.
    if (!group.title.empty()) {
      boxes.push_back(createSettingsGroup(toQString(group.title), this));
      form = boxes.back().form;
    }
    for (const SwitchSetting& setting : group.switches) addSwitch(setting, form);
  }

  // Groups in the order of the menu: contacts, call log, utilities, scan.
  auto* first = new QVBoxLayout;
  first->addWidget(menu.box);
  // at() needs at least four titled groups; with fewer it throws std::out_of_range.
  first->addWidget(boxes.at(0).box);
  first->addStretch(1);
  auto* second = new QVBoxLayout;
  second->addWidget(boxes.at(1).box);
  second->addWidget(boxes.at(3).box);
  second->addStretch(1);
  auto* third = new QVBoxLayout;
  third->addWidget(boxes.at(2).box);
  third->addStretch(1);
  // Forms stacked in the same column share one label width, so their controls line up.
  alignLabelColumns({menu.form, boxes.at(0).form});
  alignLabelColumns({boxes.at(1).form, boxes.at(3).form});
  auto* columns = new QHBoxLayout(this);
  columns->addLayout(first);
  columns->addLayout(second);
  columns->addLayout(third);
  columns->addStretch(1);

  refresh();
}

ToggleSwitch* TMenusForm::addSwitch(const SwitchSetting& setting, QFormLayout* form) {
  ToggleSwitch* toggle = createSwitch(setting, this);
  addSettingRow(form, setting.label, toggle);
  // The stored pointer and the lambda's reference both point into the vector from menuGroups,
  // which must outlive the form.
  switches_.emplace_back(&setting, toggle);
  connect(toggle, &ToggleSwitch::switched, this,
          [this, &setting](bool on) { MenuSettings(common().selected()).setSwitch(setting, on); });
  return toggle;
}

void TMenusForm::refreshAll() { refresh(); }
void TMenusForm::refreshShown() { refresh(); }

void TMenusForm::refresh() {
  LockWindow lock(this);
  const MenuSettings settings(common().selected());
  // The controls are disabled while the selected slot has no active settings.
  setEnabled(settings.active());
  {
    // Blocked so that setValue does not fire valueChanged and write the value straight back into
    // the slot.
    const QSignalBlocker quiet(hangTime_);
    hangTime_->setValue(settings.hangTime());
  }
  hangTimeLabel_->setText(QString::fromStdString(menuHangTimeText(settings.hangTime())));
  for (auto& [setting, toggle] : switches_) toggle->setChecked(settings.switchIsOn(*setting));
}

}  // namespace tamberlin
