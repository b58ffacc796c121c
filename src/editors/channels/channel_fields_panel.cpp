/*
 * Shows and edits the fields of one or more channel (or VFO) records at once, with a control per
 * field laid out from channelFieldControls in five boxes over two columns, plus the rx and tx
 * frequency boxes. The records come from the callback given to setRecordSource and are fetched
 * again before every show or write, so the panel keeps no copy of their bytes between calls.
 * showRecords puts each control at the value all records share, or leaves it blank when they
 * differ. Edits write every fetched record and then emit recordsWritten. setSlot picks the model
 * family, which sets the choices of each control and which controls are visible.
 */
#include "editors/channels/channel_fields_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>
#include <QValidator>
#include <algorithm>

#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_layout.h"
#include "editors/channels/channel_record.h"
#include "ui/toggle_switch.h"
#include "ui/wide_combo_box.h"

namespace tamberlin {

namespace {

// The k* indexes address the boxes and grids arrays by group, so both arrays must list the groups
// in ChannelFieldGroup order.
constexpr int kGroupCount = 5;
constexpr int kGeneral = static_cast<int>(ChannelFieldGroup::General);
constexpr int kAnalogue = static_cast<int>(ChannelFieldGroup::Analogue);
constexpr int kDigital = static_cast<int>(ChannelFieldGroup::Digital);
constexpr int kOptions = static_cast<int>(ChannelFieldGroup::Options);
constexpr int kDecodes = static_cast<int>(ChannelFieldGroup::Decodes);

// Digits, one "." or "," and control keys.
class FrequencyValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Each character is checked against the text accepted before it, so a rule such as allowing only
  // one separator can depend on the prefix. Any non-ASCII character makes the whole input Invalid.
  // Intermediate is never returned, so a partial entry such as "145." is Acceptable.
  State validate(QString& input, int&) const override {
    std::string text;
    for (QChar c : input) {
      if (c.unicode() > 0x7F || !frequencyCharacterAccepted(static_cast<char>(c.unicode()), text))
        return Invalid;
      text += static_cast<char>(c.unicode());
    }
    return Acceptable;
  }
};

// Shown in a slider's value label when the records disagree or the stored value is outside the
// slider's labels.
constexpr const char* kMixed = "---- ";

}  // namespace

ChannelFieldsPanel::ChannelFieldsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("ChannelFieldsPanel");
  buildControls();
}

// The returned reference points into controls_. It stays valid only because buildControls reserves
// room for every control first, so later push_backs do not reallocate.
ChannelFieldsPanel::Control& ChannelFieldsPanel::add(ChannelField field, Kind kind, QWidget* widget,
                                                     QLabel* label) {
  controls_.push_back({field, kind, widget, label, nullptr});
  return controls_.back();
}

