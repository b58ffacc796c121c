/*
 * Builds and runs the main window over four codeplug slots kept in CCommon. The constructor makes
 * the actions first, then the tool bar, menus and side tabs that show them, and reads the
 * settings. It queues deferredStart, which reopens remembered files and creates the editors once
 * the event loop runs. FileCommands does the file work and returns a FileCommandResult; the
 * handlers here turn that result into a refresh. slotChanged is the one place that brings the
 * tabs, actions, caption and every editor in line with the selected slot. The settings are written
 * back on close and after a codeplug is closed.
 */
#include "app/main_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/editor_tabs.h"
#include "app/radio_model_form.h"
#include "app/slot_comparer.h"
#include "codeplug/radio_models.h"
#include "session/build_info.h"
#include "session/ccommon.h"
#include "session/convert_slot.h"
#include "session/file_commands.h"
#include "session/help_texts.h"
#include "session/main_caption.h"
#include "session/recent_files.h"
#include "session/session_settings.h"
#include "support/prompt.h"
#include "ui/country_filter_holder.h"
#include "ui/deferred_icon.h"
#include "ui/disabled_reason.h"
#include "ui/edit_recorder.h"
#include "ui/editor_form.h"
#include "ui/list_editor_controller.h"
#include "ui/list_view.h"
#include "ui/lock_window.h"
#include "ui/missing_editor_note.h"
#include "ui/qt_prompt.h"
#include "ui/radio_window.h"
#include "ui/record_selection.h"
#include "ui/side_tab_widget.h"

namespace tamberlin {

namespace {

// fromStdString reads the bytes as UTF-8. The string_view overload passes the length because a
// view need not end in a zero.
QString qs(const std::string& text) { return QString::fromStdString(text); }
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The selected slot's button shows a filled chip, the others an outline.
QIcon slotIcon(bool selected, const QPalette& palette) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent = palette.color(QPalette::Highlight);
  painter.setPen(QPen(selected ? accent.darker(120) : palette.color(QPalette::Mid), 1.5));
  painter.setBrush(selected ? QBrush(accent) : QBrush(Qt::NoBrush));
  // The chip is a 15 by 17 card with corners of radius 3 inside the 24 pixel square. The three
  // strokes below, from x 8 to 16, stand for lines of text on it.
  painter.drawRoundedRect(QRectF(4.5, 3.5, 15, 17), 3, 3);
  painter.setPen(
      QPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Mid), 1.5));
  for (const qreal y : {8.5, 12.0, 15.5}) painter.drawLine(QPointF(8, y), QPointF(16, y));
  return QIcon(pixmap);
}

// Looked up when first drawn: the theme search and the style's fallback images
// need not hold back the window. A change of style sets new icons.
QIcon themedIcon(const char* themeName, QStyle::StandardPixmap fallback) {
  // The lambda captures the name pointer, not its text, so the name must outlive the icon; every
  // caller here passes a string literal.
  return deferredIcon([themeName, fallback] {
    return QIcon::fromTheme(QString::fromLatin1(themeName), QApplication::style()->standardIcon(fallback));
  });
}

}  // namespace

