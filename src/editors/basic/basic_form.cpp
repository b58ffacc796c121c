/*
 * Builds the read-only Basic tab: three titled groups for the radio model and bands, the identity
 * fields and the programming stamp, stacked in one column at the top left. Nothing here writes the
 * codeplug. refresh asks basicInfo for the selected slot and copies every field into the widgets,
 * and both refresh entry points run it in full.
 */
#include "editors/basic/basic_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "editors/basic/basic_model.h"
#include "session/ccommon.h"
#include "ui/lock_window.h"
#include "ui/read_only_combo_box.h"
#include "ui/setting_widgets.h"

namespace tamberlin {

namespace {

constexpr int kFieldWidth = 240;

// The bands are set in the radio at the factory; the codeplug only reports them.
QComboBox* bandBox(const char* name, QWidget* parent) {
  auto* box = new ReadOnlyComboBox(parent);
  box->setToolTip("Set in the radio at the factory; read from the codeplug");
  box->setObjectName(name);
  // Each item carries its band index as data, which select looks up with findData.
  for (const BandChoice& band : bandChoices()) box->addItem(toQString(band.text), band.index);
  box->setMinimumWidth(kFieldWidth);
  return box;
}

void select(QComboBox* box, std::optional<int> data) {
  const QSignalBlocker quiet(box);
  // Signals are blocked so showing a value fires no change handlers. No value, or a value the box
  // does not list (findData gives -1), leaves the box blank.
  box->setCurrentIndex(data ? box->findData(*data) : -1);
}

}  // namespace

TBasicForm::TBasicForm(EditorContext context, QWidget* parent) : EditorForm(context, parent) {
  setWindowTitle("Basic radio information ");

  auto* column = new QVBoxLayout;
  QFormLayout* radio = addGroup("Radio", column);
  model_ = new QComboBox(this);
  model_->setObjectName("ModelNameComboBox");
  for (const ModelChoice& choice : basicModelChoices()) model_->addItem(toQString(choice.text), choice.code);
  model_->setMinimumWidth(kFieldWidth);
  // Never re-enabled: refresh enables the form and the band boxes, not this one.
  model_->setEnabled(false);
  addSettingRow(radio, kRadioModelLabel, model_);
  bandA_ = bandBox("FrequencyRangeAComboBox", this);
  addSettingRow(radio, kBandALabel, bandA_);
  bandB_ = bandBox("FrequencyRangeBComboBox", this);
  addSettingRow(radio, kBandBLabel, bandB_);

  QFormLayout* identity = addGroup("Identity", column);
  serialNumber_ = addReadOnlyRow(identity, "SerialNumberEdit", kSerialNumberLabel);
  serialNumber_->setToolTip("The serial number on the back of your radio");
  deviceIdentity_ = addReadOnlyRow(identity, "UniqueDeviceIDEdit", kDeviceIdentityLabel);
  hardwareVersion_ = addReadOnlyRow(identity, "HardwareVersionEdit", kHardwareVersionLabel);
  mcuVersion_ = addReadOnlyRow(identity, "MCUVersionEdit", kMcuVersionLabel);

  QFormLayout* programming = addGroup("Programming", column);
  lastProgrammed_ = addReadOnlyRow(programming, "LastProgrammedDateEdit", kLastProgrammedLabel);
  softwareVersion_ = addReadOnlyRow(programming, "CPSSoftwareVersionEdit", kSoftwareVersionLabel);
  // The stretch keeps the groups at the top when the tab is taller than they are.
  column->addStretch(1);
  alignLabelColumns({radio, identity, programming});

  auto* outer = new QHBoxLayout(this);
  outer->addLayout(column);
  // The stretch on the right keeps the column at its natural width against the left edge.
  outer->addStretch(1);

  // Filled at once so the tab shows the selected slot on first display.
  refresh();
}

// The group box goes into the column; its form layout is returned so rows can be added to it.
QFormLayout* TBasicForm::addGroup(const QString& title, QVBoxLayout* column) {
  const SettingsGroup group = createSettingsGroup(title, this);
  column->addWidget(group.box);
  return group.form;
}

QLineEdit* TBasicForm::addReadOnlyRow(QFormLayout* layout, const char* name, std::string_view label) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setMinimumWidth(kFieldWidth);
  addSettingRow(layout, label, edit);
  return edit;
}

void TBasicForm::refreshAll() { refresh(); }
void TBasicForm::refreshShown() { refresh(); }

void TBasicForm::refresh() {
  LockWindow lock(this);
  const BasicInfo info = basicInfo(common().selected());
  // For a slot without a codeplug basicInfo returns everything blank and disabled, so this greys
  // the whole tab.
  setEnabled(info.enabled);
  select(model_, info.modelCode);
  select(bandA_, info.bandA);
  select(bandB_, info.bandB);
  bandA_->setEnabled(info.enabled);
  // Band B needs an enabled slot and a second band reported for it.
  bandB_->setEnabled(info.enabled && info.bandBEnabled);
  serialNumber_->setText(QString::fromStdString(info.serialNumber));
  lastProgrammed_->setText(QString::fromStdString(info.lastProgrammed));
  softwareVersion_->setText(QString::fromStdString(info.softwareVersion));
  hardwareVersion_->setText(QString::fromStdString(info.hardwareVersion));
  mcuVersion_->setText(QString::fromStdString(info.mcuVersion));
  deviceIdentity_->setText(QString::fromStdString(info.deviceIdentity));
}

}  // namespace tamberlin
