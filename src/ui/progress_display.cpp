/*
 * Reports progress in two ways: LabelProgress sets its label and bar directly, while
 * QueuedProgress and QueuedFetchObserver wrap each update in a closure posted through job_. The
 * closures copy the values but capture shown_ and the downloader by reference, so those must
 * outlive every posted closure.
 */
#include "ui/progress_display.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <string>

#include "databases/downloader.h"
#include "ui/background_job.h"
#include "ui/qt_text.h"

namespace tamberlin {

void LabelProgress::status(std::string_view text) { label_->setText(fromRecordText(text)); }

void LabelProgress::setRange(int maximum) {
  // A negative maximum is clamped to 0; a 0 to 0 range makes the QProgressBar show a busy
  // indicator.
  bar_->setRange(0, std::max(maximum, 0));
  bar_->setValue(0);
  bar_->show();
}

void LabelProgress::setPosition(int value) { bar_->setValue(value); }

void LabelProgress::hide() { bar_->hide(); }

void QueuedProgress::status(std::string_view text) {
  // The text is copied into a std::string, since the viewed characters may be gone before the
  // posted closure runs.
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

void QueuedFetchObserver::fetchProgress(int, int64_t received) {
  // label_ is copied as a pointer, the downloader captured by reference, and received copied for
  // the text.
  job_.post([label = label_, &downloader = downloader_, received] {
    label->setText(QString::fromStdString(downloader.progressText(received)));
  });
}

void QueuedFetchObserver::fetchEnd(int, int) {
  // When a fetch ends, the label is cleared; both arguments are ignored.
  job_.post([label = label_] { label->clear(); });
}

}  // namespace tamberlin
