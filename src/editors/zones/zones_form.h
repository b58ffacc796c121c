#pragma once

#include <QTimer>

#include "ui/editor_form.h"

class QPushButton;
class QSplitter;

namespace tamberlin {

class ListEditorPanel;
class MemberListEditor;

// The "Zones" tab: the zones with their list operations, and the channels of
// the one selected zone in bank A and, for the UV family, bank B.
class TZonesForm : public EditorForm {
  Q_OBJECT

 public:
  TZonesForm(EditorContext context, QWidget* parent);

  void refreshAll() override;
  void refreshShown() override;

 private:
  void selectionChanged();
  void showBanks();
  void copyBankAToBankB();

  ListEditorPanel* panel_;
  QSplitter* banks_;
  MemberListEditor* bankA_;
  MemberListEditor* bankB_;
  QPushButton* copyBank_;
  QTimer timer_;
  int shownZone_ = -1;
};

}  // namespace tamberlin
