#pragma once

// Timing whole processes against a reference, pair by pair: A B A B …, the
// median of the ratios of each pair. On a busy machine both runs of a pair
// see much the same load, so the ratio holds still where best-of-n timings
// of each side swing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

extern char** environ;

namespace tamberlin::bench {

struct ProcessRun {
  double seconds = 0;
  long peakKiB = 0;
};

// Starts a program with stdout and stderr sent to /dev/null.
inline pid_t spawnQuiet(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "cannot start %s\n", args[0].c_str());
    std::exit(2);
  }
  return pid;
}

// Runs a program to its end; stops the bench when it does not exit 0.
inline ProcessRun runProcess(const std::vector<std::string>& args) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = spawnQuiet(args);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", args[0].c_str());
    std::exit(2);
  }
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), usage.ru_maxrss};
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

struct PairedRatio {
  double ratio = 0;     // median of a / b over the pairs
  double aSeconds = 0;  // medians of each side, for information
  double bSeconds = 0;
};

// `a` and `b` each run once per pair and return their time; `before` runs
// ahead of every `a`, untimed.
inline PairedRatio paired(int pairs, const std::function<double()>& a, const std::function<double()>& b) {
  std::vector<double> ratios, as, bs;
  for (int i = 0; i < pairs; ++i) {
    const double ta = a();
    const double tb = b();
    ratios.push_back(ta / tb);
    as.push_back(ta);
    bs.push_back(tb);
  }
  return {median(ratios), median(as), median(bs)};
}

inline std::function<double()> process(std::vector<std::string> args, std::function<void()> before = {}) {
  return [args = std::move(args), before = std::move(before)] {
    if (before) before();
    return runProcess(args).seconds;
  };
}

inline std::optional<std::string> onPath(const char* tool) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / tool;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

inline void writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::exit(2);
}

// A ratio measured some other way than in pairs (peak memory, best-of-n).
inline bool report(const char* what, double ratio, double limit) {
  const bool ok = ratio <= limit;
  std::printf("  %-58s %6.2f (goal <= %.2f) %s\n", what, ratio, limit, ok ? "ok" : "MISSED");
  return ok;
}

inline bool report(const char* what, const PairedRatio& r, double limit) {
  const bool ok = r.ratio <= limit;
  std::printf("  %-58s %6.2f (goal <= %.2f) %s   [%.1f ms : %.1f ms]\n", what, r.ratio, limit,
              ok ? "ok" : "MISSED", r.aSeconds * 1e3, r.bSeconds * 1e3);
  return ok;
}

}  // namespace tamberlin::bench
