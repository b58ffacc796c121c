#pragma once

#include <atomic>
#include <chrono>

// Time as the radio link sees it. Waits and time-outs read a Clock so that a
// test can run a 500-second time-out without waiting for it.
namespace tamberlin {

class Clock {
 public:
  using Duration = std::chrono::nanoseconds;
  using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;

  virtual ~Clock() = default;
  virtual TimePoint now() = 0;
  virtual void sleepFor(Duration duration) = 0;
  // The date and time of day, for names and stamps a user reads (backup
  // files); never for measuring a wait.
  virtual std::chrono::system_clock::time_point wallTime() { return std::chrono::system_clock::now(); }
};

// The machine's monotonic clock.
class SteadyClock final : public Clock {
 public:
  TimePoint now() override;
  void sleepFor(Duration duration) override;

  // One is enough for the whole program.
  static SteadyClock& instance();
};

// A clock that only moves when told to: sleeping advances it at once, and
// every reading may advance it by a fixed step, so that a loop that polls
// without sleeping still reaches its time-out. Safe to use from several threads.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(Duration stepPerReading = Duration::zero()) : step_(stepPerReading.count()) {}

  TimePoint now() override { return TimePoint(Duration(ticks_.fetch_add(step_.load()) + step_.load())); }
  void sleepFor(Duration duration) override { ticks_ += duration.count(); }

  // Starts on a fixed day and moves with the clock; setWallTime sets what it reads now.
  std::chrono::system_clock::time_point wallTime() override { return wallStart_.load() + elapsedWall(); }
  void setWallTime(std::chrono::system_clock::time_point now) { wallStart_ = now - elapsedWall(); }

  void advance(Duration duration) { ticks_ += duration.count(); }
  void setStepPerReading(Duration step) { step_ = step.count(); }
  Duration elapsed() const { return Duration(ticks_.load()); }

 private:
  std::chrono::system_clock::duration elapsedWall() const {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed());
  }

  std::atomic<Duration::rep> ticks_{0};
  std::atomic<Duration::rep> step_;
  // 2020-01-01 00:00:00 UTC: a fixed day, so names made from it are the same on every run.
  std::atomic<std::chrono::system_clock::time_point> wallStart_{
      std::chrono::system_clock::time_point(std::chrono::seconds(1577836800))};
};

}  // namespace tamberlin
