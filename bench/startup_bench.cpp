// How fast the program does its most frequent work, each row a ratio against
// a reference measured pair by pair (A B A B …, the median of the pair
// ratios): tamberlin-cli info against cp of the same file, --help against
// /bin/true, the window mapped against a minimal Qt program (with and without
// a 300,000-record database beside the program), and db-import of 300,000
// users against lz4 -3 of their record array, into an empty folder and into
// one that already holds a database. Exits 1 when a goal is missed, 2 when
// something could not be measured.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "databases/user_database.h"
#include "paired_runs.h"
#include "session/ccommon.h"
#include "users_csv.h"

// Last: its macros (None, Status) would break the headers above.
#include <X11/Xlib.h>

namespace {

using namespace tamberlin;
using namespace tamberlin::bench;
namespace fs = std::filesystem;

// Short runs are at the scheduler's mercy on a busy machine: more pairs.
constexpr int kShortPairs = 31;
constexpr int kPairs = 9;

// The time from start until the program's first top-level window is mapped
// on the X server, which the bench watches itself; the program is then
// stopped.
class MapWatcher {
 public:
  explicit MapWatcher(Display* display) : display_(display) {
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, True);
  }

  double secondsToMap(const std::vector<std::string>& args) {
    XSync(display_, True);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawnQuiet(args);
    const int fd = ConnectionNumber(display_);
    for (;;) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify) {
          const double seconds =
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          kill(pid, SIGKILL);
          waitpid(pid, nullptr, 0);
          return seconds;
        }
      }
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      timeval wait{10, 0};
      if (select(fd + 1, &readable, nullptr, nullptr, &wait) <= 0) {
        std::fprintf(stderr, "%s showed no window\n", args[0].c_str());
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::exit(2);
      }
    }
  }

 private:
  Display* display_;
};

// An X server of our own when none is given, so the rows run the same on a
// desktop and on a build machine.
Display* openDisplay(pid_t& server) {
  server = 0;
  if (std::getenv("DISPLAY") == nullptr) {
    server = spawnQuiet({"Xvfb", ":93", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    setenv("DISPLAY", ":93", 1);
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

void copyProgram(const fs::path& bin, const fs::path& to) {
  fs::create_directories(to);
  for (const char* file : {"tamberlin", "libtamberlin_http.so"})
    fs::copy_file(bin / file, to / file, fs::copy_options::overwrite_existing);
}

}  // namespace

int main() {
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string cli = (bin / "tamberlin-cli").string();
  const std::optional<std::string> lz4 = onPath("lz4");
  const std::optional<std::string> cp = onPath("cp");
  if (!lz4 || !cp || ::access(cli.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "needs tamberlin-cli beside the bench and lz4 and cp on PATH\n");
    return 2;
  }
  const fs::path work = fs::temp_directory_path() / ("tamberlin-startup-" + std::to_string(::getpid()));
  fs::create_directories(work);
  bool ok = true;

  // Command line.
  const fs::path uv = work / "uv.rdt";
  runProcess({cli, "new", "UV390", uv.string()});
  const std::string copied = (work / "copy.rdt").string();
  ok &= report("tamberlin-cli info UV / cp of the file",
               paired(kShortPairs, process({cli, "info", uv.string()}), process({*cp, uv.string(), copied})),
               3.0);
  ok &= report("tamberlin-cli --help / /bin/true",
               paired(kShortPairs, process({cli, "--help"}), process({"/bin/true"})), 3.0);

  // db-import of 300,000 users against lz4 -3 of their record array.
  const fs::path users = work / "users.csv";
  writeUsersCsv(users, 300000, 0);
  const fs::path data = work / "data";
  const fs::path held = work / "held";
  fs::create_directories(held);
  runProcess({cli, "db-import", users.string(), "--dir", held.string()});
  CCommon common;
  UserDatabase database(common, held);
  const int loaded = database.load(database.filePath());
  if (loaded < 290000) {
    std::fprintf(stderr, "the imported database holds %d records\n", loaded);
    return 2;
  }
  const fs::path array = work / "array.bin";
  {
    std::ofstream out(array, std::ios::binary);
    const auto bytes = database.records()->bytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const auto lz4Run = process({*lz4, "-3", "-f", "-q", array.string(), (work / "array.lz4").string()});
  ok &= report("db-import 300,000 users, empty folder / lz4 -3 of the array",
               paired(kPairs,
                      process({cli, "db-import", users.string(), "--dir", data.string()},
                              [&] {
                                fs::remove_all(data);
                                fs::create_directories(data);
                              }),
                      lz4Run),
               1.5);
  ok &= report("db-import 300,000 users, folder with a database / lz4 -3",
               paired(kPairs, process({cli, "db-import", users.string(), "--dir", held.string()}), lz4Run),
               1.5);

  // The window.
  const fs::path minimal = bin / "tamberlin_minimal_window";
  if (::access((bin / "tamberlin").c_str(), X_OK) == 0 && ::access(minimal.c_str(), X_OK) == 0) {
    pid_t server = 0;
    Display* display = openDisplay(server);
    if (display == nullptr) {
      std::fprintf(stderr, "no X display\n");
      return 2;
    }
    MapWatcher watcher(display);
    // Each copy of the program keeps its settings and data beside it.
    const fs::path bare = work / "bare";
    const fs::path withDatabase = work / "with-database";
    copyProgram(bin, bare);
    copyProgram(bin, withDatabase);
    fs::copy_file(database.filePath(), withDatabase / kUserDatabaseFileName);
    const auto minimalShown = [&] { return watcher.secondsToMap({minimal.string()}); };
    const auto bareShown = [&] { return watcher.secondsToMap({(bare / "tamberlin").string()}); };
    const auto loadedShown = [&] { return watcher.secondsToMap({(withDatabase / "tamberlin").string()}); };
    ok &= report("window mapped / minimal Qt window", paired(kPairs, bareShown, minimalShown), 2.0);
    ok &= report("window mapped, 300,000-record database / minimal Qt window",
                 paired(kPairs, loadedShown, minimalShown), 2.5);
    // The database is read on a worker after the window is up, so it must
    // not hold back the first paint.
    ok &= report("window mapped, with / without the database", paired(kPairs, loadedShown, bareShown), 1.25);
    XCloseDisplay(display);
    if (server != 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
  } else {
    std::printf("  the window rows need the Qt program (TAMBERLIN_BUILD_UI)\n");
    ok = false;
  }
  fs::remove_all(work);
  return ok ? 0 : 1;
}