// The frequency rows go into the General grid first, so the field rows placed there afterwards
// start below them.
void ChannelFieldsPanel::buildControls() {
  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(0, 0, 0, 0);
  QGroupBox* boxes[kGroupCount] = {new QGroupBox("Channel", this), new QGroupBox("Analogue", this),
                                   new QGroupBox("Digital", this), new QGroupBox("Options", this),
                                   new QGroupBox("DTMF Decode", this)};
  generalBox_ = boxes[kGeneral];
  QGridLayout* grids[kGroupCount];
  for (int g = 0; g < kGroupCount; ++g) {
    grids[g] = new QGridLayout(boxes[g]);
    grids[g]->setVerticalSpacing(4);
    grids[g]->setColumnStretch(1, 1);
  }
  auto* left = new QVBoxLayout;
  left->addWidget(boxes[kGeneral]);
  left->addWidget(boxes[kAnalogue]);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(boxes[kDigital]);
  right->addWidget(boxes[kOptions]);
  right->addWidget(boxes[kDecodes]);
  right->addStretch(1);
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  // Frequencies open the channel box: they are what a channel is about.
  QGridLayout* general = grids[kGeneral];
  rxFrequency_ = new QLineEdit(boxes[kGeneral]);
  rxFrequency_->setObjectName("RxFreqEdit");
  txFrequency_ = new QLineEdit(boxes[kGeneral]);
  txFrequency_->setObjectName("TxFreqEdit");
  for (QLineEdit* edit : {rxFrequency_, txFrequency_}) {
    edit->setValidator(new FrequencyValidator(edit));
    // The validator limits which characters can be typed, and this caps the length.
    edit->setMaxLength(12);
  }
  offset_ = new QLabel(boxes[kGeneral]);
  offset_->setObjectName("OffsetFreqLabel");
  general->addWidget(new QLabel(QString::fromUtf8(kRxFrequencyLabel.data()), boxes[kGeneral]), 0, 0);
  general->addWidget(rxFrequency_, 0, 1, 1, 2);
  general->addWidget(new QLabel(QString::fromUtf8(kTxFrequencyLabel.data()), boxes[kGeneral]), 1, 0);
  general->addWidget(txFrequency_, 1, 1, 1, 2);
  general->addWidget(new QLabel("Offset Freq (MHz) ", boxes[kGeneral]), 2, 0);
  general->addWidget(offset_, 2, 1, 1, 2);
  copyRxToTx_ = new QPushButton("Copy Rx Frequency to Tx Frequency ", boxes[kGeneral]);
  copyRxToTx_->setObjectName("CopyRxToTxBitBtn");
  copyTxToRx_ = new QPushButton("Copy Tx Frequency to Rx Frequency ", boxes[kGeneral]);
  copyTxToRx_->setObjectName("CopyTxToRxBitBtn");
  swap_ = new QPushButton("Swap Rx and Tx Frequencies ", boxes[kGeneral]);
  swap_->setObjectName("SwapRxTxBitBtn");
  auto* frequencyButtons = new QVBoxLayout;
  frequencyButtons->setSpacing(2);
  for (QPushButton* button : {copyRxToTx_, copyTxToRx_, swap_}) frequencyButtons->addWidget(button);
  // Says when a typed frequency was moved into the radio's band.
  frequencyNote_ = new QLabel(boxes[kGeneral]);
  frequencyNote_->setObjectName("FrequencyNoteLabel");
  frequencyNote_->setWordWrap(true);
  QPalette notePalette = frequencyNote_->palette();
  notePalette.setColor(QPalette::WindowText, QColor(0xB0, 0x50, 0x00));
  frequencyNote_->setPalette(notePalette);
  general->addWidget(frequencyNote_, 3, 1, 1, 2);
  general->addLayout(frequencyButtons, 4, 0, 1, 3);

  // textEdited fires only for user typing, not for setText. Because of that, showFrequencies and
  // the copy and swap buttons can fill the boxes without writing the records again.
  connect(rxFrequency_, &QLineEdit::textEdited, this, [this](const QString& t) { writeFrequency(true, t); });
  connect(txFrequency_, &QLineEdit::textEdited, this, [this](const QString& t) { writeFrequency(false, t); });
  // Pressing Enter replaces the typed text with what was stored, for example a frequency after it
  // was moved into the band.
  connect(rxFrequency_, &QLineEdit::returnPressed, this, [this] { showStoredFrequency(true); });
  connect(txFrequency_, &QLineEdit::returnPressed, this, [this] { showStoredFrequency(false); });
  connect(copyRxToTx_, &QPushButton::clicked, this, [this] { copyFrequency(true); });
  connect(copyTxToRx_, &QPushButton::clicked, this, [this] { copyFrequency(false); });
  connect(swap_, &QPushButton::clicked, this, [this] { swapFrequencies(); });

  // The General grid already holds the frequency rows 0 to 4, so its field rows start at
  // rowCount(), which is 5.
  int rows[kGroupCount] = {general->rowCount(), 0, 0, 0, 0};
  int switchCount[kGroupCount] = {};
  controls_.reserve(channelFieldControls().size());
  for (const ChannelFieldControl& d : channelFieldControls()) {
    const int g = static_cast<int>(d.group);
    QWidget* box = boxes[g];
    QGridLayout* grid = grids[g];
    const auto kind = static_cast<Kind>(d.kind);
    const QString label = QString::fromUtf8(d.label.data(), static_cast<qsizetype>(d.label.size()));
    const QString name = QString::fromUtf8(d.name.data(), static_cast<qsizetype>(d.name.size()));
    // Options and Decodes fields are always drawn as toggles with the label on both states, and
    // they have no caption column. They fill the grid two per row (Options) or four per row
    // (Decodes). For example, the fifth decode switch has n = 4 and goes to row 1, column 0.
    if (d.group == ChannelFieldGroup::Options || d.group == ChannelFieldGroup::Decodes) {
      auto* toggle = new ToggleSwitch(label, label, box);
      toggle->setObjectName(name);
      const int perRow = d.group == ChannelFieldGroup::Options ? 2 : 4;
      const int n = switchCount[g]++;
      grid->addWidget(toggle, n / perRow, n % perRow);
      add(d.field, kind, toggle);
      connect(toggle, &ToggleSwitch::switched, this, [this, f = d.field](bool on) { write(f, on ? 1 : 0); });
      continue;
    }
    // Some captions open with a blank; dropping it keeps the label column flush.
    auto* caption = new QLabel(QString(label).remove(QRegularExpression("^ +")), box);
    const int row = rows[g]++;
    grid->addWidget(caption, row, 0);
    if (kind == Kind::Switch) {
      auto* toggle = new ToggleSwitch(
          QString::fromUtf8(d.onText.data(), static_cast<qsizetype>(d.onText.size())),
          QString::fromUtf8(d.offText.data(), static_cast<qsizetype>(d.offText.size())), box);
      toggle->setObjectName(name);
      grid->addWidget(toggle, row, 1, 1, 2);
      add(d.field, kind, toggle, caption);
      connect(toggle, &ToggleSwitch::switched, this, [this, f = d.field](bool on) { write(f, on ? 1 : 0); });
    } else if (kind == Kind::Slider) {
      auto* slider = new QSlider(Qt::Horizontal, box);
      slider->setObjectName(name);
      slider->setPageStep(1);
      slider->setTickPosition(QSlider::TicksBelow);
      auto* value = new QLabel(kMixed, box);
      // The value label's name is the slider's name with "TrackBar" replaced by "Label".
      value->setObjectName(QString(name).replace("TrackBar", "Label"));
      value->setMinimumWidth(fontMetrics().horizontalAdvance("Normal  "));
      grid->addWidget(slider, row, 1);
      grid->addWidget(value, row, 2);
      Control& c = add(d.field, kind, slider, caption);
      c.valueLabel = value;
      // valueChanged also fires when showControl moves the slider, so showing_ keeps the display
      // pass from writing that value back.
      connect(slider, &QSlider::valueChanged, this, [this, f = d.field](int v) {
        if (!showing_) write(f, v);
      });
    } else {
      auto* combo = new WideComboBox(box);
      combo->setObjectName(name);
      combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      combo->setMinimumContentsLength(8);
      grid->addWidget(combo, row, 1, 1, 2);
      add(d.field, kind, combo, caption);
      // activated fires only on a user's choice, not on setCurrentIndex. What gets written is the
      // item's data, not its position in the list.
      connect(combo, &QComboBox::activated, this, [this, combo, f = d.field](int index) {
        if (index >= 0) write(f, combo->itemData(index).toInt());
      });
    }
  }
  for (int c = 0; c < 4; ++c) grids[kDecodes]->setColumnStretch(c, 1);
  grids[kOptions]->setColumnStretch(0, 1);
  applyFamily();
}

