/*
 * Runs the Program Radio dialog: it lists radios from its USB drivers every half second, enables
 * the buttons that fit the current state, and starts each radio operation on a single worker
 * thread. The worker talks to the radio through link_ and operations_ and reaches the window only
 * through onUiThread, which queues calls onto the window's thread; log lines, progress, prompts
 * and results all travel that way. working_ and the link's open state together make the window
 * busy, which turns away new operations, list refreshes and closing. closing_ is the cancel flag
 * shared with the link and the operations, and the destructor sets it before it joins the worker.
 */
#include "radio/program_radio_form.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <future>
#include <new>

#include "codeplug/radio_models.h"
#include "databases/server_settings.h"
#include "radio/firmware_file.h"
#include "radio/libusb_driver.h"
#include "radio/radio_messages.h"
#include "radio/simulated_radio.h"
#include "session/ccommon.h"
#include "session/radio_user_list.h"
#include "support/atomic_file.h"
#include "support/ini_document.h"
#include "support/prompt.h"
#include "ui/disabled_reason.h"
#include "ui/file_dialog.h"

namespace tamberlin {

namespace {

// Period of refreshDevices.
constexpr int kRefreshIntervalMs = 500;
// How often chooseDumpFile looks at closing_ while it waits for the dialog.
constexpr auto kDialogPoll = std::chrono::milliseconds(50);
// OpenDialogBin and SaveDialogBin.
const char* const kBinFilter = "*.bin (*.bin);;*.* (*)";

// autoDefault off, so Enter in the dialog does not click whichever button has focus.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// The operations tell the user from the worker thread; the boxes are shown
// on the window's thread, in the order they were asked for. Operations ask
// no questions, so every call answers with its default at once.
class TProgramRadioForm::QueuedPrompt final : public Prompt {
 public:
  // Both references must outlive this object; it is owned by the form it points to.
  QueuedPrompt(TProgramRadioForm& form, Prompt& target) : form_(form), target_(target) {}
  // The box is queued and the default answer returned at once, without waiting for the box; text
  // is captured by value because the caller's string may be gone when the box appears.
  PromptAnswer show(PromptIcon icon, const std::string& text, PromptButtons buttons,
                    PromptAnswer defaultAnswer) override {
    form_.onUiThread([this, icon, text, buttons, defaultAnswer] {
      target_.show(icon, text, buttons, defaultAnswer);
      form_.comeForward();
    });
    return defaultAnswer;
  }
  void beep(int frequencyHz, int durationMs) override {
    form_.onUiThread([this, frequencyHz, durationMs] { target_.beep(frequencyHz, durationMs); });
  }

