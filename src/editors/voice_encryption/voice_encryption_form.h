#pragma once

#include "editors/voice_encryption/voice_encryption_model.h"
#include "ui/editor_form.h"

class QLabel;

namespace tamberlin {

class CellTableList;

// The "Digi Voice Encryption" tab: the 16 basic privacy keys and, on radios
// that have them, the 8 enhanced keys, each typed in hexadecimal.
class TVoiceEncryptionForm : public EditorForm {
  Q_OBJECT

 public:
  TVoiceEncryptionForm(EditorContext context, QWidget* parent);

  void refreshAll() override;
  void refreshShown() override;

 private:
  void refresh(bool commit);

  PrivacyKeyTable basic_;
  PrivacyKeyTable enhanced_;
  CellTableList* basicList_;
  QLabel* enhancedTitle_;
  CellTableList* enhancedList_;
};

}  // namespace tamberlin
