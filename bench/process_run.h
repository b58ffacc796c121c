#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "paired_runs.h"

// Best-of-n timings of whole processes and of work in this process, for the
// benchmarks that hold the command line against the lz4 tool.
namespace tamberlin::bench {

// Best time of `rounds` runs and the largest peak; `before` runs ahead of
// each, untimed.
inline ProcessRun bestRun(
    const std::vector<std::string>& args, int rounds, const std::function<void()>& before = [] {}) {
  ProcessRun best{1e9, 0};
  for (int round = 0; round < rounds; ++round) {
    before();
    const ProcessRun run = runProcess(args);
    best.seconds = std::min(best.seconds, run.seconds);
    best.peakKiB = std::max(best.peakKiB, run.peakKiB);
  }
  return best;
}

inline double bestSeconds(int rounds, const std::function<void()>& work) {
  double best = 1e9;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace tamberlin::bench
