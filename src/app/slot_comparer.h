#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <memory>

#include "exchange/codeplug_description.h"

class QAction;
class QMenu;
class QWidget;

namespace tamberlin {

class CCommon;
class CompareWindow;

// "Compare with slot N": the differences from the selected slot's codeplug to
// slot N's in a window; a double-click there opens the record.
class SlotComparer final : public QObject {
  Q_OBJECT

 public:
  // Opens record `number` (-1: a block of settings) of a section in a slot.
  using OpenRecord = std::function<void(int slot, DescribedSection section, int number)>;

  SlotComparer(CCommon& common, QWidget* window, OpenRecord open);
  ~SlotComparer() override;

  // One action per slot, in a menu for the tool bar or a menu bar.
  QMenu* menu() const { return menu_; }
  QAction* compareAction(int slot) const { return actions_[static_cast<size_t>(slot)]; }
  // After the selected slot or a slot's codeplug changed.
  void updateActions();
  // Compares the selected slot with `slot` and shows the window.
  void compareWith(int slot);
  CompareWindow* window() const { return window_.get(); }

 private:
  CCommon& common_;
  OpenRecord open_;
  QMenu* menu_;
  std::array<QAction*, 4> actions_{};
  std::unique_ptr<CompareWindow> window_;
  int before_ = 0;
  int after_ = 0;
};

// The main window's tab that edits a section.
int editorTabForSection(DescribedSection section);

}  // namespace tamberlin
