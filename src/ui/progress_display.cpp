#include "ui/progress_display.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <string>

#include "ui/background_job.h"

namespace tamberlin {

void LabelProgress::status(std::string_view text) {
  // Record texts are 8-bit.
  label_->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void LabelProgress::setRange(int maximum) {
  bar_->setRange(0, std::max(maximum, 0));
  bar_->setValue(0);
  bar_->show();
}

void LabelProgress::setPosition(int value) { bar_->setValue(value); }

void LabelProgress::hide() { bar_->hide(); }

void QueuedProgress::status(std::string_view text) {
  job_.post([&shown = shown_, text = std::string(text)] { shown.status(text); });
}

void QueuedProgress::setRange(int maximum) {
  job_.post([&shown = shown_, maximum] { shown.setRange(maximum); });
}

void QueuedProgress::setPosition(int value) {
  job_.post([&shown = shown_, value] { shown.setPosition(value); });
}

void QueuedProgress::hide() {
  job_.post([&shown = shown_] { shown.hide(); });
}

}  // namespace tamberlin
