#pragma once

#include <QMessageBox>
#include <chrono>

#include "support/prompt.h"

namespace tamberlin {

class Clock;

// A message box on top of every window that answers itself: its button
// counts the seconds down (" OK 3 ", " Yes 3 " beside " no no ") and when
// the time is up it closes with the default answer. A click answers at once.
// While it is open the program goes on handling other events.
class TimedMessageBox : public QMessageBox {
  Q_OBJECT

 public:
  enum class Kind { Notice, Question };

  // A notice has an OK button and answers Ok; a question has Yes and No.
  TimedMessageBox(Kind kind, PromptIcon icon, const QString& text, int seconds, PromptAnswer defaultAnswer,
                  Clock& clock, QWidget* parent = nullptr);

  // Shows the box and returns its answer once it has closed.
  PromptAnswer run();

  // The timed notice and question of the repeater window.
  static void notice(const QString& text, PromptIcon icon, int seconds, Clock& clock, QWidget* parent);
  static bool question(const QString& text, int seconds, bool defaultYes, Clock& clock, QWidget* parent);

 signals:
  // The countdown button's caption changed to this many seconds.
  void secondsLeftChanged(int seconds);

 private:
  void showSecondsLeft(int seconds);

  Kind kind_;
  std::chrono::nanoseconds duration_;
  PromptAnswer default_;
  Clock& clock_;
  QPushButton* countdownButton_ = nullptr;
  QPushButton* noButton_ = nullptr;
  int shownSeconds_ = -1;
};

}  // namespace tamberlin