// The order of the steps matters. readSettings checks a slot action and may switch style, and
// applyStyle calls updateIcons, which needs every action and the comparer's menu. So the actions,
// tool bar and tabs must all exist before it runs.
TMainForm::TMainForm(MainFormServices services, QWidget* parent)
    : QMainWindow(parent),
      common_(services.common),
      prompt_(services.prompt),
      fileDialog_(services.fileDialog),
      commands_(std::make_unique<FileCommands>(services.common, services.prompt, services.fileDialog)),
      radioWindow_(services.radioWindow),
      settingsPath_(std::move(services.settingsPath)),
      databases_(services.databases),
      startSettings_(services.settings) {
  setObjectName("MainForm");
  setAcceptDrops(true);

  const BuildInfo build = buildInfo();
  // The window title is trimmed and joined with the build's version numbers and time;
  // updateCaption puts this prefix in front of every caption.
  captionPrefix_ = qs(captionPrefix(QString::fromUtf8(kApplicationTitle).trimmed().toStdString(), build.major,
                                    build.minor, build.release, build.date, build.time));

  // The recorder and the timer below have this window as their Qt parent, which deletes them.
  recorder_ = new EditRecorder(common_, this);
  styles_ = QStyleFactory::keys();
  // Sorting ignores case, so the View menu lists styles alphabetically and stepStyle walks them in
  // that order.
  std::sort(styles_.begin(), styles_.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  buildActions();
  buildToolBar();
  buildMenuBar();
  buildTabs();
  // Reads the selected slot's history, so Undo and Redo start out disabled or named after their
  // step.
  updateHistoryActions();
  // Notes about values the editors had to limit, and the commands' hints.
  statusBar()->setObjectName("StatusBar");

  // The application folder is the default for both the firmware and the codeplug folder.
  // readSettings replaces either one when the file names it.
  firmwareDirectory_ = QCoreApplication::applicationDirPath();
  commands_->setCodeplugDirectory(firmwareDirectory_.toStdString());
  // Fits a 1366x768 screen with a panel and a task bar; the channel tab's
  // field panel scrolls as a whole below that.
  resize(1260, 660);
  // Runs after the resize, so a size missing from the file falls back to 1260 by 660.
  readSettings();
  updateCaption();
  fillRecentMenu();

  // Editors write the slot's bytes directly, so the unsaved marker follows
  // them by looking: a byte comparison a few times a second costs nothing.
  captionTimer_ = new QTimer(this);
  captionTimer_->setInterval(300);
  // updateCaption calls setWindowTitle only when the text differs, so this poll repaints nothing
  // while the slot stays unchanged.
  connect(captionTimer_, &QTimer::timeout, this, &TMainForm::updateCaption);
  captionTimer_->start();

  // The recorder learns the current tab through this function instead of holding the tab widget.
  recorder_->setViewSource([this] { return tabs_->currentIndex(); });
  connect(recorder_, &EditRecorder::historyChanged, this, &TMainForm::updateHistoryActions);
  // After the radio window replaces a codeplug, each slot first records a step, and then every
  // widget refreshes from the new bytes.
  radioWindow_.setCodeplugChangedHandler([this] {
    recordRadioRead();
    slotChanged();
  });
  radioWindow_.setOwnerWindow(this);
  // Queued, so deferredStart runs from the event loop after the constructor has returned and main
  // has shown the window.
  QMetaObject::invokeMethod(this, &TMainForm::deferredStart, Qt::QueuedConnection);
}

// The radio window is made before this form in main, so it outlives it; its handler and owner
// point back here and are cleared first.
TMainForm::~TMainForm() {
  radioWindow_.setCodeplugChangedHandler({});
  radioWindow_.setOwnerWindow(nullptr);
  // Editors are deleted newest first, and each entry is set to null as it goes, so editor() never
  // hands out a deleted form while the rest are being destroyed.
  for (auto it = editors_.rbegin(); it != editors_.rend(); ++it) {
    delete *it;
    *it = nullptr;
  }
}

// An index out of range gives null. This includes -1, which QTabWidget returns when it has no
// current tab.
EditorForm* TMainForm::editor(int tab) const {
  return tab >= 0 && tab < static_cast<int>(editors_.size()) ? editors_[static_cast<size_t>(tab)] : nullptr;
}

void TMainForm::buildActions() {
  // Each action gets an object name, its text as the button caption, and one hint used both as
  // tool tip and as status tip.
  const auto action = [this](const char* name, const QString& text, const QString& hint) {
    auto* a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    // The button's caption keeps its "&" so Alt plus the letter presses it.
    a->setIconText(text);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    return a;
  };
  newAction_ = action("NewAction", tr("&New"), tr("Create a new codeplug"));
  newAction_->setShortcut(QKeySequence::New);
  connect(newAction_, &QAction::triggered, this, &TMainForm::newFromDialog);
  auto* models = new QMenu(this);
  models->setObjectName("NewPopupMenu");
  for (const RadioModel& model : radioModels()) {
    // Models with an empty menuItem get no New item. The object name drops hyphens, so an item
    // "A-1" is named "NewA1MenuItem".
    if (model.menuItem.empty()) continue;
    QAction* item = models->addAction(qs(model.menuItem));
    item->setObjectName("New" + qs(model.menuItem).remove('-') + "MenuItem");
    const int code = model.code;
    // The code is captured by value, and the chooser handed to newCodeplug returns it without
    // asking, unlike newFromDialog.
    connect(item, &QAction::triggered, this, [this, code] { newCodeplug([code] { return code; }); });
  }
  newAction_->setMenu(models);

  openAction_ = action("OpenAction", tr("&Open"), tr("Open a codeplug file"));
  openAction_->setShortcut(QKeySequence::Open);
  connect(openAction_, &QAction::triggered, this, &TMainForm::openCodeplug);
  recentMenu_ = new QMenu(tr("Open &Recent"), this);
  recentMenu_->setObjectName("RecentFilesMenu");
  // Built as it opens, so a file deleted meanwhile shows as missing.
  connect(recentMenu_, &QMenu::aboutToShow, this, &TMainForm::fillRecentMenu);
  openAction_->setMenu(recentMenu_);
  reloadAction_ = action("ReloadAction", tr("&Reload"), tr("Reload a codeplug file"));
  connect(reloadAction_, &QAction::triggered, this, &TMainForm::reloadCodeplug);
  saveAction_ = action("SaveAction", tr("&Save"), tr("Save too codeplug file"));
  saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(saveAction_, &QAction::triggered, this, &TMainForm::saveCodeplug);
  saveAsAction_ = action("SaveAsAction", tr("Save &As"), tr("Save too a different codeplug file"));
  saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(saveAsAction_, &QAction::triggered, this, &TMainForm::saveCodeplugAs);
  closeAction_ = action("CloseAction", tr("&Close"), tr("Close codeplug"));
  connect(closeAction_, &QAction::triggered, this, &TMainForm::closeCodeplug);
  convertAction_ = action("ConvertAction", tr("Convert to model \u2026"),
                          tr("A new codeplug for another radio model, in a free slot"));
  // The menu shows the long text with its ellipsis, while the tool button shows this short caption
  // with V as its key.
  convertAction_->setIconText(tr("Con&vert"));
  connect(convertAction_, &QAction::triggered, this, &TMainForm::convertCodeplug);

  undoAction_ = action("UndoAction", tr("Undo"), tr("Undo the last change"));
  undoAction_->setIconText(tr("Undo"));
  undoAction_->setShortcut(QKeySequence::Undo);
  connect(undoAction_, &QAction::triggered, this, [this] { stepHistory(true); });
  redoAction_ = action("RedoAction", tr("Redo"), tr("Redo the change undone last"));
  redoAction_->setIconText(tr("Redo"));
  redoAction_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  connect(redoAction_, &QAction::triggered, this, [this] { stepHistory(false); });

  // The group is exclusive, so checking one slot unchecks the other three. slotActions_ holds them
  // by slot index 0 to 3, while their names and captions count from 1.
  slotGroup_ = new QActionGroup(this);
  slotGroup_->setExclusive(true);
  for (int slot = 0; slot < 4; ++slot) {
    QAction* a =
        action(qPrintable(QStringLiteral("Codeplug%1Action").arg(slot + 1)), QString::number(slot + 1), {});
    a->setCheckable(true);
    slotGroup_->addAction(a);
    connect(a, &QAction::triggered, this, [this, slot] { selectSlot(slot); });
    slotActions_[static_cast<size_t>(slot)] = a;
  }

  // A record picked in the comparison opens through openRecord, which first changes slot if
  // needed.
  comparer_ = new SlotComparer(common_, this, [this](int slot, DescribedSection section, int number) {
    openRecord(slot, section, number);
  });

  radioAction_ = action("RadioAction", tr("Rad&io"), tr("Read/Write directly from/to the radio "));
  connect(radioAction_, &QAction::triggered, this, &TMainForm::toggleRadioWindow);
  prevStyleAction_ = action("PrevStyleAction", tr("Style"), tr("Prev GUI style"));
  connect(prevStyleAction_, &QAction::triggered, this, [this] { stepStyle(-1); });
  nextStyleAction_ = action("NextStyleAction", tr("Style"), tr("Next GUI style"));
  connect(nextStyleAction_, &QAction::triggered, this, [this] { stepStyle(+1); });
  exitAction_ = action("ExitAction", tr("E&xit"), tr("Exit the program"));
  exitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // close() goes through closeEvent, which may refuse to close.
  connect(exitAction_, &QAction::triggered, this, &QWidget::close);
}

void TMainForm::buildToolBar() {
  toolBar_ = new QToolBar(tr("Tool bar"), this);
  toolBar_->setObjectName("ToolBar");
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setIconSize(QSize(24, 24));
  addToolBar(Qt::TopToolBarArea, toolBar_);
  setContextMenuPolicy(Qt::NoContextMenu);

  // add names the button the tool bar made for the action and returns it as a QToolButton, so a
  // caller can set its popup or button style.
  const auto add = [this](QAction* action, const char* buttonName) {
    toolBar_->addAction(action);
    QWidget* button = toolBar_->widgetForAction(action);
    button->setObjectName(QString::fromLatin1(buttonName));
    return qobject_cast<QToolButton*>(button);
  };
  // With MenuButtonPopup, a click on the button runs the action and its arrow opens the action's
  // menu: the model list for New, the recent files for Open.
  add(newAction_, "NewToolButton")->setPopupMode(QToolButton::MenuButtonPopup);
  add(openAction_, "OpenToolButton")->setPopupMode(QToolButton::MenuButtonPopup);
  add(reloadAction_, "ReloadToolButton");
  add(saveAction_, "SaveToolButton");
  add(saveAsAction_, "SaveAsToolButton");
  add(closeAction_, "CloseToolButton");
  add(convertAction_, "ConvertToolButton");
  toolBar_->addSeparator();
  add(undoAction_, "UndoToolButton");
  add(redoAction_, "RedoToolButton");
  toolBar_->addSeparator();
  for (int slot = 0; slot < 4; ++slot) {
    add(slotActions_[static_cast<size_t>(slot)],
        qPrintable(QStringLiteral("Codeplug%1ToolButton").arg(slot + 1)));
  }
  // InstantPopup opens the comparison menu on any click, since that action has no command of its
  // own.
  add(comparer_->menu()->menuAction(), "CompareToolButton")->setPopupMode(QToolButton::InstantPopup);
  toolBar_->addSeparator();
  add(radioAction_, "RadioToolButton");
  toolBar_->addSeparator();
  for (auto [action, name] : {std::pair{prevStyleAction_, "GUIStyleToolButton1"},
                              std::pair{nextStyleAction_, "GUIStyleToolButton2"}}) {
    // Both style actions have the caption "Style", so these buttons show only their arrows.
    add(action, name)->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  // Exit keeps the far end of the bar, so a style that changes the width of
  // the buttons never slides it under a pointer resting on the style buttons.
  auto* spacer = new QWidget(toolBar_);
  spacer->setObjectName("ToolBarSpacer");
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  toolBar_->addWidget(spacer);
  toolBar_->addSeparator();
  add(exitAction_, "ExitToolButton");
  // The icons come last because they are set on every action added above, including the comparer's
  // menu action.
  updateIcons();
}

void TMainForm::buildMenuBar() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenuBar");
  const auto menu = [bar](const char* name, const QString& title) {
    QMenu* m = bar->addMenu(title);
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };
  buildFileMenu(menu("FileMenu", tr("&File")));
  buildEditMenu(menu("EditMenu", tr("&Edit")));
  // The Radio menu holds the same action as the tool bar, so enabling or disabling it in
  // slotChanged covers both.
  menu("RadioMenu", tr("Ra&dio"))->addAction(radioAction_);
  buildViewMenu(menu("ViewMenu", tr("&View")));
  buildHelpMenu(menu("HelpMenu", tr("&Help")));
}

void TMainForm::buildFileMenu(QMenu* menu) {
  menu->addAction(newAction_);
  // In a menu an action with a drop-down opens only its drop-down, so Open
  // and its recent files are two items here; the key stays with the tool
  // bar's action and is only shown.
  QAction* open =
      menu->addAction(openAction_->icon(), openAction_->text() + QStringLiteral(" \u2026\t") +
                                               openAction_->shortcut().toString(QKeySequence::NativeText));
  open->setObjectName("OpenMenuAction");
  // Forwarding to openAction_ means the menu item and the tool button run the same slot.
  connect(open, &QAction::triggered, openAction_, &QAction::trigger);
  QMenu* recent = menu->addMenu(recentMenu_->title());
  recent->setObjectName("FileRecentMenu");
  // This submenu is a copy. Each time it opens, the tool bar's recent menu is rebuilt, and its
  // actions are shown here too, so both list the same entries and share the same handlers.
  connect(recent, &QMenu::aboutToShow, this, [this, recent] {
    fillRecentMenu();
    recent->clear();
    recent->addActions(recentMenu_->actions());
  });
  menu->addAction(reloadAction_);
  menu->addSeparator();
  menu->addAction(saveAction_);
  menu->addAction(saveAsAction_);
  menu->addAction(closeAction_);
  menu->addSeparator();
  menu->addAction(convertAction_);
  menu->addMenu(comparer_->menu());
  menu->addSeparator();
  menu->addAction(exitAction_);
}

// The items act on the list that has the focus, or on the text of the box
// being typed in; the keys beside them are taken by the list or box itself.
void TMainForm::buildEditMenu(QMenu* menu) {
  menu->addAction(undoAction_);
  menu->addAction(redoAction_);
  menu->addSeparator();
  const auto item = [this, menu](const char* name, const QString& text, QKeySequence::StandardKey key,
                                 ListCommand command) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, this, [command] {
      QWidget* focus = QApplication::focusWidget();
      // A line edit whose parent is a ListView is a cell editor, not a box. The command then goes
      // to the focused list instead of to the text.
      if (auto* edit = qobject_cast<QLineEdit*>(focus);
          edit && !qobject_cast<ListView*>(edit->parentWidget())) {
        switch (command) {
          case ListCommand::Cut: edit->cut(); break;
          case ListCommand::Copy: edit->copy(); break;
          case ListCommand::Paste: edit->paste(); break;
          case ListCommand::Delete: edit->del(); break;
          case ListCommand::SelectAll: edit->selectAll(); break;
        }
        return;
      }
      // If the list does not offer the command, or no list has the focus, the item does nothing.
      if (ListView* list = ListView::focused(); list && list->commandAvailable(command))
        list->runCommand(command);
    });
    return a;
  };
  cutAction_ = item("CutAction", tr("Cu&t"), QKeySequence::Cut, ListCommand::Cut);
  copyAction_ = item("CopyAction", tr("&Copy"), QKeySequence::Copy, ListCommand::Copy);
  pasteAction_ = item("PasteAction", tr("&Paste"), QKeySequence::Paste, ListCommand::Paste);
  deleteAction_ = item("DeleteAction", tr("&Delete"), QKeySequence::Delete, ListCommand::Delete);
  menu->addSeparator();
  selectAllAction_ =
      item("SelectAllAction", tr("Select &All"), QKeySequence::SelectAll, ListCommand::SelectAll);
  connect(menu, &QMenu::aboutToShow, this, &TMainForm::updateEditMenu);
}

