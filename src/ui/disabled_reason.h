#pragma once

#include <QString>

class QAction;
class QWidget;

namespace tamberlin {

// Enables or disables a control; a disabled one says why in its tool tip,
// after its own hint, so a greyed button never leaves the user guessing.
void setEnabledSaying(QWidget* control, bool enabled, const QString& whyNot);
void setEnabledSaying(QAction* action, bool enabled, const QString& whyNot);

// The reasons the list buttons share.
QString noRoomReason(bool hasList);
QString nothingSelectedReason();
QString moveUpReason(bool anySelected);
QString moveDownReason(bool anySelected);

}  // namespace tamberlin
