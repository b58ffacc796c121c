/*
 * Sets a widget's or action's enabled state and rebuilds its tool tip from the hint saved on the
 * first call, adding the reason only while it is disabled. Repeated calls therefore never stack
 * reasons.
 */
#include "ui/disabled_reason.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace tamberlin {

namespace {

constexpr const char* kHintProperty = "tamberlinHint";

// The control's own hint, kept the first time a reason is added to it.
template <typename Control>
QString ownHint(Control* control) {
  // The first call stores the current tool tip in a dynamic property. Later calls read it back
  // rather than the tool tip, which may already carry a reason.
  const QVariant kept = control->property(kHintProperty);
  if (kept.isValid()) return kept.toString();
  const QString hint = control->toolTip();
  control->setProperty(kHintProperty, hint);
  return hint;
}

QString combined(const QString& hint, bool enabled, const QString& whyNot) {
  if (enabled || whyNot.isEmpty()) return hint;
  // With hint "Add a channel" and reason "The list is full.", the tip holds the two on separate
  // lines; a blank hint gives the reason alone.
  return hint.trimmed().isEmpty() ? whyNot : hint.trimmed() + "\n" + whyNot;
}

}  // namespace

void setEnabledSaying(QWidget* control, bool enabled, const QString& whyNot) {
  const QString hint = ownHint(control);
  control->setEnabled(enabled);
  control->setToolTip(combined(hint, enabled, whyNot));
}

void setEnabledSaying(QAction* action, bool enabled, const QString& whyNot) {
  // An action without a tool tip of its own reports its text as one.
  const QString hint = ownHint(action);
  action->setEnabled(enabled);
  action->setToolTip(combined(hint, enabled, whyNot));
}

QString noRoomReason(bool hasList) {
  return hasList ? QStringLiteral("The list is full.") : QStringLiteral("No codeplug in this slot.");
}

QString nothingSelectedReason() { return QStringLiteral("Select one or more records first."); }

QString moveUpReason(bool anySelected) {
  return anySelected ? QStringLiteral("The first record is selected.") : nothingSelectedReason();
}

QString moveDownReason(bool anySelected) {
  return anySelected ? QStringLiteral("The last record is selected.") : nothingSelectedReason();
}

}  // namespace tamberlin