// Runs as the Edit menu opens, so each item's state follows whatever widget has the focus at that
// moment, with the same choice of box or list as the handlers above.
void TMainForm::updateEditMenu() {
  const std::pair<QAction*, ListCommand> items[] = {{cutAction_, ListCommand::Cut},
                                                    {copyAction_, ListCommand::Copy},
                                                    {pasteAction_, ListCommand::Paste},
                                                    {deleteAction_, ListCommand::Delete},
                                                    {selectAllAction_, ListCommand::SelectAll}};
  QWidget* focus = QApplication::focusWidget();
  auto* edit = qobject_cast<QLineEdit*>(focus);
  if (edit && qobject_cast<ListView*>(edit->parentWidget())) edit = nullptr;
  ListView* list = edit ? nullptr : ListView::focused();
  for (const auto& [action, command] : items) {
    bool enabled = false;
    if (edit) {
      const bool selected = edit->hasSelectedText();
      const bool writable = !edit->isReadOnly();
      // Example: in a writable box holding "abc" with nothing selected, Copy is off, Select All is
      // on, Paste is on, and Cut and Delete are off. In a read-only box with a selection, only
      // Copy and Select All are on.
      enabled = command == ListCommand::Copy        ? selected
                : command == ListCommand::SelectAll ? !edit->text().isEmpty()
                : command == ListCommand::Paste     ? writable
                                                    : writable && selected;
    } else if (list) {
      enabled = list->commandAvailable(command);
    }
    action->setEnabled(enabled);
  }
}

