#pragma once

#include <QTimer>
#include <vector>

#include "codeplug/settings_fields.h"
#include "editors/scan_lists/scan_list_settings.h"
#include "ui/editor_form.h"

namespace tamberlin {

class ListEditorPanel;
class MemberListEditor;
class WideComboBox;

// The "Scan Lists" tab: the scan lists with their list operations, the
// channels of the one selected list, and the scan settings, which the timing
// and tx designated choices write into every selected list.
class TScanListsForm : public EditorForm {
  Q_OBJECT

 public:
  TScanListsForm(EditorContext context, QWidget* parent);

  void refreshAll() override;
  void refreshShown() override;

 private:
  struct SettingBox {
    ScanListSetting setting;
    WideComboBox* box;
    std::vector<ChoiceItem> choices;
  };

  void selectionChanged();
  void membersChanged();
  void fill(SettingBox& setting, std::vector<ChoiceItem> choices);
  void fillTxDesignatedChoices();
  void showSettings();
  void write(const SettingBox& setting, int index);
  SettingBox& settingBox(ScanListSetting setting);

  ListEditorPanel* panel_;
  MemberListEditor* members_;
  std::vector<SettingBox> settings_;
  QTimer timer_;
  int shownList_ = -1;
};

}  // namespace tamberlin
