#pragma once

#include "editors/gps/gps_table.h"
#include "ui/editor_form.h"

namespace tamberlin {

class CellTableList;

// The "GPS" tab: the 16 GPS systems, each cell chosen from a drop-down.
class TGPSForm : public EditorForm {
  Q_OBJECT

 public:
  TGPSForm(EditorContext context, QWidget* parent);

  void refreshAll() override;
  void refreshShown() override;

 private:
  void refresh(bool commit);

  GpsSystemTable table_;
  CellTableList* list_;
};

}  // namespace tamberlin