// A slider only takes its range from the number of labels. For example, three choices give 0..2,
// and an empty list gives 0..0. A combo is refilled with nothing selected. Signals are blocked so
// that neither step writes to the records.
void ChannelFieldsPanel::fillChoices(Control& control, const std::vector<FieldChoice>& choices) {
  if (control.kind == Kind::Slider) {
    auto* slider = static_cast<QSlider*>(control.widget);
    const QSignalBlocker blocker(slider);
    slider->setRange(0, std::max(static_cast<int>(choices.size()) - 1, 0));
    return;
  }
  auto* combo = static_cast<WideComboBox*>(control.widget);
  const QSignalBlocker blocker(combo);
  combo->clear();
  for (const FieldChoice& choice : choices) combo->addItem(QString::fromStdString(choice.text), choice.value);
  combo->setCurrentIndex(-1);
}

void ChannelFieldsPanel::setSlot(c_codeplug* slot) {
  slot_ = slot;
  // Without a codeplug in the slot the family is None, and the controls are rebuilt only when the
  // family actually changes.
  const ModelFamily family = slot && slot->holdsCodeplug() ? modelFamily(slot->modelCode) : ModelFamily::None;
  if (family != family_) {
    family_ = family;
    applyFamily();
  }
}

// The per-model control set: two power and squelch positions and no DCDM or
// non-QT controls for the 256 KiB family.
void ChannelFieldsPanel::applyFamily() {
  // Every family other than Kib256, None included, gets the UV control set here.
  const bool uv = family_ != ModelFamily::Kib256;
  for (Control& c : controls_) {
    if (c.kind == Kind::Slider || c.kind == Kind::Choice) {
      // AdmitCriteria is skipped because its choices depend on the records. showRecords and write
      // fill it instead.
      if (c.field != ChannelField::AdmitCriteria) fillChoices(c, channelFieldChoices(c.field, family_));
    }
    if (c.field == ChannelField::Dcdm || c.field == ChannelField::NonQtTurnOff) {
      c.widget->setVisible(uv);
      if (c.label) c.label->setVisible(uv);
    }
    // When DCDM reappears it starts at its first choice. setCurrentIndex does not emit activated,
    // so nothing is written.
    if (c.field == ChannelField::Dcdm && uv) static_cast<WideComboBox*>(c.widget)->setCurrentIndex(0);
  }
}

