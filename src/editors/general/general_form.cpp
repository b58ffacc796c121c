/*
 * Builds the General tab from three columns of titled groups and keeps every control tied to a
 * setting of the selected slot. Each control is looked up by object name in the general model's
 * tables of choices, switches, texts and radio IDs; the passwords and the mic level are matched by
 * name. Each control's signal writes through a GeneralSettings made for the slot selected at that
 * moment. refresh reads every value back, relying on user-only signals and a signal blocker so
 * that it writes nothing. The event filter watches the power-on and radio program password boxes
 * and checks their length when the user leaves them.
 */
#include "editors/general/general_form.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "editors/general/general_model.h"
#include "session/ccommon.h"
#include "support/prompt.h"
#include "ui/field_note.h"
#include "ui/lock_window.h"
#include "ui/setting_widgets.h"
#include "ui/toggle_switch.h"

namespace tamberlin {

namespace {

// Minimum width shared by the edits, boxes and slider, so they all start at one width.
constexpr int kTextWidth = 180;

// The radio name and boot-up lines take only what the radio can show.
class RadioTextValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  // Any character the radio cannot show makes the whole input Invalid, so the keystroke or paste
  // that brought it in is refused; there is no Intermediate state.
  State validate(QString& input, int&) const override {
    for (const QChar c : input) {
      if (!acceptsTextCharacter(c.unicode())) return Invalid;
    }
    return Acceptable;
  }
};

// A digit-only edit of at most 8 characters, used for radio IDs and passwords; the tooltip is set
// only for a non-empty hint.
QLineEdit* digitsEdit(const QString& name, const QString& hint, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (!hint.isEmpty()) edit->setToolTip(hint);
  edit->setMaxLength(8);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  edit->setMinimumWidth(kTextWidth);
  return edit;
}

void showPasswordError(Prompt& prompt, const std::string& text) {
  prompt.showTitled(std::string(kPasswordErrorTitle), PromptIcon::Error, text);
}

}  // namespace

TGeneralForm::TGeneralForm(EditorContext context, QWidget* parent) : EditorForm(context, parent) {
  content_ = new QWidget;
  auto* first = new QVBoxLayout;
  // alignLabelColumns gets the forms of this column's groups so their labels share one width; the
  // second column does the same for its own groups.
  alignLabelColumns(
      {layOutGroup("Radio",
                   {"RadioNameEdit", "RadioIDEdit", "MonitorTypeToggleSwitch", "VOXSensitivityComboBox",
                    "TxPreambleDurationComboBox", "RxLowBatteryIntervalComboBox", "BacklightTimeComboBox",
                    "KeyPadLockTimeComboBox", "LEDsToggleSwitch", "GroupCallHangTimeComboBox",
                    "PrivateCallHangTimeComboBox"},
                   first),
       layOutGroup("Passwords",
                   {"PowerOnPasswordEdit", "PCProgrammingPasswordEdit", "RadioProgramPasswordEdit"}, first)});
  first->addStretch(1);

  auto* second = new QVBoxLayout;
  alignLabelColumns(
      {layOutGroup("Intro Screen",
                   {"IntroScreenTextLine1Edit", "IntroScreenTextLine2Edit", "IntroScreenTypeToggleSwitch"},
                   second),
       layOutGroup("Alert Tones",
                   {"TalkPermitToneComboBox", "CallAlertToneDurationComboBox",
                    "MonitorTypeAllTonesToggleSwitch", "MonitorTypeChannelFreeIndicationToneToggleSwitch"},
                   second),
       layOutGroup("Scan", {"ScanDigitalHangTimeComboBox", "ScanAnalogueHangTimeComboBox"}, second),
       layOutGroup("Lone Worker", {"LoneWorkerResponseTimeComboBox", "LoneWorkerReminderTimeComboBox"},
                   second),
       layOutGroup("Battery Saver",
                   {"BatterySaverSavePreambleToggleSwitch", "BatterySaverSaveModeRxToggleSwitch"}, second)});
  second->addStretch(1);

  auto* third = new QVBoxLayout;
  // The third column holds only the dual-band group and is not aligned.
  layOutGroup("Dual-Band Radios",
              {"RadioID1Edit", "RadioID2Edit", "RadioID3Edit", "CHVoiceAnnouncementComboBox",
               "ChannelsHangTimeComboBox", "TimeZoneComboBox", "MicLevelTrackBar", "TxModeComboBox",
               "FCModeToggleSwitch", "ModeSelectAToggleSwitch", "ModeSelectBToggleSwitch",
               "GroupCallMatchToggleSwitch", "PrivateCallMatchToggleSwitch", "EditRadioIDToggleSwitch",
               "PublicZoneToggleSwitch"},
              third);
  // layOutGroup added the group box as the column's first item, so item 0 is the dual-band panel
  // that refresh shows or hides.
  uvPanel_ = third->itemAt(0)->widget();
  uvPanel_->setObjectName("Panel1");
  third->addStretch(1);

  auto* columns = new QHBoxLayout(content_);
  columns->addLayout(first);
  columns->addLayout(second);
  columns->addLayout(third);
  columns->addStretch(1);

  placeInScrollArea(this, content_);

  // refresh uses every control created above, including the password edits and the slider, so it
  // must run after all groups are laid out.
  refresh();
}

