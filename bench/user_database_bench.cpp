// Times the user database on a generated 300,000-line users.csv against the
// lz4 command-line tool on the same records, each as a whole process and pair
// by pair (A B A B …, the median of the pair ratios):
// tamberlin-cli db-import (read, parse, sort, de-duplicate, save) against
// `lz4 -3` compressing the record array, db-info (read, CRCs, decompress)
// against `lz4 -d` of that block. In the process: one search over all records
// against a load, and a file of one repeated ID against a normal file of the
// same length. Peak memory of db-search with the database loaded against the
// record array plus what db-search takes over an empty data folder. Prints the
// figures; exits 1 when a target is missed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "databases/database_parse.h"
#include "databases/database_view.h"
#include "databases/last_heard.h"
#include "databases/user_database.h"
#include "paired_runs.h"
#include "session/ccommon.h"
#include "users_csv.h"

namespace {

using namespace tamberlin;
using namespace tamberlin::bench;
namespace fs = std::filesystem;

constexpr int kPairs = 7;

// The peak memory of a few runs of a program.
long peakKiBOf3(const std::vector<std::string>& args) {
  long peak = 0;
  for (int round = 0; round < 3; ++round) peak = std::max(peak, runProcess(args).peakKiB);
  return peak;
}

std::function<double()> inProcess(std::function<void()> work) {
  return [work = std::move(work)] { return bench::seconds(work); };
}

std::function<double()> importRun(const fs::path& csv, const fs::path& directory, size_t& records) {
  // A save into a folder that is not there fails the import.
  fs::create_directories(directory);
  return inProcess([&records, csv, directory] {
    CCommon common;
    UserDatabase database(common, directory);
    LastHeardList lastHeard(directory);
    if (!importDatabase(csv.string(), {database, lastHeard}, silentProgress()).ok()) std::exit(2);
    records = database.records()->size();
  });
}

}  // namespace

int main() {
  const fs::path directory = fs::temp_directory_path() / ("tamberlin-bench-" + std::to_string(::getpid()));
  const fs::path binDir = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string cli = (binDir / "tamberlin-cli").string();
  if (::access(cli.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "no tamberlin-cli beside the bench: %s\n", cli.c_str());
    return 2;
  }
  const std::optional<std::string> lz4 = onPath("lz4");
  fs::create_directories(directory);
  const fs::path users = directory / "users.csv";
  writeUsersCsv(users, 300000, 0);
  std::printf("users.csv: 300000 lines, %.1f MB\n", static_cast<double>(fs::file_size(users)) / 1e6);

  const fs::path data = directory / "data";
  fs::create_directories(data);
  runProcess({cli, "db-import", users.string(), "--dir", data.string()});
  const fs::path empty = directory / "empty";
  fs::create_directories(empty);
  const long searchLoadedKiB = peakKiBOf3({cli, "db-search", "mar", "--dir", data.string()});
  const long searchEmptyKiB = peakKiBOf3({cli, "db-search", "mar", "--dir", empty.string()});

  CCommon common;
  UserDatabase database(common, data);
  const fs::path dat = database.filePath();
  const int count = database.load(dat);
  if (count <= 0) return 2;
  const auto raw = database.records()->bytes();
  const fs::path array = directory / "array.bin";
  const fs::path arrayLz4 = directory / "array.lz4";
  const fs::path arrayOut = directory / "array.out";
  writeFile(array, raw);

  bool ok = true;
  std::printf("records %d, array %.1f MB, file %.1f MB\n", count, static_cast<double>(raw.size()) / 1e6,
              static_cast<double>(fs::file_size(dat)) / 1e6);
  if (lz4) {
    runProcess({*lz4, "-3", "-f", "-q", array.string(), arrayLz4.string()});
    const fs::path fresh = directory / "fresh";
    ok &= report("db-import (process) / lz4 -3 of the record array",
                 paired(kPairs,
                        process({cli, "db-import", users.string(), "--dir", fresh.string()},
                                [&] {
                                  fs::remove_all(fresh);
                                  fs::create_directories(fresh);
                                }),
                        process({*lz4, "-3", "-f", "-q", array.string(), arrayLz4.string()})),
                 2.5);
    ok &= report("db-info (process) / lz4 -d of that block",
                 paired(kPairs, process({cli, "db-info", "--dir", data.string()}),
                        process({*lz4, "-d", "-f", "-q", arrayLz4.string(), arrayOut.string()})),
                 2.0);
  } else {
    std::printf("  no lz4 tool on PATH (Debian package lz4): its ratios are skipped\n");
  }

  CCommon fresh;
  const auto load = inProcess([&] {
    UserDatabase again(fresh, data);
    if (again.load(dat) != count) std::exit(2);
  });
  const auto search = inProcess([&] {
    (void)buildDatabaseView(DatabaseSource::Database, database.records(), "All ", "mar", silentProgress());
  });
  ok &= report("search over all records / load", paired(kPairs, search, load), 0.1);

  const fs::path normal200 = directory / "normal200.csv";
  const fs::path repeated200 = directory / "repeated200.csv";
  writeUsersCsv(normal200, 200000, 0);
  writeUsersCsv(repeated200, 200000, 2345678);
  size_t normalCount = 0, repeatedCount = 0;
  ok &= report("import of 200000 lines of one ID / of unique IDs",
               paired(kPairs, importRun(repeated200, directory / "r", repeatedCount),
                      importRun(normal200, directory / "n", normalCount)),
               1.5);

  const double arrayMB = static_cast<double>(raw.size()) / 1e6;
  const double loadedMB = static_cast<double>(searchLoadedKiB) * 1024 / 1e6;
  const double emptyMB = static_cast<double>(searchEmptyKiB) * 1024 / 1e6;
  std::printf("  db-search peak: loaded %.1f MB, empty folder %.1f MB\n", loadedMB, emptyMB);
  ok &= report("(db-search peak - empty folder peak) / array", (loadedMB - emptyMB) / arrayMB, 1.3);
  fs::remove_all(directory);
  return ok ? 0 : 1;
}
