#pragma once

#include <QString>
#include <functional>

#include "ui/radio_window.h"

namespace tamberlin::test {

// A radio window that can pretend a transfer is running.
class FakeRadioWindow final : public RadioWindow {
 public:
  bool isBusy() const override { return busy; }
  bool isShowing() const override { return showing; }
  void openForSlot(int slot) override {
    showing = true;
    openedForSlot = slot;
  }
  void closeWindow() override { showing = false; }
  QString firmwareDirectory() const override { return firmware; }
  void setFirmwareDirectory(const QString& directory) override { firmware = directory; }
  void setCodeplugChangedHandler(std::function<void()> handler) override { changed = std::move(handler); }

  bool busy = false;
  bool showing = false;
  int openedForSlot = -1;
  QString firmware;
  std::function<void()> changed;
};

}  // namespace tamberlin::test