QFormLayout* TGeneralForm::layOutGroup(const QString& title, const std::vector<const char*>& names,
                                       QVBoxLayout* column) {
  const SettingsGroup group = createSettingsGroup(title, content_);
  column->addWidget(group.box);
  for (const char* name : names) {
    QWidget* field = createField(name);
    // createField runs first because it fills labels_[name], which the row's label is read from.
    addSettingRow(group.form, labels_.value(name).toStdString(), field);
  }
  return group.form;
}

// Builds the control of the named setting and connects it to what it writes.
QWidget* TGeneralForm::createField(const QString& name) {
  const std::string key = name.toStdString();
  // The lambda and choices_ keep a reference or pointer to this table entry, so this relies on
  // generalChoices() returning storage that lives as long as the form.
  for (const ChoiceSetting& setting : generalChoices()) {
    if (setting.name != key) continue;
    QComboBox* box = createChoiceBox(setting, this);
    box->setMinimumWidth(kTextWidth);
    choices_.emplace_back(&setting, box);
    labels_[name] = toQString(setting.label);
    // activated fires only on a user's choice, not when refresh sets the index, so a refresh
    // writes nothing; the item's data is the value stored.
    connect(box, &QComboBox::activated, this, [this, &setting, box](int index) {
      GeneralSettings(common().selected()).choose(setting, box->itemData(index).toULongLong());
    });
    return box;
  }
  for (const SwitchSetting& setting : generalSwitches()) {
    if (setting.name != key) continue;
    ToggleSwitch* toggle = createSwitch(setting, this);
    switches_.emplace_back(&setting, toggle);
    labels_[name] = toQString(setting.label);
    connect(toggle, &ToggleSwitch::switched, this,
            [this, &setting](bool on) { GeneralSettings(common().selected()).setSwitch(setting, on); });
    return toggle;
  }
  for (const TextSetting& setting : generalTexts()) {
    if (setting.name != key) continue;
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    if (!setting.hint.empty()) edit->setToolTip(toQString(setting.hint));
    edit->setMaxLength(setting.units);
    edit->setValidator(new RadioTextValidator(edit));
    edit->setMinimumWidth(kTextWidth);
    texts_.emplace_back(&setting, edit);
    labels_[name] = toQString(setting.label);
    // textEdited fires only on typing, not on the setText in refresh.
    connect(edit, &QLineEdit::textEdited, this, [this, &setting](const QString& text) {
      GeneralSettings(common().selected()).setText(setting, text.toStdU16String());
    });
    return edit;
  }
  for (const RadioIdSetting& setting : generalRadioIds()) {
    if (setting.name != key) continue;
    QLineEdit* edit = digitsEdit(name, toQString(setting.hint), this);
    radioIds_.emplace_back(&setting, edit);
    labels_[name] = toQString(setting.label);
    // enterRadioId returns text only when the typed ID had to change. The edit then shows that
    // text with a note of the limit; setText here does not fire textEdited again.
    connect(edit, &QLineEdit::textEdited, this, [this, &setting, edit](const QString& text) {
      const std::optional<std::string> shown =
          GeneralSettings(common().selected()).enterRadioId(setting, text.toStdString());
      if (!shown) return;
      edit->setText(QString::fromStdString(*shown));
      showFieldNote(edit, QString::fromStdString(GeneralSettings::radioIdLimitNote()));
    });
    return edit;
  }
  // Only the power-on and radio program passwords get the event filter, so only their length is
  // checked.
  if (name == "PowerOnPasswordEdit") {
    powerOnPassword_ =
        passwordEdit(name, toQString(kPowerOnPasswordLabel), {}, &GeneralSettings::enterPowerOnPassword);
    powerOnPassword_->installEventFilter(this);
    return powerOnPassword_;
  }
  if (name == "RadioProgramPasswordEdit") {
    radioProgramPassword_ = passwordEdit(name, toQString(kRadioProgramPasswordLabel),
                                         "Ditto .. If used it must be 8 characters in length ",
                                         &GeneralSettings::enterRadioProgramPassword);
    radioProgramPassword_->installEventFilter(this);
    return radioProgramPassword_;
  }
  if (name == "PCProgrammingPasswordEdit") {
    pcProgramPassword_ =
        passwordEdit(name, toQString(kPcProgrammingPasswordLabel), "Set this and lock yourself out !!",
                     &GeneralSettings::enterPcProgramPassword);
    return pcProgramPassword_;
  }
  // The mic level is the one remaining control.
  micLevel_ = new QSlider(Qt::Horizontal, this);
  micLevel_->setObjectName(name);
  micLevel_->setRange(0, kMicLevelMax);
  micLevel_->setPageStep(1);
  micLevel_->setTickPosition(QSlider::TicksBelow);
  micLevel_->setTickInterval(1);
  micLevel_->setMinimumWidth(kTextWidth);
  ignoreWheelUnlessFocused(micLevel_);
  labels_[name] = toQString(kMicLevelLabel);
  // The level is shown beside the slider, as every slider shows its value.
  micLevelValue_ = new QLabel(this);
  micLevelValue_->setObjectName("MicLevelLabel");
  // Wide enough for two digits and a space, so the row keeps its layout as the value changes.
  micLevelValue_->setMinimumWidth(micLevelValue_->fontMetrics().horizontalAdvance("00 "));
  // valueChanged also fires on setValue, which is why refresh blocks the slider's signals.
  connect(micLevel_, &QSlider::valueChanged, this, [this](int level) {
    micLevelValue_->setNum(level);
    GeneralSettings(common().selected()).setMicLevel(level);
  });
  auto* row = new QWidget(this);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->addWidget(micLevel_, 1);
  rowLayout->addWidget(micLevelValue_);
  return row;
}