 private:
  TProgramRadioForm& form_;
  Prompt& target_;
};

// The libusb driver always comes first in the list; the simulated radio is added only on request.
// The list holds raw pointers, while ownership moves with the Drivers value into ownedLibusb_ and
// ownedSimulated_, which keeps the pointers in drivers_ valid.
TProgramRadioForm::Drivers TProgramRadioForm::ownDrivers(CCommon& common, bool includeSimulatedRadio) {
  Drivers d;
  d.libusb = std::make_unique<LibusbDriver>();
  d.list.push_back(d.libusb.get());
  if (includeSimulatedRadio) {
    d.simulated = std::make_unique<SimulatedRadio>();
    // A radio that holds a blank codeplug, slow enough to watch it work.
    const auto& blank = common.blankTemplate(TemplateId::BlankMd390);
    d.simulated->setCodeplug(std::span<const uint8_t>(blank).subspan(kMemoryImageOffset, kKib256ImageSize));
    d.simulated->setRequestDelay(std::chrono::milliseconds(2));
    d.list.push_back(d.simulated.get());
  }
  return d;
}

TProgramRadioForm::TProgramRadioForm(CCommon& common, Prompt& prompt, FileDialog& fileDialog,
                                     bool includeSimulatedRadio, std::string settingsFile, QWidget* parent)
    : TProgramRadioForm(common, prompt, fileDialog, ownDrivers(common, includeSimulatedRadio),
                        SteadyClock::instance(), parent) {
  settingsFile_ = std::move(settingsFile);
}

// The form owns none of these drivers; the caller keeps them alive for the form's lifetime.
TProgramRadioForm::TProgramRadioForm(CCommon& common, Prompt& prompt, FileDialog& fileDialog,
                                     std::vector<UsbDriver*> drivers, Clock& clock, QWidget* parent)
    : TProgramRadioForm(common, prompt, fileDialog, Drivers{nullptr, nullptr, std::move(drivers)}, clock,
                        parent) {}

// link_ is built on *drivers_ and the clock, and operations_ on link_ and the queued prompt, so
// those members are needed before them.
TProgramRadioForm::TProgramRadioForm(CCommon& common, Prompt& prompt, FileDialog& fileDialog, Drivers drivers,
                                     Clock& clock, QWidget* parent)
    : QDialog(parent),
      common_(common),
      prompt_(prompt),
      fileDialog_(fileDialog),
      queuedPrompt_(std::make_unique<QueuedPrompt>(*this, prompt)),
      ownedLibusb_(std::move(drivers.libusb)),
      ownedSimulated_(std::move(drivers.simulated)),
      drivers_(std::make_unique<UsbDriverSet>(std::move(drivers.list))),
      clock_(clock),
      link_(*drivers_, clock, *this),
      operations_(link_, *queuedPrompt_),
      lastFolder_(QString::fromStdString(common.programDirectory())) {
  setObjectName("ProgramRadioForm");
  setWindowTitle(tr("Program Radio"));
  // The destructor sets this flag, which both objects see as their cancel request.
  link_.setCancelFlag(&closing_);
  operations_.setCancelFlag(&closing_);
  // Queued so that the buttons are updated on the window's thread whichever thread reports the
  // start.
  operations_.setStartedHandler([this] { onUiThread([this] { updateButtons(); }); });
  buildControls();

  refreshTimer_ = new QTimer(this);
  refreshTimer_->setInterval(kRefreshIntervalMs);
  connect(refreshTimer_, &QTimer::timeout, this, &TProgramRadioForm::refreshDevices);
  refreshTimer_->start();
  updateButtons();
}

// closing_ is set first so a running operation, or a worker waiting in chooseDumpFile, stops
// before the join; otherwise the join could wait on a dialog that never answers. The link is
// closed only once no worker uses it.
TProgramRadioForm::~TProgramRadioForm() {
  closing_ = true;
  refreshTimer_->stop();
  if (worker_.joinable()) worker_.join();
  link_.CloseConnection(true);
}

void TProgramRadioForm::buildControls() {
  codeplugLabel_ = new QLabel(QString::fromUtf8(radio_messages::kNoCodeplug), this);
  codeplugLabel_->setObjectName("CodeplugLabel");
  codeplugLabel_->setFrameShape(QFrame::StyledPanel);

  deviceCombo_ = new QComboBox(this);
  deviceCombo_->setObjectName("USBDeviceComboBox");
  deviceCombo_->setToolTip(tr("Select the radio to read/write "));
  deviceCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  deviceCombo_->setMinimumContentsLength(40);
  queryButton_ = makeButton(this, "QueryUSBDeviceButton", "?", tr("Query the selected USB device "));
  // Three widths of "M" fit the question mark with some margin.
  queryButton_->setFixedWidth(queryButton_->fontMetrics().horizontalAdvance("M") * 3);
  rebootButton_ = makeButton(this, "RebootButton", tr("Reboot"), tr("Reboots the radio"));

  readFirmware_ = makeButton(this, "ReadFirmwareBitBtn", tr("Read Firmware"),
                             tr("Read and save the current radios firmware"));
  readCodeplug_ =
      makeButton(this, "ReadCodeplugRadioBitBtn", tr("Read Codeplug"), tr("Read codeplug from the radio"));
  saveFlashChip_ = makeButton(this, "SaveFlashChipBitBtn", tr("Read Flash Chip"),
                              tr("Reads and saves the entire contents of the SPI flash chip"));
  eraseUserDatabase_ = makeButton(this, "EraseUserDatabaseBitBtn", tr("Erase User Database"),
                                  tr("Erase the large user database"));
  writeFirmware_ =
      makeButton(this, "WriteFirmwareBitBtn", tr("Write Firmware"), tr("Write new firmware to the radio"));
  writeCodeplug_ =
      makeButton(this, "WriteCodeplugRadioBitBtn", tr("Write Codeplug"), tr("Write codeplug to the radio"));
  writeFlashChip_ = makeButton(
      this, "WriteFlashChipBitBtn", tr("Write Flash Chip"),
      tr("WARNING !!     Writes the entire contents of the SPI flash chip from a previously saved file "));
  writeDatabase_ = makeButton(this, "WriteDatabaseRadioBitBtn", tr("Write User Database"),
                              tr("Write the large database to the radio  "));
  // Right-clicking the button opens these actions; Cancel has no handler and just closes the menu.
  writeDatabase_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* website = new QAction(tr("Go to database &website"), writeDatabase_);
  connect(website, &QAction::triggered, this, [this] {
    // Read when asked, so an edited settings file takes effect without a restart.
    const ServerSettings servers = readServerSettings(readIniFile(settingsFile_));
    QDesktopServices::openUrl(QUrl(QString::fromStdString(servers.databaseWebSite)));
  });
  auto* separator = new QAction(writeDatabase_);
  separator->setSeparator(true);
  writeDatabase_->addActions({website, separator, new QAction(tr("&Cancel"), writeDatabase_)});

  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, RadioLink::kProgressMaximum);
  progress_->setValue(0);
  progress_->setTextVisible(false);

