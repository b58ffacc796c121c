/*
 * Shows a modal Qt file dialog for an open or a save request. It returns the chosen path with the
 * platform's separators, or nothing when the user cancels or picks nothing. Open and save share
 * one routine, which writes the chosen filter's position back to the caller.
 */
#include "ui/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

namespace tamberlin {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

std::optional<std::string> run(QWidget* parent, const FileDialogRequest& request,
                               QFileDialog::AcceptMode mode, int& filterIndex) {
  QFileDialog dialog(parent, qs(request.title), qs(request.directory), qs(request.filter));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.defaultSuffix.empty()) dialog.setDefaultSuffix(qs(request.defaultSuffix));
  if (!request.fileName.empty()) {
    const QFileInfo preset(qs(request.fileName));
    // A preset with a full path also moves the dialog to that folder; only its name goes into the
    // name field.
    if (preset.isAbsolute()) dialog.setDirectory(preset.absolutePath());
    dialog.selectFile(preset.fileName());
  }
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // The index is written even when the dialog is cancelled, and a filter not found in the list
  // gives 0. For "A (*.a);;B (*.b)" with B chosen it becomes 1.
  filterIndex = std::max<int>(
      static_cast<int>(qs(request.filter).split(QStringLiteral(";;")).indexOf(dialog.selectedNameFilter())),
      0);
  if (!accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(chosen.front()).toStdString();
}

}  // namespace

std::optional<std::string> QtFileDialog::openFile(const FileDialogRequest& request) {
  return run(parent_, request, QFileDialog::AcceptOpen, lastFilterIndex_);
}

std::optional<std::string> QtFileDialog::saveFile(const FileDialogRequest& request) {
  return run(parent_, request, QFileDialog::AcceptSave, lastFilterIndex_);
}

}  // namespace tamberlin
