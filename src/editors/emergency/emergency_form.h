#pragma once

#include <QTimer>
#include <utility>
#include <vector>

#include "editors/emergency/emergency_table.h"
#include "ui/editor_form.h"

class QComboBox;

namespace tamberlin {

class ListEditorPanel;
class ToggleSwitch;
struct EmergencyHeaderChoice;
struct SwitchSetting;

// The "Digi Emergency Systems" tab: the remote monitor and wake-up settings
// above the list of emergency systems, which offers Add, Delete and Move.
class TEmergencySystemForm : public EditorForm {
  Q_OBJECT

 public:
  TEmergencySystemForm(EditorContext context, QWidget* parent);

  void refreshAll() override;
  void refreshShown() override;

 private:
  QWidget* createHeader();
  void refreshHeader();

  EmergencySystemTable table_;
  ListEditorPanel* panel_;
  std::vector<std::pair<const SwitchSetting*, ToggleSwitch*>> switches_;
  std::vector<std::pair<const EmergencyHeaderChoice*, QComboBox*>> boxes_;
  QTimer timer_;
};

}  // namespace tamberlin