void TMainForm::buildViewMenu(QMenu* menu) {
  menu->addAction(prevStyleAction_);
  menu->addAction(nextStyleAction_);
  menu->addSeparator();
  // The group belongs to the menu and only makes the style check marks exclusive; the menu's
  // aboutToShow sets which one is checked.
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  for (const QString& style : styles_) {
    QAction* a = menu->addAction(style);
    a->setObjectName(style + "StyleAction");
    a->setCheckable(true);
    group->addAction(a);
    connect(a, &QAction::triggered, this, [this, style] {
      applyStyle(style);
      updateCaption();
    });
  }
  // The check marks are set from the style in use as the menu opens. This way a style changed by
  // the tool bar buttons or from the settings is shown correctly too.
  connect(menu, &QMenu::aboutToShow, this, [this, group] {
    for (QAction* a : group->actions())
      a->setChecked(a->text().compare(activeStyleName(), Qt::CaseInsensitive) == 0);
  });
}

void TMainForm::buildHelpMenu(QMenu* menu) {
  QAction* keys = menu->addAction(tr("&Keyboard Shortcuts"));
  keys->setObjectName("KeyboardShortcutsAction");
  connect(keys, &QAction::triggered, this, [this] {
    showTextDialog("KeyboardShortcutsDialog", tr("Keyboard Shortcuts"), qs(keyboardShortcutsText()));
  });
  QAction* about = menu->addAction(tr("&About Tamberlin"));
  about->setObjectName("AboutAction");
  connect(about, &QAction::triggered, this,
          [this] { showTextDialog("AboutDialog", tr("About Tamberlin"), qs(aboutText(buildInfo()))); });
}

// The dialog deletes itself when closed. open() shows it window-modal and returns at once, so the
// menu handler does not wait.
void TMainForm::showTextDialog(const char* name, const QString& title, const QString& text) {
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QString::fromLatin1(name));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(title);
  auto* layout = new QVBoxLayout(dialog);
  auto* label = new QLabel(dialog);
  label->setObjectName("TextLabel");
  // Tabs separate a key from what it does; a table keeps them in columns.
  if (text.contains('\t')) {
    QString rows;
    for (const QString& line : text.split('\n')) {
      const QStringList cells = line.split('\t');
      // A line "Ctrl+S\tSave" becomes a row with the key in bold and "Save" beside it. A line
      // without exactly one tab spans both columns. Escaping keeps a "<" or "&" in the text as
      // written.
      rows += cells.size() == 2
                  ? QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2</td></tr>")
                        .arg(cells[0].toHtmlEscaped(), cells[1].toHtmlEscaped())
                  : QStringLiteral("<tr><td colspan=2>%1&nbsp;</td></tr>").arg(line.toHtmlEscaped());
    }
    label->setTextFormat(Qt::RichText);
    label->setText("<table>" + rows + "</table>");
  } else {
    // Without tabs the text is plain, so nothing in it is read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
  }
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(label);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog->open();
}