void ChannelFieldsPanel::setGeneralTitle(const QString& title) { generalBox_->setTitle(title); }

void ChannelFieldsPanel::setFieldShown(ChannelField field, bool shown) {
  for (Control& c : controls_) {
    if (c.field != field) continue;
    c.widget->setVisible(shown);
    if (c.label) c.label->setVisible(shown);
    if (c.valueLabel) c.valueLabel->setVisible(shown);
  }
}

// Name lists are filled from the slot through the rules' nameList. Without a codeplug they are
// emptied.
void ChannelFieldsPanel::rebuildNameLists() {
  for (Control& c : controls_) {
    if (c.kind != Kind::NameList) continue;
    if (slot_ && slot_->holdsCodeplug()) {
      fillChoices(c, rules_->nameList(*slot_, c.field));
    } else {
      fillChoices(c, {});
    }
  }
}

void ChannelFieldsPanel::setRecordSource(RecordSource source) { source_ = std::move(source); }

void ChannelFieldsPanel::setFieldRules(const ChannelFieldRules& rules) { rules_ = &rules; }

void ChannelFieldsPanel::fetchRecords() {
  records_ = source_ ? source_() : std::vector<std::span<uint8_t>>{};
  // Records shorter than 32 bytes are dropped, because the field reads cover bytes 0-31 of a
  // record.
  std::erase_if(records_, [](std::span<uint8_t> r) { return r.size() < 32; });
}

void ChannelFieldsPanel::showControl(Control& c) {
  // An empty value means the records are mixed or there are none. A switch then shows off, a
  // slider shows the mixed text, and a combo goes blank.
  const std::optional<int> value = commonRecordField(records_, family_, c.field, *rules_);
  switch (c.kind) {
    case Kind::Switch: {
      auto* toggle = static_cast<ToggleSwitch*>(c.widget);
      toggle->setOn(value.value_or(0) != 0);
      // A state caption (mode, bandwidth, time slot) would name one of the values.
      if (c.label) toggle->setCaptionShown(value.has_value());
      break;
    }
    case Kind::Slider: {
      auto* slider = static_cast<QSlider*>(c.widget);
      const auto choices = channelFieldChoices(c.field, family_);
      // An out-of-range value leaves the knob where it was but shows the mixed text.
      const bool shown = value && *value >= 0 && *value < static_cast<int>(choices.size());
      if (shown) slider->setValue(*value);
      c.valueLabel->setText(shown ? QString::fromStdString(choices[*value].text) : QString(kMixed));
      break;
    }
    case Kind::Choice:
    case Kind::NameList: {
      auto* combo = static_cast<WideComboBox*>(c.widget);
      // findData gives -1 for a value missing from the list, which leaves the combo blank.
      combo->setCurrentIndex(value ? combo->findData(*value) : -1);
      break;
    }
  }
}

// Signals are blocked per widget and showing_ is set, so displaying values never writes them. With
// no records, every control and frequency button is disabled.
void ChannelFieldsPanel::showRecords() {
  fetchRecords();
  showing_ = true;
  const bool any = !records_.empty();
  for (Control& c : controls_) {
    const QSignalBlocker blocker(c.widget);
    // AdmitCriteria is refilled before it is shown, because its choices depend on the mix of
    // digital and analogue records.
    if (c.field == ChannelField::AdmitCriteria) fillChoices(c, admitCriteriaChoices(records_));
    showControl(c);
    c.widget->setEnabled(any);
  }
  for (QWidget* w :
       std::initializer_list<QWidget*>{rxFrequency_, txFrequency_, copyRxToTx_, copyTxToRx_, swap_}) {
    w->setEnabled(any);
  }
  showFrequencies();
  showing_ = false;
}

void ChannelFieldsPanel::write(ChannelField field, int value) {
  fetchRecords();
  if (records_.empty()) return;
  for (std::span<uint8_t> r : records_) writeChannelField(r, family_, field, value);
  // Changing the mode can change which admit criteria are offered, so that list and the mode
  // control are shown again. For any other field only a slider needs refreshing, because its value
  // label text follows the new position.
  if (field == ChannelField::Mode) {
    for (Control& c : controls_) {
      if (c.field != ChannelField::AdmitCriteria && c.field != ChannelField::Mode) continue;
      const QSignalBlocker blocker(c.widget);
      if (c.field == ChannelField::AdmitCriteria) fillChoices(c, admitCriteriaChoices(records_));
      showControl(c);
    }
  } else {
    for (Control& c : controls_) {
      if (c.field == field && c.kind == Kind::Slider) showControl(c);
    }
  }
  emit recordsWritten();
}

