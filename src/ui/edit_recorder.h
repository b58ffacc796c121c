#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace tamberlin {

class CCommon;

// Turns the user's edits into undo steps for every editor at once. After each
// input (a key, a click, the wheel, a field losing the focus) whatever changed
// in a slot since its last step becomes one, named after the control it came
// through ("Edit Radio Name"); typing into one field stays one step. Commands
// that record themselves (the list operations) leave nothing behind for it.
class EditRecorder : public QObject {
  Q_OBJECT

 public:
  // Watches the whole application's input from now on.
  EditRecorder(CCommon& common, QObject* parent);
  ~EditRecorder() override;

  // Where the user is (the window's tab), kept with each step.
  void setViewSource(std::function<int()> view) { view_ = std::move(view); }

  // Records whatever is still pending now; before an undo, a save or a slot
  // switch.
  void settle();

 signals:
  // A slot's history changed: the Undo and Redo actions follow it.
  void historyChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scheduleSettle();
  void noteSubject(QWidget* widget);
  void noteChange();

  CCommon& common_;
  std::function<int()> view_;
  QPointer<QWidget> subject_;
  bool typing_ = false;
  bool scheduled_ = false;
  // While a question or dialog is open the command that asked it is still
  // running; recording waits until it is closed.
  QTimer retry_;
  std::array<uint64_t, 4> revisions_{};
};

// The name of the step an edit through this control makes: "Edit " and the
// label the control stands beside, a button's own text, or "Edit".
QString stepNameForControl(const QWidget* control);

}  // namespace tamberlin