// Runs at build time and after every style change, because the fallback images come from the
// style. It ends with the slot chips, whose colours come from the palette.
void TMainForm::updateIcons() {
  newAction_->setIcon(themedIcon("document-new", QStyle::SP_FileIcon));
  openAction_->setIcon(themedIcon("document-open", QStyle::SP_DialogOpenButton));
  reloadAction_->setIcon(themedIcon("view-refresh", QStyle::SP_BrowserReload));
  saveAction_->setIcon(themedIcon("document-save", QStyle::SP_DialogSaveButton));
  saveAsAction_->setIcon(themedIcon("document-save-as", QStyle::SP_DialogSaveButton));
  closeAction_->setIcon(themedIcon("document-close", QStyle::SP_DialogCloseButton));
  undoAction_->setIcon(themedIcon("edit-undo", QStyle::SP_ArrowBack));
  redoAction_->setIcon(themedIcon("edit-redo", QStyle::SP_ArrowForward));
  convertAction_->setIcon(themedIcon("document-export", QStyle::SP_FileDialogNewFolder));
  comparer_->menu()->menuAction()->setIcon(themedIcon("edit-find", QStyle::SP_FileDialogContentsView));
  // The program's own icon is a radio; the style's network drive stands in without it.
  radioAction_->setIcon(QApplication::windowIcon().isNull()
                            ? themedIcon("network-transmit-receive", QStyle::SP_DriveNetIcon)
                            : QApplication::windowIcon());
  prevStyleAction_->setIcon(themedIcon("go-previous", QStyle::SP_ArrowBack));
  nextStyleAction_->setIcon(themedIcon("go-next", QStyle::SP_ArrowForward));
  exitAction_->setIcon(themedIcon("application-exit", QStyle::SP_DialogCancelButton));
  updateSlotIcons();
}

// Each entry of the editor table gets an empty sheet with a margin-free layout, in table order.
// deferredStart later puts the editor into that layout.
void TMainForm::buildTabs() {
  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* sideTabs = new SideTabWidget(content);
  tabs_ = sideTabs;
  tabs_->setObjectName("MainPageControl");
  QList<QPair<QWidget*, QString>> sheets;
  for (const EditorTab& tab : editorTabs()) {
    auto* sheet = new QWidget(tabs_);
    sheet->setObjectName(QString::fromLatin1(tab.sheetName));
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheets.append({sheet, QString::fromLatin1(tab.caption)});
  }
  sideTabs->addTabs(sheets);
  emptyLabel_ =
      new QLabel(tr("No codeplug in this slot. Create a new one or open a codeplug file."), content);
  emptyLabel_->setObjectName("EmptySlotLabel");
  emptyLabel_->setAlignment(Qt::AlignCenter);
  emptyLabel_->setEnabled(false);
  layout->addWidget(tabs_);
  layout->addWidget(emptyLabel_);
  // The tabs start hidden behind the empty-slot label; slotChanged decides which of the two shows.
  tabs_->hide();
  setCentralWidget(content);
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { tabChanged(); });
}

void TMainForm::readSettings() {
  // Read once at start: the program hands over what it read for itself.
  const SessionSettings settings = readSessionSettings(
      startSettings_ != nullptr ? *startSettings_ : readIniFile(settingsPath_.toStdString()));
  // The handed-over document is used once. Later code reads the file itself, and a second call
  // here would read the file afresh.
  startSettings_ = nullptr;

  const QRect current = geometry();
  // The width is at least the window's minimum size hint and the height at least 200. Both are
  // then cut to the primary screen's free area, which is itself never taken below those minimums.
  // Example: a remembered 3000x1000 on a free area of 1920x1040 becomes 1920x1000.
  int width = std::max(settings.width.value_or(current.width()), minimumSizeHint().width());
  int height = std::max(settings.height.value_or(current.height()), 200);
  if (const QScreen* primary = QGuiApplication::primaryScreen()) {
    width = std::min(width, std::max(primary->availableGeometry().width(), minimumSizeHint().width()));
    height = std::min(height, std::max(primary->availableGeometry().height(), 200));
  }
  resize(width, height);
  // The position is restored only when the file holds left or top; a missing coordinate keeps the
  // window's current one.
  if (settings.left || settings.top) {
    QPoint position(settings.left.value_or(x()), settings.top.value_or(y()));
    // A window remembered on a screen that is gone comes back onto the primary one.
    const QScreen* screen = QGuiApplication::screenAt(position + QPoint(40, 10));
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      const QRect area = screen->availableGeometry();
      // The top-left corner is kept inside the screen's free area, with 80 pixels of room before
      // the right and bottom edges. With an area from 0 to 1919, x = 5000 becomes 1839 and x = -50
      // becomes 0. The max keeps the clamp's bounds in order on a screen narrower than 80.
      position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() - 80)));
      position.setY(std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() - 80)));
    }
    move(position);
  }

  common_.setSelectedSlot(settings.selectedSlot);
  // The checked action is taken from selectedSlot(), not from the file, so the tool bar agrees
  // with the slot that CCommon holds.
  slotActions_[static_cast<size_t>(common_.selectedSlot())]->setChecked(true);
  // The file names are only remembered here; deferredStart reopens them once the window runs.
  rememberedFiles_ = settings.slotFiles;
  if (settings.codeplugDirectory) commands_->setCodeplugDirectory(*settings.codeplugDirectory);
  if (settings.firmwareDirectory) firmwareDirectory_ = qs(*settings.firmwareDirectory);
  prompt_.setWarningBeep(settings.warningBeep);
  if (settings.style) {
    const QString wanted = qs(*settings.style);
    const auto found = std::find_if(styles_.begin(), styles_.end(), [&](const QString& s) {
      return s.compare(wanted, Qt::CaseInsensitive) == 0;
    });
    // A style named in the file is applied only if it is installed here (case ignored) and is not
    // already active.
    if (found != styles_.end() && found->compare(activeStyleName(), Qt::CaseInsensitive) != 0)
      applyStyle(*found);
  }
  contactsCountry_ = settings.contactsCountry;
  databaseImportDirectory_ = settings.databaseImportDirectory;
  rememberedTab_ = settings.tab;
  commands_->recentFiles() = RecentFiles(settings.recentFiles);
  // This sets the baseline, so recentMayHaveChanged rebuilds and signals only on later changes.
  shownRecent_ = recentFiles();
}