  clearButton_ = makeButton(this, "ClearButton", tr("Clear"), tr("Clears the text below"));
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName("Memo1");
  memo_->setReadOnly(true);
  memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The log is what a user sends along when an update went wrong: it can be
  // copied, and saved whole.
  memo_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(memo_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The menu returned here belongs to the caller, hence the delete after exec.
    QMenu* menu = memo_->createStandardContextMenu(at);
    menu->addSeparator();
    menu->addAction(tr("Save log .."), this, &TProgramRadioForm::saveLog);
    menu->exec(memo_->mapToGlobal(at));
    delete menu;
  });
  closeButton_ = makeButton(this, "CloseBitBtn", tr("Close"), tr("Close this window"));

  auto* deviceRow = new QHBoxLayout;
  deviceRow->addWidget(deviceCombo_, 1);
  deviceRow->addWidget(queryButton_);
  deviceRow->addWidget(rebootButton_);

  auto* buttons = new QGridLayout;
  // Reads on the top row, writes below, each under its counterpart; the pointers are const only in
  // this table.
  const QPushButton* grid[2][4] = {{readFirmware_, readCodeplug_, saveFlashChip_, eraseUserDatabase_},
                                   {writeFirmware_, writeCodeplug_, writeFlashChip_, writeDatabase_}};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      buttons->addWidget(const_cast<QPushButton*>(grid[row][column]), row, column);
    }
  }

  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(progress_, 1);
  progressRow->addWidget(clearButton_);

  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(closeButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(codeplugLabel_);
  layout->addLayout(deviceRow);
  layout->addLayout(buttons);
  layout->addLayout(progressRow);
  layout->addWidget(memo_, 1);
  layout->addLayout(closeRow);

  // The window keeps its width; only its height follows the user.
  const int width = std::max(sizeHint().width(), 860);
  setMinimumSize(width, 420);
  setMaximumWidth(width);
  resize(width, 560);

  connect(readCodeplug_, &QPushButton::clicked, this, &TProgramRadioForm::readCodeplug);
  connect(writeCodeplug_, &QPushButton::clicked, this, &TProgramRadioForm::writeCodeplug);
  connect(queryButton_, &QPushButton::clicked, this, &TProgramRadioForm::queryRadio);
  connect(rebootButton_, &QPushButton::clicked, this, &TProgramRadioForm::rebootRadio);
  connect(writeFirmware_, &QPushButton::clicked, this, &TProgramRadioForm::writeFirmware);
  connect(saveFlashChip_, &QPushButton::clicked, this, &TProgramRadioForm::readFlashChip);
  connect(eraseUserDatabase_, &QPushButton::clicked, this, &TProgramRadioForm::eraseUserDatabase);
  connect(writeDatabase_, &QPushButton::clicked, this, &TProgramRadioForm::writeUserDatabase);
  connect(clearButton_, &QPushButton::clicked, memo_, &QPlainTextEdit::clear);
  // QDialog routes a close through reject, which refuses while busy.
  connect(closeButton_, &QPushButton::clicked, this, &TProgramRadioForm::close);
  // Choosing a radio queries it straight away.
  connect(deviceCombo_, &QComboBox::activated, this, [this] {
    updateButtons();
    if (radioSelected()) queryRadio();
  });
}

