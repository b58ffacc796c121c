#pragma once

#include <thread>

namespace tamberlin {

// Reads the system's font configuration on a thread of its own while the
// application connects to the display and loads its plugins. The first text
// the window lays out needs that configuration, and reading it (dozens of
// small XML files and the font caches) is the largest single piece of the
// window's start. `wait()` (or the destructor) joins the thread, so the
// window is built once the configuration is in place and it is read only
// once. Without fontconfig this does nothing.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  void wait();

 private:
  std::thread thread_;
};

}  // namespace tamberlin
