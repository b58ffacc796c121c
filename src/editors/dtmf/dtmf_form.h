#pragma once

#include "editors/dtmf/dtmf_tables.h"
#include "ui/editor_form.h"

class QTabWidget;

namespace tamberlin {

class CellTableList;

// The "DTMF" tab: the four DTMF systems, the 32 encode strings and the 8
// decode entries on the pages "System", "Encode" and "Decode".
class TDTMFForm : public EditorForm {
  Q_OBJECT

 public:
  TDTMFForm(EditorContext context, QWidget* parent);

  void refreshAll() override;
  void refreshShown() override;

 private:
  void refresh(bool commit);

  DtmfSystemTable systems_;
  DtmfEncodeTable encodes_;
  DtmfDecodeTable decodes_;
  QTabWidget* pages_;
  CellTableList* systemList_;
  CellTableList* encodeList_;
  CellTableList* decodeList_;
};

}  // namespace tamberlin
