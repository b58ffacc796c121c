/*
 * Shows the program's prompts as Qt message boxes. show passes the application title to
 * showTitled, which turns the prompt's icon, button set and default answer into their QMessageBox
 * counterparts, runs the box modally over parent_, and maps the pressed button back to a
 * PromptAnswer. A result that matches none of the four buttons gets a cautious answer chosen from
 * the button set. beep ignores its frequency and duration and sounds the platform beep.
 */
#include "ui/qt_prompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace tamberlin {

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
  }
  // Reached only for a value outside the enum's named ones.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return QMessageBox::Ok;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  // As for icons, an unnamed value falls back to a lone Ok button.
  return QMessageBox::Ok;
}

QMessageBox::StandardButton boxButton(PromptAnswer answer) {
  switch (answer) {
    case PromptAnswer::Ok: return QMessageBox::Ok;
    case PromptAnswer::Cancel: return QMessageBox::Cancel;
    case PromptAnswer::Yes: return QMessageBox::Yes;
    case PromptAnswer::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

// Maps the value exec() returns to an answer; any value other than the four buttons yields
// fallback.
PromptAnswer answerFor(int button, PromptAnswer fallback) {
  switch (button) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    default: return fallback;
  }
}

}  // namespace

PromptAnswer QtPrompt::show(PromptIcon icon, const std::string& text, PromptButtons buttons,
                            PromptAnswer defaultAnswer) {
  return showTitled(kApplicationTitle, icon, text, buttons, defaultAnswer);
}

PromptAnswer QtPrompt::showTitled(const std::string& title, PromptIcon icon, const std::string& text,
                                  PromptButtons buttons, PromptAnswer defaultAnswer) {
  QMessageBox box(boxIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                  boxButtons(buttons), parent_);
  // The default button is the one Enter presses.
  box.setDefaultButton(boxButton(defaultAnswer));
  // Closing the box with Esc or the title bar is the cautious answer.
  const PromptAnswer escape = buttons == PromptButtons::Ok      ? PromptAnswer::Ok
                              : buttons == PromptButtons::YesNo ? PromptAnswer::No
                                                                : PromptAnswer::Cancel;
  // The cautious answer for YesNo is No, and for OkCancel and YesNoCancel it is Cancel; a plain Ok
  // box can only answer Ok.
  return answerFor(box.exec(), escape);
}

// Both arguments are unused because QApplication::beep takes neither a frequency nor a duration.
void QtPrompt::beep(int, int) { QApplication::beep(); }

}  // namespace tamberlin
