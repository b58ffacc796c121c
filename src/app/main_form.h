#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QLabel;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace tamberlin {

class CCommon;
struct DatabaseServices;
class IniDocument;
class EditorForm;
class FileDialog;
class FileCommands;
enum class FileCommandResult;
class Prompt;
class RadioWindow;
class SlotComparer;
enum class DescribedSection;
class TRadioModelForm;

// Everything the main window works with, handed in so tests can replace it.
struct MainFormServices {
  CCommon& common;
  Prompt& prompt;
  FileDialog& fileDialog;
  RadioWindow& radioWindow;
  QString settingsPath;
  // The online databases of the contacts editor; without them (tests of the
  // shell) that side of the editor stays empty.
  const DatabaseServices* databases = nullptr;
  // The settings file as the program read it at start; without it the
  // window reads settingsPath itself.
  const IniDocument* settings = nullptr;
};

// The application shell: the file commands and slot buttons on the tool bar
// and one tab per codeplug section editor.
class TMainForm final : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(MainFormServices services, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The remembered codeplugs are loaded and the editors exist.
  bool started() const { return started_; }
  EditorForm* editor(int tab) const;
  // "Compare with slot N" for each slot, for a menu of its own.
  SlotComparer* slotComparer() const { return comparer_; }
  QStringList styleNames() const { return styles_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildActions();
  void buildToolBar();
  void buildTabs();
  void updateIcons();

  void readSettings();
  void writeSettings();
  void deferredStart();

  void newFromDialog();
  void newCodeplug(const std::function<std::optional<int>()>& chooseModel);
  void openCodeplug();
  void openDroppedFile(const QString& path);
  void afterOpen(FileCommandResult result);
  void reloadCodeplug();
  void saveCodeplug();
  void saveCodeplugAs();
  void closeCodeplug();
  void selectSlot(int slot);
  void toggleRadioWindow();
  void stepStyle(int step);
  void openRecord(int slot, DescribedSection section, int number);

  void slotChanged();
  void tabChanged();
  void activateBasicTab();
  void updateCaption();
  void updateSlotHints();
  void updateSlotIcons();
  void takeBackFirmwareDirectory();
  QString activeStyleName() const;
  void applyStyle(const QString& name);

  CCommon& common_;
  Prompt& prompt_;
  FileDialog& fileDialog_;
  std::unique_ptr<FileCommands> commands_;
  RadioWindow& radioWindow_;
  QString settingsPath_;
  const DatabaseServices* databases_;
  const IniDocument* startSettings_;

  QString captionPrefix_;
  QString firmwareDirectory_;
  QStringList styles_;
  std::optional<std::string> contactsCountry_;
  std::array<std::string, 4> rememberedFiles_;
  std::optional<int> rememberedTab_;
  bool radioWindowUsed_ = false;
  bool started_ = false;

  TRadioModelForm* newDialog_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QLabel* emptyLabel_ = nullptr;
  std::array<EditorForm*, 16> editors_{};

  QAction* newAction_ = nullptr;
  QAction* openAction_ = nullptr;
  QAction* reloadAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;
  QAction* closeAction_ = nullptr;
  std::array<QAction*, 4> slotActions_{};
  QActionGroup* slotGroup_ = nullptr;
  QAction* radioAction_ = nullptr;
  QAction* prevStyleAction_ = nullptr;
  QAction* nextStyleAction_ = nullptr;
  QAction* exitAction_ = nullptr;
  SlotComparer* comparer_ = nullptr;
};

}  // namespace tamberlin