void TMainForm::writeSettings() {
  // The radio window's firmware folder is taken back first, so a folder chosen there gets saved.
  takeBackFirmwareDirectory();
  SessionSettings settings;
  // A maximised or full-screen window saves its normal geometry, not the screen-sized one.
  const QRect bounds = (isMaximized() || isFullScreen()) ? normalGeometry() : QRect(pos(), size());
  settings.top = bounds.top();
  settings.left = bounds.left();
  settings.width = bounds.width();
  settings.height = bounds.height();
  settings.style = activeStyleName().toStdString();
  settings.selectedSlot = common_.selectedSlot();
  for (int slot = 0; slot < CCommon::kSlotCount; ++slot) {
    settings.slotFiles[static_cast<size_t>(slot)] = common_.slot(slot)->fileName;
  }
  settings.codeplugDirectory = commands_->codeplugDirectory();
  settings.firmwareDirectory = firmwareDirectory_.toStdString();
  settings.warningBeep = prompt_.warningBeep();
  settings.tab = tabs_->currentIndex();
  // When the contacts editor exists, its current country filter and a non-empty import folder
  // replace the remembered ones. Before deferredStart the remembered values are written back as
  // they were read.
  if (auto* holder = dynamic_cast<CountryFilterHolder*>(editor(kContactsTab))) {
    contactsCountry_ = holder->countryFilter().toStdString();
    if (!holder->importFolder().isEmpty()) databaseImportDirectory_ = holder->importFolder().toStdString();
  }
  settings.contactsCountry = contactsCountry_;
  settings.recentFiles = commands_->recentFiles().paths();
  settings.databaseImportDirectory = databaseImportDirectory_;

  const std::string path = settingsPath_.toStdString();
  // Settings that other parts of the program keep in the same file survive.
  writeIniFile(path, sessionSettingsDocument(settings, readIniFile(path)));
}

void TMainForm::deferredStart() {
  // Remembered files are reopened before any editor exists, so the selectSlot call below is the
  // first time the editors show them.
  commands_->restoreRemembered(rememberedFiles_);
  updateCaption();

  const std::optional<int> tab = rememberedTab_;
  // The remembered tab is applied only if it is in range and differs from the current one. Signals
  // are blocked because no editor exists yet, and selectSlot below refreshes once.
  if (tab && *tab >= 0 && *tab < tabs_->count() && *tab != tabs_->currentIndex()) {
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(*tab);
  }
  const EditorContext context{common_, prompt_, databases_, &fileDialog_};
  for (size_t i = 0; i < editorTabs().size(); ++i) {
    const EditorTab& tab = editorTabs()[i];
    QWidget* sheet = tabs_->widget(static_cast<int>(i));
    if (tab.create == nullptr) {
      showMissingEditorNote(sheet);
      continue;
    }
    // Editor i goes into sheet i, and editors_ keeps it for editor(tab) and for the destructor.
    editors_[i] = tab.create(context, sheet);
    sheet->layout()->addWidget(editors_[i]);
  }
  started_ = true;
  // This fills every new editor from the selected slot and shows the tabs or the empty-slot label.
  selectSlot(common_.selectedSlot());
  // The contacts filter and import folder can only be set once the contacts editor exists, so they
  // wait until here.
  if (auto* holder = dynamic_cast<CountryFilterHolder*>(editor(kContactsTab)); holder && contactsCountry_) {
    holder->setCountryFilter(qs(*contactsCountry_));
  }
  if (auto* holder = dynamic_cast<CountryFilterHolder*>(editor(kContactsTab));
      holder && databaseImportDirectory_) {
    holder->setImportFolder(qs(*databaseImportDirectory_));
  }
  for (QAction* action : toolBar_->actions()) {
    // Tool buttons take focus only through Tab, not through a click. Clicking one leaves the focus
    // on the list or box that the Edit actions and undo act on.
    if (QWidget* button = toolBar_->widgetForAction(action)) button->setFocusPolicy(Qt::TabFocus);
  }
}

// The model dialog, near the pointer (or the window when the pointer is on
// no screen).
std::optional<int> TMainForm::chooseModelInDialog() {
  QPoint position = QCursor::pos();
  // A pointer on no screen gives no usable spot, so the dialog goes 20 pixels inside the window's
  // corner instead.
  if (QGuiApplication::screenAt(position) == nullptr) position = pos() + QPoint(20, 20);
  // Made when first asked for: its buttons load their icons.
  if (newDialog_ == nullptr) newDialog_ = new TRadioModelForm(this);
  // The dialog is parented to this window and reused for every later New or Convert.
  return newDialog_->chooseModel(position);
}

void TMainForm::newFromDialog() {
  newCodeplug([this] { return chooseModelInDialog(); });
}

void TMainForm::newCodeplug(const std::function<std::optional<int>()>& chooseModel) {
  // Cancelled leaves everything as it was. Done also turns to the Basic tab. Any other result
  // still runs slotChanged.
  const FileCommandResult result = commands_->newCodeplug(chooseModel);
  if (result == FileCommandResult::Cancelled) return;
  if (result == FileCommandResult::Done) activateBasicTab();
  slotChanged();
}

void TMainForm::convertCodeplug() {
  const int source = common_.selectedSlot();
  if (!common_.selected()->holdsCodeplug()) return;
  // Said before the model is asked for: with no free slot there is nothing to choose.
  if (!firstFreeSlot(common_)) {
    prompt_.error(std::string(kNoFreeSlotText));
    return;
  }
  const std::optional<int> model = chooseModelInDialog();
  if (!model) return;
  const ConvertSlotOutcome outcome = convertIntoFreeSlot(common_, source, *model, prompt_);
  if (outcome.result != ConvertSlotResult::Placed) return;
  activateBasicTab();
  // This selects the slot that now holds the converted codeplug; the source slot stays as it was.
  selectSlot(outcome.slot);
}

void TMainForm::openCodeplug() { afterOpen(commands_->open()); }

void TMainForm::openDroppedFile(const QString& path) { afterOpen(commands_->openFile(path.toStdString())); }

void TMainForm::openRecentFile(const QString& path) { afterOpen(commands_->openFile(path.toStdString())); }

void TMainForm::afterOpen(FileCommandResult result) {
  recentMayHaveChanged();
  // SelectedOtherSlot means the commands moved the selection in CCommon. selectSlot brings the
  // tool bar and tabs to that slot, without turning to Basic.
  if (result == FileCommandResult::SelectedOtherSlot) {
    selectSlot(common_.selectedSlot());
    return;
  }
  if (result != FileCommandResult::Done) return;
  activateBasicTab();
  slotChanged();
}

