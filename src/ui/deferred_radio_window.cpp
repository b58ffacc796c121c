/*
 * Forwards each RadioWindow call to a window that window() makes with the factory on first use.
 * Setters store their value and pass it on if the window exists. window() replays the stored
 * owner, handler and firmware folder into a newly made window.
 */
#include "ui/deferred_radio_window.h"

#include <QWidget>
#include <utility>

namespace tamberlin {

DeferredRadioWindow::DeferredRadioWindow(Factory make) : make_(std::move(make)) {}

DeferredRadioWindow::~DeferredRadioWindow() = default;

RadioWindow& DeferredRadioWindow::window() {
  if (window_ == nullptr) {
    window_ = make_();
    window_->setOwnerWindow(owner_);
    window_->setCodeplugChangedHandler(codeplugChanged_);
    // A folder that was never set stays unset rather than being passed on as empty.
    if (firmwareDirectory_) window_->setFirmwareDirectory(*firmwareDirectory_);
  }
  return *window_;
}

void DeferredRadioWindow::openForSlot(int slot) { window().openForSlot(slot); }

void DeferredRadioWindow::setOwnerWindow(QWidget* owner) {
  owner_ = owner;
  if (window_ != nullptr) window_->setOwnerWindow(owner);
}

void DeferredRadioWindow::closeWindow() {
  if (window_ != nullptr) window_->closeWindow();
}

QString DeferredRadioWindow::firmwareDirectory() const {
  // Once the window is built, its own folder is reported instead of the stored one.
  if (window_ != nullptr) return window_->firmwareDirectory();
  return firmwareDirectory_.value_or(QString());
}

void DeferredRadioWindow::setFirmwareDirectory(const QString& directory) {
  firmwareDirectory_ = directory;
  if (window_ != nullptr) window_->setFirmwareDirectory(directory);
}

void DeferredRadioWindow::setCodeplugChangedHandler(std::function<void()> handler) {
  codeplugChanged_ = std::move(handler);
  if (window_ != nullptr) window_->setCodeplugChangedHandler(codeplugChanged_);
}

}  // namespace tamberlin
