/*
 * Checks that DeferredRadioWindow builds its real RadioWindow through the given factory only on
 * the first openForSlot. At that point it hands the built window the owner, the codeplug-changed
 * handler and the firmware directory it was given earlier, and afterwards it forwards calls to
 * that window. The recording window writes every call into a Recorded struct that the test owns,
 * so the test reads what reached the built window without keeping a pointer to it.
 */
#include "ui/deferred_radio_window.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace tamberlin {
namespace {

// Shared by the test and the built window. openedForSlot is -1 while nothing is open, and
// isShowing reads that.
struct Recorded {
  QWidget* owner = nullptr;
  QString firmware;
  std::function<void()> changed;
  int openedForSlot = -1;
};

class RecordingRadioWindow final : public RadioWindow {
 public:
  explicit RecordingRadioWindow(Recorded& recorded) : recorded_(recorded) {}
  // Always busy, so a true isBusy from the deferred window proves the call reached the built
  // window; before the build the deferred window answered false on its own.
  bool isBusy() const override { return true; }
  bool isShowing() const override { return recorded_.openedForSlot >= 0; }
  void openForSlot(int slot) override { recorded_.openedForSlot = slot; }
  void setOwnerWindow(QWidget* owner) override { recorded_.owner = owner; }
  void closeWindow() override { recorded_.openedForSlot = -1; }
  QString firmwareDirectory() const override { return recorded_.firmware; }
  void setFirmwareDirectory(const QString& directory) override { recorded_.firmware = directory; }
  void setCodeplugChangedHandler(std::function<void()> handler) override { recorded_.changed = handler; }

 private:
  Recorded& recorded_;
};

TEST(DeferredRadioWindow, BuiltOnFirstOpenWithWhatTheMainWindowHandedOver) {
  Recorded recorded;
  int builds = 0;
  DeferredRadioWindow deferred([&]() -> std::unique_ptr<RadioWindow> {
    ++builds;
    return std::make_unique<RecordingRadioWindow>(recorded);
  });
  QWidget owner;
  int changes = 0;
  deferred.setOwnerWindow(&owner);
  deferred.setCodeplugChangedHandler([&] { ++changes; });
  deferred.setFirmwareDirectory("/firmware");

  // What the main window asks on closing and saving settings builds nothing.
  EXPECT_FALSE(deferred.isBusy());
  EXPECT_FALSE(deferred.isShowing());
  deferred.closeWindow();
  EXPECT_EQ(deferred.firmwareDirectory(), "/firmware");
  EXPECT_EQ(builds, 0);

  // The first open runs the factory once and passes on, in one go, everything handed over so far,
  // then the slot number.
  deferred.openForSlot(2);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(recorded.openedForSlot, 2);
  EXPECT_EQ(recorded.owner, &owner);
  EXPECT_EQ(recorded.firmware, "/firmware");
  ASSERT_TRUE(recorded.changed);
  recorded.changed();
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(deferred.isBusy());
  EXPECT_TRUE(deferred.isShowing());

  // Once built, calls go straight through and nothing is built twice.
  recorded.firmware = "/chosen in the window";
  // The value was changed inside the built window, so the deferred getter must now read from it
  // and no longer return what was set before the build.
  EXPECT_EQ(deferred.firmwareDirectory(), "/chosen in the window");
  // Null is forwarded too, not kept back as an unset owner.
  deferred.setOwnerWindow(nullptr);
  EXPECT_EQ(recorded.owner, nullptr);
  deferred.closeWindow();
  deferred.openForSlot(0);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(recorded.openedForSlot, 0);
}

}  // namespace
}  // namespace tamberlin