// An open link also counts as busy, so a connection still open holds the window.
bool TProgramRadioForm::isBusy() const { return working_.load() || link_.IsOpen(); }

// Each item's data is its index into devices_; a negative value counts as no radio.
bool TProgramRadioForm::radioSelected() const {
  return deviceCombo_->currentIndex() >= 0 && deviceCombo_->currentData().toInt() >= 0;
}

std::string TProgramRadioForm::selectedPath() const {
  if (!radioSelected()) return {};
  const int index = deviceCombo_->currentData().toInt();
  // devices_ is refilled before the combo, and the combo is left as it was when enumeration fails
  // or its list is open, so the stored index can point past devices_; such an index gives an empty
  // path.
  if (index < 0 || static_cast<size_t>(index) >= devices_.size()) return {};
  return devices_[static_cast<size_t>(index)].path;
}

void TProgramRadioForm::updateButtons() {
  const bool idle = !isBusy();
  const bool ready = radioSelected() && idle;
  const c_codeplug* slot = common_.slot(slot_);
  const QString notReady = idle ? tr("Choose a radio first.") : tr("Wait until the radio operation ends.");
  // The combo is only worth enabling with more than one entry.
  setEnabledSaying(deviceCombo_, ready && deviceCombo_->count() > 1,
                   idle ? tr("No other radio to choose.") : notReady);
  setEnabledSaying(queryButton_, ready, notReady);
  // Rebooting needs devicePath_, which only refreshDevices fills.
  setEnabledSaying(rebootButton_, ready && !devicePath_.empty(), notReady);
  setEnabledSaying(readCodeplug_, ready, notReady);
  setEnabledSaying(writeCodeplug_, ready && slot != nullptr && slot->holdsCodeplug(),
                   ready ? tr("No codeplug in the selected slot.") : notReady);
  setEnabledSaying(saveFlashChip_, ready, notReady);
  setEnabledSaying(eraseUserDatabase_, ready, notReady);
  setEnabledSaying(writeFirmware_, ready, notReady);
  setEnabledSaying(writeDatabase_, ready, notReady);
  // Reading firmware back and writing a saved flash image are not offered.
  const QString notOffered = tr("Not offered for these radios.");
  setEnabledSaying(readFirmware_, false, notOffered);
  setEnabledSaying(writeFlashChip_, false, notOffered);
}

// An unknown slot is ignored. Modality is set before show, because becomeModalToOwner leaves a
// window that is already visible as it is.
void TProgramRadioForm::openForSlot(int slot) {
  const c_codeplug* s = common_.slot(slot);
  if (s == nullptr) return;
  slot_ = slot;
  codeplugLabel_->setText(QString::fromStdString(radio_messages::codeplugSlotText(slot, s->fileName)));
  updateButtons();
  becomeModalToOwner();
  show();
  raise();
  activateWindow();
}

