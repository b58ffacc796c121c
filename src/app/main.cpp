#include <QApplication>
#include <QGuiApplication>

#include "app/app_paths.h"
#include "app/font_warm_up.h"
#include "app/main_form.h"
#include "databases/http_module.h"
#include "databases/server_settings.h"
#include "radio/program_radio_form.h"
#include "radio/simulated_radio.h"
#include "session/ccommon.h"
#include "support/clock.h"
#include "support/ini_document.h"
#include "ui/database_services.h"
#include "ui/deferred_radio_window.h"
#include "ui/file_dialog.h"
#include "ui/qt_prompt.h"

namespace {

// [Radio] Simulated=1 lists a simulated radio beside the real ones, so the
// programming window can be tried without a radio on the cable.
bool simulatedRadioWanted(const tamberlin::IniDocument& settings) {
  const auto value = settings.value("Radio", "Simulated");
  return value && *value == "1";
}

}  // namespace

int main(int argc, char** argv) {
  tamberlin::FontWarmUp fonts;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(tamberlin::kApplicationTitle));
  QApplication::setApplicationVersion(QStringLiteral(TAMBERLIN_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("tamberlin"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tamberlin.png")));

  tamberlin::CCommon common(QApplication::applicationDirPath().toStdString(), [] {
    const auto keys = QGuiApplication::queryKeyboardModifiers();
    return keys.testFlag(Qt::ControlModifier) && keys.testFlag(Qt::AltModifier);
  });

  const tamberlin::AppPaths paths = tamberlin::appPaths();
  const QString& settingsFile = paths.settingsFile;
  const tamberlin::IniDocument settings = tamberlin::readIniFile(settingsFile.toStdString());
  tamberlin::QtPrompt prompt;
  tamberlin::QtFileDialog fileDialog;
  tamberlin::OnDemandHttpClient http;
  const tamberlin::DatabaseServices databases{paths.dataDirectory.toStdString(),
                                              tamberlin::readServerSettings(settings), http,
                                              tamberlin::SteadyClock::instance(), fileDialog};
  // Built when first opened: most sessions never program a radio.
  tamberlin::DeferredRadioWindow radioWindow([&]() -> std::unique_ptr<tamberlin::RadioWindow> {
    auto window = std::make_unique<tamberlin::TProgramRadioForm>(
        common, prompt, fileDialog, simulatedRadioWanted(settings), settingsFile.toStdString());
    window->setBackupFolder((paths.dataDirectory + QStringLiteral("/backups")).toStdString());
    // [Radio] SimulatedMode=firmware starts the simulated radio in its bootloader, so a firmware
    // update can be rehearsed; it comes back in normal mode after its restart.
    if (window->simulatedRadio() != nullptr && settings.value("Radio", "SimulatedMode") == "firmware") {
      window->simulatedRadio()->setMode(tamberlin::SimulatedRadio::Mode::Firmware);
    }
    return window;
  });
  fonts.wait();
  tamberlin::TMainForm window({common, prompt, fileDialog, radioWindow, settingsFile, &databases, &settings});
  prompt.setParentWidget(&window);
  fileDialog.setParentWidget(&window);
  window.show();
  return QApplication::exec();
}
