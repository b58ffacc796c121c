/*
 * Runs the work on its own std::thread and queues its end back to the owner's thread. There, busy_
 * is cleared before done runs, or before the failure handler gets the caught exception's text. The
 * worker thread is joined by that queued call, by the next run, by wait, or by the destructor
 * after it sets the cancel flag.
 */
#include "ui/background_job.h"

#include <QMetaObject>
#include <exception>
#include <new>
#include <optional>

namespace tamberlin {

BackgroundJob::~BackgroundJob() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

bool BackgroundJob::run(std::function<void()> work, std::function<void()> done) {
  if (busy_) return false;
  // Assigning to a std::thread that is still joinable would call std::terminate, so any earlier
  // worker is joined first.
  if (worker_.joinable()) worker_.join();
  busy_ = true;
  cancel_ = false;
  worker_ = std::thread([this, work = std::move(work), done = std::move(done)]() mutable {
    std::optional<std::string> failure;
    try {
      work();
    } catch (const std::bad_alloc&) {
      failure = "not enough memory";
    } catch (const std::exception& error) {
      failure = error.what();
    } catch (...) {
      failure = "unknown error";
    }
    // The owner's thread learns of the end only after the work is over, so
    // `done` may read whatever the work produced.
    QMetaObject::invokeMethod(
        owner_,
        [this, done = std::move(done), failure = std::move(failure)] {
          if (worker_.joinable()) worker_.join();
          busy_ = false;
          if (!failure) {
            done();
          } else if (failed_) {
            failed_(*failure);
          }
        },
        Qt::QueuedConnection);
  });
  return true;
}

void BackgroundJob::post(std::function<void()> call) const {
  QMetaObject::invokeMethod(owner_, std::move(call), Qt::QueuedConnection);
}

void BackgroundJob::wait() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace tamberlin
