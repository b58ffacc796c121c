#pragma once

#include "ui/editor_form.h"

namespace tamberlin {

class ChannelFieldsPanel;
class ToggleSwitch;
class WideComboBox;

// The "VFO" tab: one of the two VFO records of the UV family at a time, chosen
// with the A/B switch, in the channel editor's field controls plus the
// frequency step. Disabled and empty for the 256 KiB family.
class TVFOForm : public EditorForm {
  Q_OBJECT

 public:
  TVFOForm(EditorContext context, QWidget* parent);

  void refreshAll() override;
  void refreshShown() override;

 private:
  std::span<uint8_t> shownRecord() const;
  void showRecord();

  ToggleSwitch* vfoSwitch_;
  WideComboBox* frequencyStep_;
  ChannelFieldsPanel* fields_;
};

}  // namespace tamberlin