QLineEdit* TGeneralForm::passwordEdit(const QString& name, const QString& label, const QString& hint,
                                      void (GeneralSettings::*enter)(std::string_view)) {
  QLineEdit* edit = digitsEdit(name, hint, this);
  labels_[name] = label;
  // Each keystroke passes the whole text to the member function given as enter, called on a
  // GeneralSettings for the slot selected now.
  connect(edit, &QLineEdit::textEdited, this, [this, enter](const QString& text) {
    GeneralSettings settings(common().selected());
    (settings.*enter)(text.toStdString());
  });
  return edit;
}

void TGeneralForm::refreshAll() { refresh(); }
void TGeneralForm::refreshShown() { refresh(); }

void TGeneralForm::refresh() {
  LockWindow lock(this);
  const GeneralSettings settings(common().selected());
  // With no active codeplug, the whole tab is disabled.
  setEnabled(settings.active());
  uvPanel_->setVisible(settings.showsUvPanel());
  for (auto& [setting, box] : choices_) showChoice(box, settings.shownChoice(*setting));
  for (auto& [setting, toggle] : switches_) {
    toggle->setChecked(settings.switchIsOn(*setting));
    toggle->setEnabled(settings.switchEnabled(*setting));
  }
  for (auto& [setting, edit] : texts_) edit->setText(QString::fromStdU16String(settings.text(*setting)));
  for (auto& [setting, edit] : radioIds_)
    edit->setText(QString::fromStdString(settings.radioIdText(*setting)));
  powerOnPassword_->setText(QString::fromStdString(settings.powerOnPasswordText()));
  radioProgramPassword_->setText(QString::fromStdString(settings.radioProgramPasswordText()));
  pcProgramPassword_->setText(QString::fromStdString(settings.pcProgramPasswordText()));
  // Blocked so that setting the value does not write it back. The label is then set by hand from
  // value(), which QSlider clamps to its range, so a stored level above kMicLevelMax shows as
  // kMicLevelMax.
  const QSignalBlocker quiet(micLevel_);
  micLevel_->setValue(settings.micLevel());
  micLevelValue_->setNum(micLevel_->value());
}

bool TGeneralForm::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit != nullptr && (edit == powerOnPassword_ || edit == radioProgramPassword_)) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        checkPasswordLength(edit, PasswordExit::EnterOrEscape);
      }
      // Esc here checks the password; it must not go on to close the window.
      if (key == Qt::Key_Escape) return true;
    } else if (event->type() == QEvent::FocusOut) {
      // Another window or a menu taking the focus does not leave the box.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Other focus losses check through a queued call, so the check, and any setFocus back to the
      // box, runs after Qt has finished moving the focus.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        QMetaObject::invokeMethod(
            this, [this, edit] { checkPasswordLength(edit, PasswordExit::FocusLost); }, Qt::QueuedConnection);
      }
    }
  }
  // Every event except the Esc key press consumed above still reaches the base filter.
  return EditorForm::eventFilter(watched, event);
}

void TGeneralForm::checkPasswordLength(QLineEdit* edit, PasswordExit exit) {
  // Showing the error prompt can process events, including a queued focus-out check for the same
  // box; the flag makes such a nested call return at once.
  if (checkingPassword_) return;
  checkingPassword_ = true;
  GeneralSettings settings(common().selected());
  const std::string text = edit->text().toStdString();
  // Only the power-on check is told how the box was left.
  const std::optional<std::string> error = edit == powerOnPassword_
                                               ? settings.checkPowerOnPasswordLength(text, exit)
                                               : settings.checkRadioProgramPasswordLength(text);
  if (error) {
    showPasswordError(prompt(), *error);
    // Focus returns to the box, so the user is kept there until the length passes.
    edit->setFocus(Qt::OtherFocusReason);
  }
  checkingPassword_ = false;
}

}  // namespace tamberlin