// The window is created once, before the main window, so it has no parent
// widget (the main window would delete it): it is tied to its owner as a
// transient window instead, which keeps it above the owner and lets the
// modality block just that window.
void TProgramRadioForm::becomeModalToOwner() {
  if (isVisible()) return;
  QWindow* owner = owner_ ? owner_->window()->windowHandle() : nullptr;
  if (owner == nullptr) {
    setWindowModality(Qt::ApplicationModal);
    return;
  }
  // Forces the native window, so windowHandle() below is not null.
  winId();
  windowHandle()->setTransientParent(owner);
  setWindowModality(Qt::WindowModal);
}

void TProgramRadioForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Fills the list at once rather than on the next timer tick.
  refreshDevices();
}

void TProgramRadioForm::reject() {
  // While busy the window stays open with a beep and a message.
  if (isBusy()) {
    prompt_.beep(800, 500);
    prompt_.show(PromptIcon::Information, radio_messages::kBusy);
    comeForward();
    return;
  }
  link_.CloseConnection(true);
  slot_ = -1;
  QDialog::reject();
}

void TProgramRadioForm::refreshDevices() {
  // try_to_lock: when a worker holds the radio this tick is skipped rather than waited for.
  std::unique_lock lock(link_.radioLock(), std::try_to_lock);
  if (!lock.owns_lock() || closing_ || isBusy() || !isVisible()) return;

  devices_.clear();
  if (!EnumerateRadios(*drivers_, devices_)) return;
  // Nothing found and nothing shown leaves nothing to redraw.
  if (devices_.empty() && deviceCombo_->count() == 0) return;
  // The user is choosing: the list must not change under the mouse.
  if (deviceCombo_->view()->isVisible()) return;

  // The selection is found again by its text, since indexes may shift between refreshes.
  const QString remembered = deviceCombo_->currentText().trimmed().toLower();
  {
    // Blocked so that clearing and refilling send no combo signals.
    const QSignalBlocker blocker(deviceCombo_);
    deviceCombo_->clear();
    int current = -1;
    for (size_t i = 0; i < devices_.size(); ++i) {
      const QString text = QString::fromStdString(displayText(devices_[i]));
      deviceCombo_->addItem(text, static_cast<int>(i));
      // Both sides trimmed: every display text ends in a space.
      if (text.trimmed().toLower() == remembered) current = static_cast<int>(i);
    }
    // An entry that vanished falls back to the first one.
    if (current < 0 && deviceCombo_->count() > 0) current = 0;
    deviceCombo_->setCurrentIndex(current);
  }

  int widest = 0;
  for (int i = 0; i < deviceCombo_->count(); ++i) {
    widest = std::max(widest, deviceCombo_->fontMetrics().horizontalAdvance(deviceCombo_->itemText(i)));
  }
  // Widest text plus 8 pixels, plus a scroll bar when there are more entries than maxVisibleItems:
  // 300 pixels with 12 entries and 10 visible gives 308 plus the scroll bar extent.
  int dropDownWidth = widest + 8;
  if (deviceCombo_->count() > deviceCombo_->maxVisibleItems()) {
    dropDownWidth += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  }
  deviceCombo_->view()->setMinimumWidth(dropDownWidth);

  // With no radio selected the previous path is kept.
  if (const std::string path = selectedPath(); !path.empty()) {
    devicePath_ = path;
    link_.setDevicePath(path);
  }
  updateButtons();
}

