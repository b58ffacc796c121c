/*
 * Lays out the basic and enhanced privacy key tables side by side, each under its title and sized
 * to its fixed row count and key length. Each PrivacyKeyTable fetches the selected codeplug
 * through a lambda on every call, so the tables follow slot changes without being rebuilt. refresh
 * hides the enhanced column on radios without enhanced keys and passes the commit flag to both
 * lists: refreshShown passes true, refreshAll passes false.
 */
#include "editors/voice_encryption/voice_encryption_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "codeplug/c_codeplug.h"
#include "ui/cell_table_list.h"
#include "ui/lock_window.h"

namespace tamberlin {

namespace {

// A title above a key list, the list as tall as its rows and wide enough for
// its longest key.
QVBoxLayout* titledKeyList(QLabel* title, CellTableList* list, int rows, int keyDigits) {
  // This is the width of a full-length key in the list's font, counted in '0' characters.
  const int digitWidth = list->fontMetrics().horizontalAdvance(QString(keyDigits, QLatin1Char('0')));
  list->horizontalHeader()->resizeSection(2, digitWidth + 24);
  // The minimum width is the first two header sections plus the key width plus padding. The
  // maximum is then set to the same value, which fixes the width.
  list->setMinimumWidth(list->horizontalHeader()->sectionSize(0) + list->horizontalHeader()->sectionSize(1) +
                        digitWidth + 48);
  list->setMaximumWidth(list->minimumWidth());
  // The height covers the header, one default row height per key and the frame on both sides.
  list->setFixedHeight(list->horizontalHeader()->sizeHint().height() +
                       rows * list->verticalHeader()->defaultSectionSize() + 2 * list->frameWidth());
  title->setBuddy(list);
  auto* column = new QVBoxLayout;
  column->addWidget(title);
  column->addWidget(list);
  column->addStretch(1);
  return column;
}

}  // namespace

TVoiceEncryptionForm::TVoiceEncryptionForm(EditorContext context, QWidget* parent)
    : EditorForm(context, parent),
      basic_(PrivacyKeyTable::Kind::Basic, [this] { return selectedCodeplug(); }),
      enhanced_(PrivacyKeyTable::Kind::Enhanced, [this] { return selectedCodeplug(); }) {
  setObjectName("TVoiceEncryptionForm");
  setWindowTitle("Voice Encryption");
  auto* basicTitle = new QLabel("Basic Encryption Keys ", this);
  basicTitle->setObjectName("BasicTitleLabel");
  basicList_ = new CellTableList(basic_, "BasicListView", this);
  enhancedTitle_ = new QLabel("Enhanced Encryption Keys ", this);
  enhancedTitle_->setObjectName("EnhancedTitleLabel");
  enhancedList_ = new CellTableList(enhanced_, "EnhancedListView", this);

  auto* columns = new QHBoxLayout(this);
  // There are two hex digits per key byte: 2*2 = 4 for a basic key and 2*16 = 32 for an enhanced
  // one.
  columns->addLayout(titledKeyList(basicTitle, basicList_, kBasicKeyCount, 2 * kBasicKeySize));
  columns->addSpacing(24);
  columns->addLayout(titledKeyList(enhancedTitle_, enhancedList_, kEnhancedKeyCount, 2 * kEnhancedKeySize));
  columns->addStretch(1);
  refreshAll();
}

void TVoiceEncryptionForm::refresh(bool commit) {
  const LockWindow lock(this);
  const c_codeplug* slot = selectedCodeplug();
  setEnabled(slot != nullptr);
  // Radios without enhanced keys show only the basic ones.
  const bool enhanced = slot && hasEnhancedKeys(*slot);
  enhancedTitle_->setVisible(enhanced);
  enhancedList_->setVisible(enhanced);
  basicList_->refresh(commit);
  // The enhanced list is refreshed even while hidden; its table then reports 0 rows.
  enhancedList_->refresh(commit);
}

void TVoiceEncryptionForm::refreshAll() { refresh(false); }
void TVoiceEncryptionForm::refreshShown() { refresh(true); }

}  // namespace tamberlin
