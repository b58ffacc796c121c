/*
 * Tests TimedMessageBox against a FakeClock, so its countdown passes in fake time. A notice or a
 * question counts down from the given seconds and emits secondsLeftChanged as the countdown
 * button's caption changes. run returns the box's default answer when time runs out, or the
 * clicked button's answer at once.
 */
#include "ui/timed_message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "support/clock.h"

namespace tamberlin {
namespace {

TEST(TimedMessageBox, NoticeCountsDownAndClosesWithOk) {
  FakeClock clock;
  TimedMessageBox box(TimedMessageBox::Kind::Notice, PromptIcon::Error, "Download failed. ", 3,
                      PromptAnswer::Ok, clock);
  std::vector<QString> captions;
  // The caption is read inside the signal, which shows that the button text is already updated
  // when secondsLeftChanged fires.
  QObject::connect(&box, &TimedMessageBox::secondsLeftChanged, &box, [&](int) {
    captions.push_back(box.findChild<QAbstractButton*>("CountdownButton")->text());
  });
  EXPECT_EQ(box.run(), PromptAnswer::Ok);
  // Three seconds give four captions, starting at 4 and ending at 1.
  EXPECT_EQ(captions, (std::vector<QString>{" OK 4 ", " OK 3 ", " OK 2 ", " OK 1 "}));
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.text(), "Download failed. ");
  EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // It waited its three seconds, one millisecond at a time.
  EXPECT_GE(clock.elapsed(), std::chrono::seconds(3));
  // The fake clock must advance at least the three seconds and stop within 10 ms after them.
  EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(3010));
}

TEST(TimedMessageBox, QuestionTakesItsDefaultWhenTheTimeIsUp) {
  for (const PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
    FakeClock clock;
    TimedMessageBox box(TimedMessageBox::Kind::Question, PromptIcon::Question,
                        "Add the repeater to the channels list ? ", 3, answer, clock);
    std::vector<QString> captions;
    QObject::connect(&box, &TimedMessageBox::secondsLeftChanged, &box, [&](int) {
      captions.push_back(box.findChild<QAbstractButton*>("CountdownButton")->text());
    });
    EXPECT_EQ(box.run(), answer);
    // The countdown button reads Yes even when No is the default, and the No button has its own
    // fixed caption.
    EXPECT_EQ(captions.back(), " Yes 1 ");
    EXPECT_EQ(box.findChild<QAbstractButton*>("NoButton")->text(), " no no ");
  }
}

TEST(TimedMessageBox, AClickAnswersAtOnce) {
  struct Case {
    TimedMessageBox::Kind kind;
    const char* button;
    PromptAnswer expected;
  };
  const Case cases[] = {
      {TimedMessageBox::Kind::Question, "NoButton", PromptAnswer::No},
      {TimedMessageBox::Kind::Question, "CountdownButton", PromptAnswer::Yes},
      {TimedMessageBox::Kind::Notice, "CountdownButton", PromptAnswer::Ok},
  };
  for (const Case& c : cases) {
    FakeClock clock;
    TimedMessageBox box(c.kind, PromptIcon::Question, "?", 3, PromptAnswer::Yes, clock);
    // A zero-delay shot runs once run's event loop starts, clicking the named button while the box
    // is open.
    QTimer::singleShot(0, &box, [&box, &c] {
      QTest::mouseClick(box.findChild<QAbstractButton*>(c.button), Qt::LeftButton);
    });
    EXPECT_EQ(box.run(), c.expected) << c.button;
    // A click must end the box well before the first second passes.
    EXPECT_LT(clock.elapsed(), std::chrono::seconds(1)) << c.button;
  }
}

}  // namespace
}  // namespace tamberlin