void TProgramRadioForm::onUiThread(std::function<void()> f) {
  // Always queued, so f runs later on the window's thread even when called from it.
  QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

void TProgramRadioForm::logLine(const std::string& text) {
  // The text is converted on the calling thread and carried by value.
  onUiThread([this, line = QString::fromStdString(text)] { memo_->appendPlainText(line); });
}

void TProgramRadioForm::setProgress(int position) {
  onUiThread([this, position] { progress_->setValue(position); });
}

void TProgramRadioForm::startWork(std::function<void()> work) {
  // One operation at a time: new work is dropped while working_ is set. A finished thread whose
  // workFinished has not run yet is joined before the next one starts.
  if (working_) return;
  if (worker_.joinable()) worker_.join();
  working_ = true;
  updateButtons();
  worker_ = std::thread([this, work = std::move(work)] {
    work();
    // The worker's last act is to queue workFinished, which clears working_ on the window's
    // thread.
    onUiThread([this] { workFinished(); });
  });
}

void TProgramRadioForm::workFinished() {
  // The worker has finished its work by now, so this join only waits for the thread to exit.
  if (worker_.joinable()) worker_.join();
  working_ = false;
  updateButtons();
}

void TProgramRadioForm::readCodeplug() {
  if (isBusy()) return;
  link_.CloseConnection(true);
  if (common_.slot(slot_) == nullptr) return;
  // Reading replaces the slot's codeplug, so unsaved changes must be given up first.
  if (common_.isDirty(slot_)) {
    prompt_.beep(800, 500);
    if (!prompt_.askYesNo(radio_messages::kDiscardUnsaved)) return;
  }
  const std::string path = selectedPath();
  if (path.empty()) return;
  std::shared_ptr<std::vector<uint8_t>> buffer;
  // The buffer starts as a copy of the blank template, so bytes outside the image that is read
  // keep their template values; running short of memory is reported and nothing starts.
  try {
    buffer = std::make_shared<std::vector<uint8_t>>(common_.blankTemplate(TemplateId::BlankMd390));
  } catch (const std::bad_alloc&) {
    prompt_.beep(440, 100);
    prompt_.error(radio_messages::kNotEnoughMemory);
    return;
  }
  // The slot is captured so the result goes to the slot chosen now even if slot_ changes; the
  // label is updated only while that slot is still shown.
  const int slot = slot_;
  startWork([this, path, buffer, slot] {
    operations_.readCodeplug(
        path, std::span<uint8_t>(*buffer).subspan(kMemoryImageOffset, kKib256ImageSize),
        [this, buffer, slot] {
          onUiThread([this, buffer, slot] {
            common_.place(slot, kModelMd390, "", *buffer);
            if (slot == slot_) {
              codeplugLabel_->setText(QString::fromStdString(radio_messages::codeplugSlotText(slot, "")));
            }
            if (codeplugChanged_) codeplugChanged_();
          });
        });
  });
}

void TProgramRadioForm::writeCodeplug() {
  if (isBusy()) return;
  link_.CloseConnection(true);
  const c_codeplug* slot = common_.slot(slot_);
  if (slot == nullptr || !slot->holdsCodeplug()) return;
  const std::string path = selectedPath();
  if (path.empty()) return;
  // A copy, so the worker does not read the slot's buffer while the window changes it.
  auto bytes = std::make_shared<std::vector<uint8_t>>(slot->buffer);
  startWork([this, path, bytes] { operations_.writeCodeplug(path, *bytes); });
}

void TProgramRadioForm::queryRadio() {
  if (isBusy()) return;
  const std::string path = selectedPath();
  if (path.empty()) {
    updateButtons();
    return;
  }
  startWork([this, path] {
    // Holding the radio lock makes refreshDevices skip its ticks while the query runs.
    std::lock_guard lock(link_.radioLock());
    // Closed whatever the outcome: a connection that failed half-way would
    // otherwise leave the window busy for good.
    link_.OpenConnection(path);
    link_.CloseConnection(false);
  });
}

void TProgramRadioForm::rebootRadio() {
  if (isBusy() || !radioSelected() || devicePath_.empty()) return;
  // reboot takes no path: it uses the one refreshDevices last gave link_.
  startWork([this] { operations_.reboot(); });
}

void TProgramRadioForm::writeFirmware() {
  if (isBusy()) return;
  const std::optional<std::string> chosen = fileDialog_.openFile(
      {tr("Write Firmware").toStdString(), lastFolder_.toStdString(), {}, kBinFilter, "bin"});
  comeForward();
  // A cancelled dialog or a blank name ends here without touching the radio.
  if (!chosen || QString::fromStdString(*chosen).trimmed().isEmpty()) return;
  const QString fileName = QString::fromStdString(*chosen).trimmed();
  // The next dialog starts in this file's folder.
  lastFolder_ = QFileInfo(fileName).absolutePath();
  // The file is read and its problems shown before the radio is touched.
  auto bytes = readFirmwareFile(fileName.toStdString(), prompt_);
  if (!bytes) return;
  const std::string path = selectedPath();
  if (path.empty()) return;
  auto file = std::make_shared<std::vector<uint8_t>>(std::move(*bytes));
  startWork([this, path, file] { operations_.writeFirmware(path, *file); });
}

// Runs on the worker: the save dialog is queued onto the window's thread and its answer comes back
// through a promise. The promise is shared so the queued call can still fulfil it after this
// function has returned early.
std::optional<std::string> TProgramRadioForm::chooseDumpFile() {
  auto answer = std::make_shared<std::promise<std::optional<std::string>>>();
  std::future<std::optional<std::string>> chosen = answer->get_future();
  onUiThread([this, answer] {
    const std::optional<std::string> name = fileDialog_.saveFile(
        {tr("Read Flash Chip").toStdString(), lastFolder_.toStdString(), {}, kBinFilter, "bin"});
    comeForward();
    answer->set_value(name ? std::optional(QString::fromStdString(*name).trimmed().toStdString())
                           : std::nullopt);
  });
  // A window that goes away while its dialog is pending drops the dump.
  while (chosen.wait_for(kDialogPoll) != std::future_status::ready) {
    if (closing_) return std::nullopt;
  }
  return chosen.get();
}

void TProgramRadioForm::comeForward() {
  // The file dialogs belong to the main window, which comes up over this one with them.
  raise();
  activateWindow();
}

void TProgramRadioForm::saveLog() {
  const std::optional<std::string> chosen =
      fileDialog_.saveFile({tr("Save log").toStdString(), lastFolder_.toStdString(), "radio-log.txt",
                            "*.txt (*.txt);;*.* (*)", "txt"});
  comeForward();
  if (!chosen || QString::fromStdString(*chosen).trimmed().isEmpty()) return;
  const std::string name = QString::fromStdString(*chosen).trimmed().toStdString();
  const QByteArray text = memo_->toPlainText().toUtf8();
  const auto bytes =
      std::span(reinterpret_cast<const uint8_t*>(text.constData()), static_cast<size_t>(text.size()));
  // Written whole or not at all; a failure only shows an error box.
  if (writeFileAtomically(name, bytes) != WriteStatus::Ok) {
    prompt_.beep(440, 100);
    prompt_.error(radio_messages::kCannotCreateFile + name);
  }
}

void TProgramRadioForm::readFlashChip() {
  if (isBusy()) return;
  const std::string path = selectedPath();
  if (path.empty()) return;
  // The dump file is asked for only when the operation calls back for it.
  startWork([this, path] { operations_.readFlashChip(path, [this] { return chooseDumpFile(); }); });
}

void TProgramRadioForm::eraseUserDatabase() {
  if (isBusy()) return;
  const std::string path = selectedPath();
  if (path.empty()) return;
  startWork([this, path] { operations_.eraseUserDatabase(path); });
}

void TProgramRadioForm::writeUserDatabase() {
  if (isBusy()) return;
  const std::string path = selectedPath();
  if (path.empty()) return;
  // The database is copied, so the worker does not read it while the window may change it.
  auto users = std::make_shared<RecordSetUsers>(common_.userDatabase());
  startWork([this, path, users] { operations_.writeUserDatabase(path, *users); });
}

}  // namespace tamberlin
