/*
 * Puts Qt's file dialog behind the FileDialog interface, parented to a widget that can be set
 * after construction; open and save share one filter index.
 */
#pragma once

#include "support/file_dialog.h"

class QWidget;

namespace tamberlin {

// The file dialogs the program shows.
class QtFileDialog final : public FileDialog {
 public:
  explicit QtFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
  void setParentWidget(QWidget* parent) { parent_ = parent; }

  std::optional<std::string> openFile(const FileDialogRequest& request) override;
  std::optional<std::string> saveFile(const FileDialogRequest& request) override;
  int lastFilterIndex() const override { return lastFilterIndex_; }

 private:
  QWidget* parent_;
  // 0 until a dialog has run; afterwards it holds the filter of whichever dialog ran last.
  int lastFilterIndex_ = 0;
};

}  // namespace tamberlin
