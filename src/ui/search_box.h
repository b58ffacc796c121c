#pragma once

#include <QLineEdit>

namespace tamberlin {

// The search box of a list. Esc typed in it is swallowed: it neither clears
// the box nor reaches the window, which would close on it.
class SearchBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tamberlin
