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
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace tamberlin {

class CCommon;
struct DatabaseServices;
class EditRecorder;
struct HistoryMove;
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
  // Undo and Redo of the selected slot's history, for a menu to show too.
  QAction* undoAction() const { return undoAction_; }
  QAction* redoAction() const { return redoAction_; }
  // "Compare with slot N" for each slot, for a menu of its own.
  SlotComparer* slotComparer() const { return comparer_; }
  QStringList styleNames() const { return styles_; }
  // "Convert to model ..." for menus beside the tool bar.
  QAction* convertAction() const { return convertAction_; }

  // The codeplug files last opened or saved, most recent first, and the menu
  // that opens them (the Open button's drop-down; a File menu can show it too).
  QStringList recentFiles() const;
  QMenu* recentFilesMenu() const { return recentMenu_; }

 signals:
  void recentFilesChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildActions();
  void buildToolBar();
  void buildMenuBar();
  void buildFileMenu(QMenu* menu);
  void buildEditMenu(QMenu* menu);
  void buildViewMenu(QMenu* menu);
  void buildHelpMenu(QMenu* menu);
  void updateEditMenu();
  void showTextDialog(const char* name, const QString& title, const QString& text);
  void buildTabs();
  void updateIcons();

  void readSettings();
  void writeSettings();
  void deferredStart();

  void newFromDialog();
  std::optional<int> chooseModelInDialog();
  void newCodeplug(const std::function<std::optional<int>()>& chooseModel);
  void openCodeplug();
  void openDroppedFile(const QString& path);
  void openRecentFile(const QString& path);
  void fillRecentMenu();
  // After a command that may have opened or saved a file.
  void recentMayHaveChanged();
  void afterOpen(FileCommandResult result);
  void reloadCodeplug();
  void saveCodeplug();
  void saveCodeplugAs();
  void closeCodeplug();
  void convertCodeplug();
  void selectSlot(int slot);
  void toggleRadioWindow();
  void stepHistory(bool back);
  void showHistoryMove(const HistoryMove& move);
  void updateHistoryActions();
  void recordRadioRead();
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
  std::optional<std::string> databaseImportDirectory_;
  std::array<std::string, 4> rememberedFiles_;
  std::optional<int> rememberedTab_;
  bool radioWindowUsed_ = false;
  bool started_ = false;

  QStringList shownRecent_;
  QMenu* recentMenu_ = nullptr;
  QTimer* captionTimer_ = nullptr;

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
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  EditRecorder* recorder_ = nullptr;
  QAction* convertAction_ = nullptr;
  std::array<QAction*, 4> slotActions_{};
  QActionGroup* slotGroup_ = nullptr;
  QAction* radioAction_ = nullptr;
  QAction* prevStyleAction_ = nullptr;
  QAction* nextStyleAction_ = nullptr;
  QAction* exitAction_ = nullptr;
  QAction* cutAction_ = nullptr;
  QAction* copyAction_ = nullptr;
  QAction* pasteAction_ = nullptr;
  QAction* deleteAction_ = nullptr;
  QAction* selectAllAction_ = nullptr;
  SlotComparer* comparer_ = nullptr;
};

}  // namespace tamberlin
