#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "ui/radio_window.h"

namespace tamberlin {

// The radio programming window, built the first time it is opened. Building
// it opens the USB library and lays out its log and buttons, none of which
// the main window needs to appear; most sessions never open it at all. Until
// then it is neither showing nor busy, and what the main window hands it
// (owner, handler, firmware folder) is kept and passed on when it is built.
class DeferredRadioWindow final : public RadioWindow {
 public:
  using Factory = std::function<std::unique_ptr<RadioWindow>()>;

  explicit DeferredRadioWindow(Factory make);
  ~DeferredRadioWindow() override;

  bool isBusy() const override { return window_ != nullptr && window_->isBusy(); }
  bool isShowing() const override { return window_ != nullptr && window_->isShowing(); }
  void openForSlot(int slot) override;
  void setOwnerWindow(QWidget* owner) override;
  void closeWindow() override;
  QString firmwareDirectory() const override;
  void setFirmwareDirectory(const QString& directory) override;
  void setCodeplugChangedHandler(std::function<void()> handler) override;

  // Whether the window has been built yet.
  bool built() const { return window_ != nullptr; }

 private:
  RadioWindow& window();

  Factory make_;
  std::unique_ptr<RadioWindow> window_;
  QPointer<QWidget> owner_;
  std::optional<QString> firmwareDirectory_;
  std::function<void()> codeplugChanged_;
};

}  // namespace tamberlin