// The typed text is parsed against the radio's band bytes: band A from the slot, band B only for
// the UV family. A missing byte reads as 0. The entry box keeps the typed text, and any limit note
// is shown under it. Text that holds no number clears the note and leaves the records unchanged.
void ChannelFieldsPanel::writeFrequency(bool rx, const QString& text) {
  fetchRecords();
  if (records_.empty() || !slot_) return;
  const auto band = [this](size_t offset) -> uint8_t {
    const auto b = slot_->bytes(offset, 1);
    return b.empty() ? 0 : b[0];
  };
  const auto entry = readFrequencyEntry(text.toStdString(), family_, band(layout::kBandAIndex),
                                        family_ == ModelFamily::Uv ? band(layout::kBandBIndex) : 0xFF);
  frequencyNote_->setText(entry ? QString::fromStdString(entry->limitNote) : QString());
  if (entry) {
    for (std::span<uint8_t> r : records_) {
      const ChannelRecord record(r);
      // Every record gets the same frequency, in the rx or tx field as chosen.
      encodeFrequencyHz(rx ? record.rxFrequency() : record.txFrequency(), entry->hz);
    }
    emit recordsWritten();
  }
  updateOffset();
}

void ChannelFieldsPanel::showFrequencies() {
  // A box shows text only when every record's stored bytes equal the first record's. Any
  // difference leaves it empty, as a mixed field.
  auto common = [this](bool rx) -> QString {
    if (records_.empty()) return {};
    const auto first =
        rx ? ChannelRecord(records_.front()).rxFrequency() : ChannelRecord(records_.front()).txFrequency();
    for (std::span<uint8_t> r : records_) {
      const auto f = rx ? ChannelRecord(r).rxFrequency() : ChannelRecord(r).txFrequency();
      if (!std::equal(f.begin(), f.end(), first.begin())) return {};
    }
    // The rules' frequencyText turns the shared bytes into text, so a stored 0 can show as an
    // empty box.
    return QString::fromStdString(rules_->frequencyText(first));
  };
  rxFrequency_->setText(common(true));
  txFrequency_->setText(common(false));
  frequencyNote_->clear();
  updateOffset();
}

// Enter shows what was stored, in the first record.
void ChannelFieldsPanel::showStoredFrequency(bool rx) {
  fetchRecords();
  if (records_.empty()) return;
  const ChannelRecord first(records_.front());
  QLineEdit* edit = rx ? rxFrequency_ : txFrequency_;
  edit->setText(
      QString::fromStdString(rules_->frequencyText(rx ? first.rxFrequency() : first.txFrequency())));
  updateOffset();
}

// The offset is worked out from the two boxes' texts, not from the records. A box that is empty or
// mixed therefore gives no offset.
void ChannelFieldsPanel::updateOffset() {
  offset_->setText(QString::fromStdString(
      offsetText(rxFrequency_->text().toStdString(), txFrequency_->text().toStdString())));
}

// The stored bytes are copied within each record, and the box text is copied as it is, without
// parsing. recordsWritten is emitted only when there were records to change.
void ChannelFieldsPanel::copyFrequency(bool rxToTx) {
  fetchRecords();
  for (std::span<uint8_t> r : records_) {
    const ChannelRecord record(r);
    const auto from = rxToTx ? record.rxFrequency() : record.txFrequency();
    const auto to = rxToTx ? record.txFrequency() : record.rxFrequency();
    std::copy(from.begin(), from.end(), to.begin());
  }
  if (rxToTx) {
    txFrequency_->setText(rxFrequency_->text());
  } else {
    rxFrequency_->setText(txFrequency_->text());
  }
  updateOffset();
  if (!records_.empty()) emit recordsWritten();
}

// Rx and tx bytes are exchanged in place in each record, and the two box texts are exchanged to
// match.
void ChannelFieldsPanel::swapFrequencies() {
  fetchRecords();
  for (std::span<uint8_t> r : records_) {
    const ChannelRecord record(r);
    std::swap_ranges(record.rxFrequency().begin(), record.rxFrequency().end(), record.txFrequency().begin());
  }
  const QString rx = rxFrequency_->text();
  rxFrequency_->setText(txFrequency_->text());
  txFrequency_->setText(rx);
  updateOffset();
  if (!records_.empty()) emit recordsWritten();
}

}  // namespace tamberlin
