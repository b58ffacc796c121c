/*
 * Shows one VFO record at a time in a panel of channel field controls plus a frequency step box,
 * and the A/B switch picks which record. shownRecord works out the record from the switch and the
 * selected codeplug on every call. The fields panel pulls records through a source lambda that
 * calls shownRecord, so the panel and the step box always follow the same record. refreshShown
 * binds the panel to the slot and rebuilds its name lists before showRecord reads the controls.
 * showRecord disables the whole form when there is no record.
 */
#include "editors/vfo/vfo_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "editors/channels/channel_fields_panel.h"
#include "editors/vfo/vfo_model.h"
#include "ui/lock_window.h"
#include "ui/toggle_switch.h"
#include "ui/wide_combo_box.h"

namespace tamberlin {

TVFOForm::TVFOForm(EditorContext context, QWidget* parent) : EditorForm(context, parent) {
  setObjectName("TVFOForm");
  auto* layout = new QVBoxLayout(this);

  auto* vfoBox = new QGroupBox("VFO", this);
  auto* vfoGrid = new QGridLayout(vfoBox);
  vfoSwitch_ = new ToggleSwitch("B", "A", vfoBox);
  vfoSwitch_->setObjectName("VfoToggleSwitch");
  frequencyStep_ = new WideComboBox(vfoBox);
  frequencyStep_->setObjectName("FrequencyStepComboBox");
  // The item data holds each choice's value. showRecord matches it with findData against the
  // record's step bits, and the activated handler writes it back.
  for (const FieldChoice& step : frequencyStepChoices()) {
    frequencyStep_->addItem(QString::fromStdString(step.text), step.value);
  }
  vfoGrid->addWidget(new QLabel("VFO ", vfoBox), 0, 0);
  vfoGrid->addWidget(vfoSwitch_, 0, 1);
  vfoGrid->addWidget(new QLabel(QString::fromUtf8(kFrequencyStepLabel.data(),
                                                  static_cast<qsizetype>(kFrequencyStepLabel.size())),
                                vfoBox),
                     0, 2);
  vfoGrid->addWidget(frequencyStep_, 0, 3);
  vfoGrid->setColumnStretch(4, 1);
  layout->addWidget(vfoBox);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  fields_ = new ChannelFieldsPanel(scroll);
  fields_->setFieldRules(vfoFieldRules());
  fields_->setGeneralTitle("Settings");
  // No control writes these hidden fields, so their bytes in the record stay as they are.
  for (ChannelField field : fieldsWithoutVfoControl()) fields_->setFieldShown(field, false);
  fields_->setRecordSource([this] {
    const std::span<uint8_t> record = shownRecord();
    // The panel gets an empty list when there is no record, for example for a slot of the 256 KiB
    // family, where vfoRecord returns an empty span.
    return record.empty() ? std::vector<std::span<uint8_t>>{} : std::vector<std::span<uint8_t>>{record};
  });
  scroll->setWidget(fields_);
  layout->addWidget(scroll, 1);

  connect(vfoSwitch_, &ToggleSwitch::switched, this, [this] {
    // Flipping A/B only rereads the controls from the other record; nothing is written.
    const LockWindow lock(this);
    showRecord();
  });
  connect(frequencyStep_, &QComboBox::activated, this, [this](int index) {
    const std::span<uint8_t> record = shownRecord();
    // activated fires only when the user picks an item, so setting the index from showRecord
    // writes nothing back. An index of -1 or a missing record is ignored.
    if (index >= 0 && !record.empty()) setVfoFrequencyStep(record, frequencyStep_->itemData(index).toInt());
  });
  refreshAll();
}

std::span<uint8_t> TVFOForm::shownRecord() const {
  c_codeplug* slot = selectedCodeplug();
  return slot ? vfoRecord(*slot, vfoSwitch_->isOn() ? 1 : 0) : std::span<uint8_t>{};
}

void TVFOForm::refreshAll() { refreshShown(); }

// The name lists are rebuilt first, then every control is read from the record.
void TVFOForm::refreshShown() {
  const LockWindow lock(this);
  fields_->setSlot(selectedCodeplug());
  fields_->rebuildNameLists();
  showRecord();
}

void TVFOForm::showRecord() {
  const std::span<uint8_t> record = shownRecord();
  const bool shown = !record.empty();
  fields_->showRecords();
  {
    const QSignalBlocker blocker(frequencyStep_);
    // The stored nibble runs 0-15 but the choices only 0-9, so a stored 12 makes findData return
    // -1 and the box stays blank. The blocker keeps index-change listeners quiet while the box is
    // set from the record.
    frequencyStep_->setCurrentIndex(shown ? frequencyStep_->findData(vfoFrequencyStep(record)) : -1);
  }
  frequencyStep_->setEnabled(shown);
  vfoSwitch_->setEnabled(shown);
  setEnabled(shown);
}

}  // namespace tamberlin
