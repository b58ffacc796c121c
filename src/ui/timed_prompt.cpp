#include "ui/timed_prompt.h"

#include "ui/timed_message_box.h"

namespace tamberlin {

PromptAnswer TimedPrompt::show(PromptIcon icon, const std::string& text, PromptButtons buttons,
                               PromptAnswer defaultAnswer) {
  const QString shown = QString::fromStdString(text);
  if (buttons == PromptButtons::YesNo) {
    return TimedMessageBox::question(shown, seconds_, defaultAnswer == PromptAnswer::Yes, clock_, parent_)
               ? PromptAnswer::Yes
               : PromptAnswer::No;
  }
  if (buttons == PromptButtons::Ok) {
    TimedMessageBox::notice(shown, icon, seconds_, clock_, parent_);
    return PromptAnswer::Ok;
  }
  // No timed box has three answers or a Cancel: those stay plain boxes.
  return plain_.show(icon, text, buttons, defaultAnswer);
}

}  // namespace tamberlin
