#pragma once

#include "support/prompt.h"

class QWidget;

namespace tamberlin {

class Clock;

// The prompt of a window that asks in timed boxes: every notice closes itself
// after `seconds`, every question takes its default answer then. Boxes with a
// title of their own (the network's errors) and beeps go to `plain`.
class TimedPrompt final : public Prompt {
 public:
  TimedPrompt(Prompt& plain, Clock& clock, QWidget* parent, int seconds = 3)
      : plain_(plain), clock_(clock), parent_(parent), seconds_(seconds) {}

  PromptAnswer show(PromptIcon icon, const std::string& text, PromptButtons buttons,
                    PromptAnswer defaultAnswer) override;
  PromptAnswer showTitled(const std::string& title, PromptIcon icon, const std::string& text,
                          PromptButtons buttons, PromptAnswer defaultAnswer) override {
    return plain_.showTitled(title, icon, text, buttons, defaultAnswer);
  }
  void beep(int frequencyHz, int durationMs) override { plain_.beep(frequencyHz, durationMs); }

 private:
  Prompt& plain_;
  Clock& clock_;
  QWidget* parent_;
  int seconds_;
};

}  // namespace tamberlin
