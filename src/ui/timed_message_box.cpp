/*
 * Builds a message box that stays above other windows, counts down on its button and answers
 * itself. run polls clock_: on each pass it works out the seconds left, updates the caption only
 * when that number changes, pumps the event queue so the box and the rest of the program keep
 * responding, and checks whether a click or a close has hidden the box. notice and question build
 * a box on the stack and run it to the end, so each box lives for one call only.
 */
#include "ui/timed_message_box.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>

#include "support/clock.h"
#include "ui/qt_prompt.h"

namespace tamberlin {

namespace {

// None and any unnamed value give no icon.
QMessageBox::Icon boxIcon(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The pause after each pass of run's loop, taken through clock_ rather than the thread.
constexpr std::chrono::milliseconds kPollInterval{1};

}  // namespace

TimedMessageBox::TimedMessageBox(Kind kind, PromptIcon icon, const QString& text, int seconds,
                                 PromptAnswer defaultAnswer, Clock& clock, QWidget* parent)
    : QMessageBox(boxIcon(icon), kApplicationTitle, text, QMessageBox::NoButton, parent),
      kind_(kind),
      duration_(std::chrono::seconds(seconds)),
      default_(defaultAnswer),
      clock_(clock) {
  setObjectName("TimedMessageBox");
  // In this order: setting the modality drops the hint.
  setWindowModality(Qt::NonModal);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  if (kind_ == Kind::Notice) {
    countdownButton_ = addButton(QMessageBox::Ok);
  } else {
    countdownButton_ = addButton(QMessageBox::Yes);
    noButton_ = addButton(QMessageBox::No);
    noButton_->setText(" no no ");
    noButton_->setObjectName("NoButton");
  }
  countdownButton_->setObjectName("CountdownButton");
  // Enter picks the No button only when No is the default; any other default picks the counting
  // button.
  setDefaultButton(default_ == PromptAnswer::No ? noButton_ : countdownButton_);
}

void TimedMessageBox::showSecondsLeft(int seconds) {
  // Repeating the shown number changes nothing and emits no signal, so the loop can call this on
  // every pass.
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  const QString word = kind_ == Kind::Notice ? "OK" : "Yes";
  countdownButton_->setText(QString(" %1 %2 ").arg(word).arg(seconds));
  emit secondsLeftChanged(seconds);
}

PromptAnswer TimedMessageBox::run() {
  const Clock::TimePoint start = clock_.now();
  // The caption starts at seconds + 1, e.g. 4 for 3 seconds, and stays there on the first pass
  // while no time has passed on the clock.
  showSecondsLeft(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(duration_).count()) + 1);
  show();
  raise();
  while (true) {
    // With 3 seconds, 2.4 s left truncates to 2 and shows 3, 0.3 s left shows 1, and at zero or
    // less the loop ends.
    const auto left = duration_ - (clock_.now() - start);
    if (left <= Clock::Duration::zero()) break;
    // The whole seconds left, plus one: the caption never reads 0.
    showSecondsLeft(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(left).count()) + 1);
    // Clicks, Esc and the rest of the program's events run here; a click or close hides the box
    // before control returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!isVisible()) {
      QAbstractButton* clicked = clickedButton();
      // The counting button answers Ok for a notice and Yes for a question.
      if (clicked == countdownButton_) return kind_ == Kind::Notice ? PromptAnswer::Ok : PromptAnswer::Yes;
      // noButton_ is null for a notice, so a notice closed with no clicked button never matches
      // it.
      if (clicked != nullptr && clicked == noButton_) return PromptAnswer::No;
      // Closed by the window's close button or Esc.
      return default_;
    }
    clock_.sleepFor(kPollInterval);
  }
  // Time ran out without a click, so the box is hidden here and gives the default answer.
  hide();
  return default_;
}

void TimedMessageBox::notice(const QString& text, PromptIcon icon, int seconds, Clock& clock,
                             QWidget* parent) {
  TimedMessageBox box(Kind::Notice, icon, text, seconds, PromptAnswer::Ok, clock, parent);
  // The answer is dropped: a notice is always taken as Ok.
  box.run();
}

bool TimedMessageBox::question(const QString& text, int seconds, bool defaultYes, Clock& clock,
                               QWidget* parent) {
  TimedMessageBox box(Kind::Question, PromptIcon::Question, text, seconds,
                      defaultYes ? PromptAnswer::Yes : PromptAnswer::No, clock, parent);
  // A click on No, or a timeout or close with a No default, gives false.
  return box.run() == PromptAnswer::Yes;
}

}  // namespace tamberlin