void TMainForm::reloadCodeplug() {
  const FileCommandResult result = commands_->reload();
  recentMayHaveChanged();
  if (result == FileCommandResult::Done) slotChanged();
}

void TMainForm::saveCodeplug() {
  // The field being typed into is settled first, as it is before an undo step. The history actions
  // are refreshed afterwards because their step names may have changed.
  recorder_->settle();
  const FileCommandResult result = commands_->save();
  recentMayHaveChanged();
  if (result == FileCommandResult::Done) updateCaption();
  updateHistoryActions();
}

void TMainForm::saveCodeplugAs() {
  recorder_->settle();
  const FileCommandResult result = commands_->saveAs();
  recentMayHaveChanged();
  updateHistoryActions();
  if (result != FileCommandResult::Done) return;
  updateCaption();
  updateSlotHints();
}

QStringList TMainForm::recentFiles() const {
  QStringList paths;
  for (const std::string& path : commands_->recentFiles().paths()) paths << qs(path);
  return paths;
}

// The list is compared with the one last shown, so the menu rebuild and recentFilesChanged happen
// only on a real change.
void TMainForm::recentMayHaveChanged() {
  const QStringList now = recentFiles();
  if (now == shownRecent_) return;
  shownRecent_ = now;
  fillRecentMenu();
  emit recentFilesChanged();
}

void TMainForm::fillRecentMenu() {
  recentMenu_->clear();
  const auto entries = commands_->recentFiles().entries();
  if (entries.empty()) {
    recentMenu_->addAction(tr("No recent files"))->setEnabled(false);
    return;
  }
  int number = 0;
  for (const RecentFiles::Entry& entry : entries) {
    ++number;
    const QString path = qs(entry.path);
    // "&1" .. "&9", then "1&0": each entry has its own key.
    const QString key = number < 10 ? QStringLiteral("&%1").arg(number) : QStringLiteral("1&0");
    QAction* item = recentMenu_->addAction(key + QStringLiteral("  ") + path);
    item->setObjectName(QStringLiteral("RecentFile%1Action").arg(number));
    item->setData(path);
    // A missing file stays listed but disabled, and its tool tip says it is missing.
    item->setEnabled(entry.exists);
    item->setToolTip(entry.exists ? path : tr("%1 is missing").arg(path));
    connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
  }
}

void TMainForm::closeCodeplug() {
  if (commands_->close() != FileCommandResult::Done) return;
  // Settings are written right after a close, so the file records the slot as it is once closed.
  writeSettings();
  slotChanged();
}

void TMainForm::selectSlot(int slot) {
  // The action is checked by hand as well, because this is also called from code and not only from
  // a click on the action.
  slotActions_[static_cast<size_t>(slot)]->setChecked(true);
  common_.setSelectedSlot(slot);
  slotChanged();
}

void TMainForm::openRecord(int slot, DescribedSection section, int number) {
  if (slot != common_.selectedSlot()) selectSlot(slot);
  const int tab = editorTabForSection(section);
  // A hidden tab, such as VFO for a model outside the UV family, cannot show the record, so
  // nothing more happens.
  if (!tabs_->isTabVisible(tab)) return;
  tabs_->setCurrentIndex(tab);
  selectListRecord(editor(tab), number);
  activateWindow();
}

void TMainForm::toggleRadioWindow() {
  if (radioWindow_.isShowing()) {
    radioWindow_.closeWindow();
    takeBackFirmwareDirectory();
    return;
  }
  radioWindow_.setFirmwareDirectory(firmwareDirectory_);
  // From now on, the firmware folder is read back from the radio window; before this it was never
  // handed one.
  radioWindowUsed_ = true;
  radioWindow_.openForSlot(common_.selectedSlot());
}

void TMainForm::takeBackFirmwareDirectory() {
  // Until the radio window has been opened, its folder was never set from ours, so ours is kept.
  if (radioWindowUsed_) firmwareDirectory_ = radioWindow_.firmwareDirectory();
}

void TMainForm::stepHistory(bool back) {
  // A field still being typed into is a step of its own first.
  recorder_->settle();
  c_codeplug& slot = *common_.selected();
  // Undo and redo work on the selected slot's own history; move.moved is false when there was no
  // step to take.
  const HistoryMove move = back ? slot.history.undo(slot) : slot.history.redo(slot);
  if (move.moved) showHistoryMove(move);
  updateHistoryActions();
}

// Every editor shows the slot again, and the list that holds the records the
// step touched comes forward with them selected; a step of a settings page
// takes the user back to that page.
void TMainForm::showHistoryMove(const HistoryMove& move) {
  int tab = -1;
  ListEditorController* list = nullptr;
  if (move.select) {
    // The list on the page in front is preferred to one elsewhere.
    std::vector<int> order{tabs_->currentIndex()};
    for (int i = 0; i < tabs_->count(); ++i) {
      if (i != tabs_->currentIndex()) order.push_back(i);
    }
    for (const int at : order) {
      if (list != nullptr) break;
      EditorForm* form = editor(at);
      if (form == nullptr || !tabs_->isTabVisible(at)) continue;
      for (ListEditorController* controller : form->findChildren<ListEditorController*>()) {
        const auto section = controller->section();
        // A list matches when its section's layout id is the one the step selected records in.
        if (section && section->layout.id == move.select->section) {
          list = controller;
          tab = at;
          break;
        }
      }
    }
  }
  // Without a matching list, the step's own view index is used, but only if it names a visible
  // tab.
  if (tab < 0 && move.view >= 0 && move.view < tabs_->count() && tabs_->isTabVisible(move.view))
    tab = move.view;
  if (tab >= 0 && tab != tabs_->currentIndex()) {
    // Signals are blocked because slotChanged below ends with tabChanged; the shown editor
    // refreshes once.
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(tab);
  }
  slotChanged();
  // Rows are selected after slotChanged, so the refreshed list already holds them.
  if (list != nullptr) list->selectRecords(move.select->rows);
}

