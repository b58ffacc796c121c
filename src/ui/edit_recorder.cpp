/*
 * Filters every application event to record undo steps after user input. Key, pointer and
 * focus-out events note the control involved and queue one settle call. Settle records a named
 * step in each slot that has pending changes outside a command, and typed keys are recorded with a
 * per-control key. Settle retries on a timer while a modal dialog is open. historyChanged is
 * emitted only when some slot's revision moved.
 */
#include "ui/edit_recorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "session/ccommon.h"

namespace tamberlin {

namespace {

constexpr int kRetryMilliseconds = 150;
// How far up from the widget under the mouse a control is looked for: a drop
// -down's list lies a few widgets below the drop-down itself.
constexpr int kControlDepth = 5;

// "&Power:" becomes "Power": mnemonic ampersands and trailing colons or full stops are dropped.
QString cleanedLabel(QString text) {
  text.remove('&');
  text = text.trimmed();
  while (text.endsWith(':') || text.endsWith('.')) text.chop(1);
  return text.trimmed();
}

// "VOXSensitivityComboBox" -> "VOX Sensitivity"; empty for names that are not
// a control's.
QString controlWords(const QString& objectName) {
  static const char* const kSuffixes[] = {"ToggleSwitch", "ComboBox", "TrackBar",
                                          "CheckBox",     "SpinBox",  "Edit"};
  QString name;
  for (const char* suffix : kSuffixes) {
    // Only the first matching suffix is cut, and a name that is nothing but a suffix yields no
    // words.
    if (objectName.endsWith(QLatin1String(suffix)) && objectName.size() > qsizetype(strlen(suffix))) {
      name = objectName.chopped(qsizetype(strlen(suffix)));
      break;
    }
  }
  QString words;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    // A capital starts a word after a lower-case letter or digit, or before a lower-case letter.
    // So "VOXSensitivity" breaks before 'S' but not inside "VOX".
    const bool startsWord =
        i > 0 && c.isUpper() &&
        (name[i - 1].isLower() || name[i - 1].isDigit() || (i + 1 < name.size() && name[i + 1].isLower()));
    if (startsWord) words += ' ';
    words += c;
  }
  return words;
}

const QLabel* buddyLabel(const QWidget* control) {
  const QWidget* parent = control->parentWidget();
  if (parent == nullptr) return nullptr;
  for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->buddy() == control) return label;
  }
  return nullptr;
}

bool closesTyping(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return true;
    default: return false;
  }
}

}  // namespace

QString stepNameForControl(const QWidget* control) {
  int depth = 0;
  // Walks up from the control through at most kControlDepth widgets, taking the first buddy label,
  // button text or control name found; reaching a window ends the walk.
  for (const QWidget* w = control; w != nullptr && depth < kControlDepth; w = w->parentWidget(), ++depth) {
    if (const QLabel* label = buddyLabel(w)) {
      const QString text = cleanedLabel(label->text());
      if (!text.isEmpty()) return "Edit " + text;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button != nullptr) {
      const QString text = cleanedLabel(button->text());
      if (!text.isEmpty()) return text;
    }
    const QString words = controlWords(w->objectName());
    if (!words.isEmpty()) return "Edit " + words;
    if (w->isWindow()) break;
  }
  return "Edit";
}

EditRecorder::EditRecorder(CCommon& common, QObject* parent) : QObject(parent), common_(common) {
  retry_.setSingleShot(true);
  retry_.setInterval(kRetryMilliseconds);
  connect(&retry_, &QTimer::timeout, this, &EditRecorder::settle);
  for (int slot = 0; slot < CCommon::kSlotCount; ++slot) {
    revisions_[static_cast<size_t>(slot)] = common_.slot(slot)->history.revision();
  }
  qApp->installEventFilter(this);
}

EditRecorder::~EditRecorder() { qApp->removeEventFilter(this); }

bool EditRecorder::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      noteSubject(QApplication::focusWidget());
      // Return, Enter, Tab, Backtab and Escape end a run of typing and close the typing step in
      // every slot; any other key continues it.
      typing_ = !closesTyping(key);
      if (!typing_) {
        for (int slot = 0; slot < CCommon::kSlotCount; ++slot) common_.slot(slot)->history.closeTyping();
      }
      scheduleSettle();
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: {
      const auto* pointer = static_cast<QSinglePointEvent*>(event);
      // The subject is the widget under the pointer's global position, or, if there is none, the
      // watched object when it is a widget.
      QWidget* under = QApplication::widgetAt(pointer->globalPosition().toPoint());
      noteSubject(under != nullptr ? under : qobject_cast<QWidget*>(watched));
      typing_ = false;
      scheduleSettle();
      break;
    }
    case QEvent::FocusOut:
      // A field may write what it holds as it loses the focus.
      if (auto* widget = qobject_cast<QWidget*>(watched)) {
        noteSubject(widget);
        typing_ = false;
        scheduleSettle();
      }
      break;
    case QEvent::FocusIn:
      // Focus entering any widget closes the typing step in every slot, so typing in the next
      // field starts a new step.
      for (int slot = 0; slot < CCommon::kSlotCount; ++slot) common_.slot(slot)->history.closeTyping();
      break;
    default: break;
  }
  return false;
}

// The buttons of a question asked in the middle of a command name nothing:
// the control the command came from stays the subject.
void EditRecorder::noteSubject(QWidget* widget) {
  if (QApplication::activeModalWidget() == nullptr) subject_ = widget;
}

// Runs once the input has been handled, with whatever it wrote.
void EditRecorder::scheduleSettle() {
  // All events from one input coalesce into a single queued settle.
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        scheduled_ = false;
        settle();
      },
      Qt::QueuedConnection);
}

void EditRecorder::settle() {
  // While a modal dialog is up, nothing is recorded: the timer tries again after 150 milliseconds,
  // and revision changes are still reported.
  if (QApplication::activeModalWidget() != nullptr) {
    retry_.start();
    noteChange();
    return;
  }
  for (int index = 0; index < CCommon::kSlotCount; ++index) {
    c_codeplug& slot = *common_.slot(index);
    UndoHistory& history = slot.history;
    if (history.inCommand() || !history.hasPending(slot)) continue;
    StepPlaces places;
    // The view index is -1 when no view callback is set.
    places.view = view_ ? view_() : -1;
    const QString name = stepNameForControl(subject_);
    if (typing_ && subject_) {
      // The key joins the subject's address in hex with the step name, so keystrokes in the same
      // control under the same name share one key.
      const QString key = QString::number(reinterpret_cast<quintptr>(subject_.data()), 16) + name;
      history.recordTyping(slot, name.toStdString(), key.toStdString(), std::move(places));
    } else {
      history.record(slot, name.toStdString(), std::move(places));
    }
  }
  noteChange();
}

void EditRecorder::noteChange() {
  bool changed = false;
  for (int slot = 0; slot < CCommon::kSlotCount; ++slot) {
    const uint64_t revision = common_.slot(slot)->history.revision();
    // Each slot's stored revision is updated even after a change is found, so the next call
    // compares against the present state.
    changed |= revision != revisions_[static_cast<size_t>(slot)];
    revisions_[static_cast<size_t>(slot)] = revision;
  }
  if (changed) emit historyChanged();
}

}  // namespace tamberlin
