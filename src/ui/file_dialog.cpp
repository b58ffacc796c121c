#include "ui/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

namespace tamberlin {

namespace {

std::optional<QString> run(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode,
                           int& filterIndex) {
  QFileDialog dialog(parent, request.title, request.directory, request.filter);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.fileName.isEmpty()) {
    const QFileInfo preset(request.fileName);
    if (preset.isAbsolute()) dialog.setDirectory(preset.absolutePath());
    dialog.selectFile(preset.fileName());
  }
  const bool accepted = dialog.exec() == QDialog::Accepted;
  filterIndex = std::max<int>(
      static_cast<int>(request.filter.split(QStringLiteral(";;")).indexOf(dialog.selectedNameFilter())), 0);
  if (!accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(chosen.front());
}

}  // namespace

std::optional<QString> QtFileDialog::openFile(const FileDialogRequest& request) {
  return run(parent_, request, QFileDialog::AcceptOpen, lastFilterIndex_);
}

std::optional<QString> QtFileDialog::saveFile(const FileDialogRequest& request) {
  return run(parent_, request, QFileDialog::AcceptSave, lastFilterIndex_);
}

QString codeplugFileFilter() { return QStringLiteral("Codeplug files (*.rdt);;All files (*)"); }

}  // namespace tamberlin