void TMainForm::updateHistoryActions() {
  const UndoHistory& history = common_.selected()->history;
  const auto show = [](QAction* action, const QString& verb, bool enabled, const std::string& step) {
    action->setEnabled(enabled);
    // The step name follows the verb only when it is enabled, for example "Undo Read from radio";
    // a disabled action shows just the verb.
    const QString text = enabled ? verb + " " + qs(step) : verb;
    action->setText(text);
    action->setToolTip(text);
    action->setStatusTip(text);
  };
  show(undoAction_, tr("Undo"), history.canUndo(), history.undoName());
  show(redoAction_, tr("Redo"), history.canRedo(), history.redoName());
}

// A codeplug read from the radio replaced a slot's: one step, so the user's
// own codeplug can be had back.
void TMainForm::recordRadioRead() {
  for (int index = 0; index < CCommon::kSlotCount; ++index) {
    // Each of the four slots records the step, whichever slot the radio read replaced.
    c_codeplug& slot = *common_.slot(index);
    slot.history.record(slot, "Read from radio");
  }
}

void TMainForm::stepStyle(int step) {
  if (styles_.isEmpty()) return;
  const qsizetype count = styles_.size();
  qsizetype index = styles_.indexOf(activeStyleName());
  // The index wraps in both directions. With 5 styles, index 4 plus 1 gives 0 and index 0 minus 1
  // gives 4. If the active style is not in the list, it starts at index 0.
  index = index < 0 ? 0 : (index + step + count) % count;
  applyStyle(styles_[index]);
  updateCaption();
}

QString TMainForm::activeStyleName() const {
  // A case-insensitive match returns the list's spelling, so comparisons and the saved name match
  // the menu. Otherwise it returns the style's own name.
  const QString name = QApplication::style()->name();
  for (const QString& style : styles_) {
    if (style.compare(name, Qt::CaseInsensitive) == 0) return style;
  }
  return name;
}

void TMainForm::applyStyle(const QString& name) {
  // An unknown name makes setStyle return null; the style and the icons then stay as they were.
  if (QApplication::setStyle(name) == nullptr) return;
  updateIcons();
}

void TMainForm::slotChanged() {
  const LockWindow lock(this);
  const c_codeplug* slot = common_.selected();
  // A slot counts as loaded only if it holds a codeplug with a known model.
  const bool loaded = slot->holdsCodeplug() && slot->modelCode != kModelNone;
  tabs_->setVisible(loaded);
  emptyLabel_->setVisible(!loaded);
  updateCaption();
  // The radio action is on only for an MD380 or MD390; the text given is the reason shown while it
  // is off.
  setEnabledSaying(radioAction_, loaded && (slot->modelCode == kModelMd380 || slot->modelCode == kModelMd390),
                   loaded ? tr("Only the MD380 and MD390 are read and written over USB.")
                          : tr("No codeplug in this slot."));
  for (QAction* action : {saveAction_, saveAsAction_, reloadAction_, closeAction_, convertAction_}) {
    // These commands need only a codeplug in the slot, not a known model.
    setEnabledSaying(action, slot->holdsCodeplug(), tr("No codeplug in this slot."));
  }
  updateSlotHints();
  updateSlotIcons();
  updateHistoryActions();
  comparer_->updateActions();
  // The VFO tab is shown only for models of the UV family.
  tabs_->setTabVisible(kVfoTab, modelFamily(slot->modelCode) == ModelFamily::Uv);
  {
    // Hiding the VFO tab may move the active tab; the handling runs once below.
    const QSignalBlocker quiet(tabs_);
    for (EditorForm* editor : editors_) {
      if (editor != nullptr) editor->refreshAll();
    }
  }
  tabChanged();
}

void TMainForm::tabChanged() {
  const LockWindow lock(this);
  // Before deferredStart, or on a page without an editor, editor() is null and nothing refreshes.
  if (EditorForm* shown = editor(tabs_->currentIndex())) shown->refreshShown();
}

void TMainForm::activateBasicTab() {
  // The VFO tab's visibility is set before switching to Basic, with signals blocked. Each caller
  // then runs slotChanged, directly or through selectSlot, which refreshes once.
  const QSignalBlocker quiet(tabs_);
  tabs_->setTabVisible(kVfoTab, modelFamily(common_.selected()->modelCode) == ModelFamily::Uv);
  tabs_->setCurrentIndex(kBasicTab);
}

void TMainForm::updateCaption() {
  const int slot = common_.selectedSlot();
  const QString caption = qs(mainCaption(captionPrefix_.toStdString(), activeStyleName().toStdString(),
                                         common_.selected()->fileName, common_.isDirty(slot)));
  if (caption != windowTitle()) setWindowTitle(caption);
}

void TMainForm::updateSlotHints() {
  for (int slot = 0; slot < CCommon::kSlotCount; ++slot) {
    // A free slot's button gets the slot's file name as its hint.
    const QString hint = qs(common_.slot(slot)->fileName);
    slotActions_[static_cast<size_t>(slot)]->setToolTip(hint);
    slotActions_[static_cast<size_t>(slot)]->setStatusTip(hint);
  }
}

void TMainForm::updateSlotIcons() {
  for (int slot = 0; slot < CCommon::kSlotCount; ++slot) {
    // The chips are redrawn from the current palette, so a style change that alters the palette
    // recolours them.
    slotActions_[static_cast<size_t>(slot)]->setIcon(slotIcon(slot == common_.selectedSlot(), palette()));
  }
}

// Esc closes the window only when nothing inside it took the key: an open
// drop-down, a cell editor or a search box handles its own Esc first.
void TMainForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Settings are written before asking, so they are saved even if the close is then refused.
  writeSettings();
  // mayQuit is told whether the radio window is busy; when it refuses, the event is ignored and
  // the window stays open.
  if (!commands_->mayQuit(radioWindow_.isBusy())) {
    event->ignore();
    return;
  }
  if (radioWindow_.isShowing()) radioWindow_.closeWindow();
  event->accept();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Only the first dropped address counts, and only if it is a local file; anything else is
  // refused at the edge of the window.
  if (!urls.isEmpty() && urls.front().isLocalFile()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  // Questions are asked once the drop has finished, so the source is not kept waiting.
  const QString path = urls.front().toLocalFile();
  QMetaObject::invokeMethod(
      this, [this, path] { openDroppedFile(path); }, Qt::QueuedConnection);
}

}  // namespace tamberlin
