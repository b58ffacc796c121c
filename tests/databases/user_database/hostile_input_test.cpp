// Files that try to take the program down: lines and files made to eat
// memory, and files that are not files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "databases/dat_container.h"
#include "databases/database_parse.h"
#include "databases/last_heard.h"
#include "databases/user_database.h"
#include "session/ccommon.h"
#include "support/ini_document.h"
#include "support/prompt.h"
#include "support/regular_file.h"
#include "support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#define TAMBERLIN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMBERLIN_SANITIZED 1
#endif
#endif

namespace tamberlin {
namespace {

using test::TempDir;

constexpr uint64_t kMiB = 1u << 20;

uint64_t virtualSize() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

uint64_t peakResident() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;
}

struct BoundedRun {
  bool finished = false;  // exited normally (no abort, no signal)
  int code = 0;
  uint64_t peakGrowth = 0;
};

// Runs `work` in a child process whose address space may grow by no more
// than `limit` bytes, so a reservation far beyond the data fails there (as it
// would on a smaller machine) instead of passing unnoticed. The child reports
// the work's code and how far its resident memory peaked above the start.
BoundedRun runWithMemoryLimit(uint64_t limit, const std::function<int()>& work) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const uint64_t startPeak = peakResident();
    const rlimit bound{virtualSize() + limit, virtualSize() + limit};
    setrlimit(RLIMIT_AS, &bound);
    const int code = work();
    const uint64_t growth = peakResident() > startPeak ? peakResident() - startPeak : 0;
    const int64_t report[2] = {code, static_cast<int64_t>(growth)};
    (void)!write(channel[1], report, sizeof report);
    _exit(0);
  }
  close(channel[1]);
  int64_t report[2] = {0, 0};
  const bool reported = read(channel[0], report, sizeof report) == static_cast<ssize_t>(sizeof report);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {reported && WIFEXITED(status) && WEXITSTATUS(status) == 0, static_cast<int>(report[0]),
          static_cast<uint64_t>(report[1])};
}

TEST(HostileInput, ImportsStayWithinTheirMemoryBound) {
#ifdef TAMBERLIN_SANITIZED
  GTEST_SKIP() << "the sanitizer's own reservations do not fit an address-space limit";
#endif
  TempDir dir;
  const std::string header = "Radio_ID,Callsign,Name,City,State,Country,Remarks\n";
  std::string manyUsers = header;
  for (int i = 0; i < 200000; ++i)
    manyUsers += std::to_string(1000000 + i) + ",DL" + std::to_string(i) + ",N,C,S,D,\n";

  struct Case {
    const char* name;
    std::string text;
    // How far the address space may grow, beyond three times the input.
    uint64_t room;
    int code;
  };
  const std::vector<Case> cases = {
      {"a line of a million commas", std::string(1000000, ','), 32 * kMiB, -2},
      {"a header and ten million line ends", header + std::string(10000000, '\n'), 32 * kMiB, -2},
      // 1,000,000 records of 248 bytes (248 MB) cannot fit: refused with a code,
      // not an abort, and the old lists stay.
      {"a database larger than memory allows", manyUsers, 8 * kMiB,
       static_cast<int>(DatabaseParseResult::NotEnoughMemory)},
  };
  for (const Case& c : cases) {
    const std::string path = dir.write("hostile.csv", std::vector<uint8_t>(c.text.begin(), c.text.end()));
    // None of these keeps a record, so the peak stays near the input.
    const uint64_t bound = 3 * c.text.size() + 8 * kMiB;
    const BoundedRun run = runWithMemoryLimit(3 * c.text.size() + c.room, [&] {
      CCommon common;
      UserDatabase database(common, dir.path());
      LastHeardList lastHeard(dir.path());
      return importDatabase(path, {database, lastHeard}, silentProgress()).code();
    });
    EXPECT_TRUE(run.finished) << c.name;
    EXPECT_EQ(run.code, c.code) << c.name;
    EXPECT_LE(run.peakGrowth, bound) << c.name;
  }
}

// Runs `read` against a path, unblocking it by opening the FIFO for writing
// if it is still waiting after a few seconds: true when it returned on its own.
bool returnsAtOnce(const std::string& fifo, const std::function<void()>& read) {
  auto done = std::async(std::launch::async, read);
  if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return true;
  const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) close(writer);
  done.wait();
  return false;
}

TEST(HostileInput, FifosAndFoldersAreRefusedAtOnce) {
  TempDir dir;
  const std::string fifo = dir.file("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.file("folder");
  std::filesystem::create_directory(folder);

  for (const std::string& path : {fifo, folder}) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(returnsAtOnce(fifo, [&] {
      EXPECT_EQ(readRegularFile(path, kMiB, bytes), ReadFileStatus::NotARegularFile) << path;
    }));
    EXPECT_TRUE(returnsAtOnce(fifo, [&] {
      CCommon common;
      UserDatabase database(common, dir.path());
      LastHeardList lastHeard(dir.path());
      EXPECT_EQ(importDatabase(path, {database, lastHeard}, silentProgress()).file,
                ImportFileResult::CannotOpen)
          << path;
    }));
    EXPECT_TRUE(returnsAtOnce(fifo, [&] {
      std::vector<uint8_t> raw;
      EXPECT_EQ(loadDatFile(path, kUserDatabaseMagic, DatabaseEntryView::kSize, raw), -2) << path;
    }));
    EXPECT_TRUE(returnsAtOnce(fifo, [&] { EXPECT_TRUE(readIniFile(path).sections().empty()) << path; }));
    EXPECT_TRUE(returnsAtOnce(fifo, [&] {
      CCommon common;
      SilentPrompt silent;
      EXPECT_EQ(common.load(0, path, false, silent), LoadResult::CannotOpen) << path;
    }));
  }
}

}  // namespace
}  // namespace tamberlin
