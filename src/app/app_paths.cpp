/*
 * Works out where the settings file and data folder go by handing settingsLocation the
 * executable's path, whether its folder is writable and the per-user config folder.
 */
#include "app/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "session/settings_location.h"

namespace tamberlin {

AppPaths appPaths() {
  const QFileInfo executable(QCoreApplication::applicationFilePath());
  const bool writable = QFileInfo(executable.absolutePath()).isWritable();
  const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  const SettingsLocation location =
      settingsLocation(executable.absoluteFilePath().toStdString(), writable, config.toStdString());
  const QString dataDirectory = QString::fromStdString(location.dataDirectory.string());
  // Only when the executable's folder is not writable is the data folder created; mkpath also
  // succeeds when it already exists.
  if (!writable) QDir().mkpath(dataDirectory);
  return {QString::fromStdString(location.settingsFile.string()), dataDirectory};
}

}  // namespace tamberlin
