#include "ui/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tamberlin {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

std::optional<std::string> run(QWidget* parent, const FileDialogRequest& request,
                               QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, qs(request.title), qs(request.directory), qs(request.filter));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.defaultSuffix.empty()) dialog.setDefaultSuffix(qs(request.defaultSuffix));
  if (!request.fileName.empty()) {
    const QFileInfo preset(qs(request.fileName));
    if (preset.isAbsolute()) dialog.setDirectory(preset.absolutePath());
    dialog.selectFile(preset.fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(chosen.front()).toStdString();
}

}  // namespace

std::optional<std::string> QtFileDialog::openFile(const FileDialogRequest& request) {
  return run(parent_, request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtFileDialog::saveFile(const FileDialogRequest& request) {
  return run(parent_, request, QFileDialog::AcceptSave);
}

}  // namespace tamberlin
