#pragma once

#include <string_view>

#include "databases/database_progress.h"
#include "databases/fetch.h"

class QLabel;
class QProgressBar;

namespace tamberlin {

class BackgroundJob;
class Downloader;

// A window's status label and progress bar, told on the window's thread.
class LabelProgress final : public DatabaseProgress {
 public:
  LabelProgress(QLabel* label, QProgressBar* bar) : label_(label), bar_(bar) {}
  void status(std::string_view text) override;
  void setRange(int maximum) override;
  void setPosition(int value) override;
  void hide() override;

 private:
  QLabel* label_;
  QProgressBar* bar_;
};

// The same, told from a worker: every call is passed to the window's thread.
class QueuedProgress final : public DatabaseProgress {
 public:
  QueuedProgress(const BackgroundJob& job, DatabaseProgress& shown) : job_(job), shown_(shown) {}
  void status(std::string_view text) override;
  void setRange(int maximum) override;
  void setPosition(int value) override;
  void hide() override;

 private:
  const BackgroundJob& job_;
  DatabaseProgress& shown_;
};

// A fetch's notifications, shown in the status label as they arrive from the
// worker: the bytes received so far, cleared at the end.
class QueuedFetchObserver final : public FetchObserver {
 public:
  QueuedFetchObserver(const BackgroundJob& job, QLabel* label, const Downloader& downloader)
      : job_(job), label_(label), downloader_(downloader) {}
  void fetchProgress(int request, int64_t received) override;
  void fetchEnd(int request, int code) override;

 private:
  const BackgroundJob& job_;
  QLabel* label_;
  const Downloader& downloader_;
};

}  // namespace tamberlin
