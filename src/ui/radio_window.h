#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tamberlin {

// What the main window needs from the radio programming window, so it can be
// built and tested without a radio.
class RadioWindow {
 public:
  virtual ~RadioWindow() = default;

  // A read or write is running: the main window must not close.
  virtual bool isBusy() const = 0;
  virtual bool isShowing() const = 0;
  // Shows the window for the given slot; returns when the window is shown.
  // It is modal to its owner window and stays above it, so the codeplugs
  // cannot be edited, switched or closed while the radio works on one.
  virtual void openForSlot(int slot) = 0;
  // The window it is modal to; without one it is modal to the application.
  virtual void setOwnerWindow(QWidget* owner) { (void)owner; }
  virtual void closeWindow() = 0;

  virtual QString firmwareDirectory() const = 0;
  virtual void setFirmwareDirectory(const QString& directory) = 0;

  // Called after a codeplug read from the radio was placed into a slot.
  virtual void setCodeplugChangedHandler(std::function<void()> handler) = 0;
};

}  // namespace tamberlin
