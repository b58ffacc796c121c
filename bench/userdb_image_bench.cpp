// The user database on its way into the radio, with 300,000 records: building
// the SPI flash image against loading the database (what db-info does), the
// requests that writing the image to the simulated radio sends against the
// blocks that carry data, and the peak memory of tamberlin-cli
// radio-write-userdb against the image plus db-info's peak. Prints the
// figures; exits 1 when a target is missed.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "databases/t_database_file_entry.h"
#include "databases/user_database.h"
#include "radio/dfu.h"
#include "radio/radio_link.h"
#include "radio/simulated_radio.h"
#include "radio/spi_flash.h"
#include "radio/user_database_image.h"
#include "session/ccommon.h"
#include "session/radio_user_list.h"
#include "support/clock.h"
#include "support/endian.h"

namespace {

using namespace tamberlin;
namespace fs = std::filesystem;

// The save and every load must report exactly this many records, or the bench exits with 2.
constexpr size_t kRecords = 300000;
// Passed as the chip size when the image is built: 0x1000000 bytes, 16 MiB.
constexpr size_t kChip = 0x1000000;

// Keeps the fastest of three runs; the 1e9 start is replaced by the first timing.
double bestOf3(const std::function<void()>& work) {
  double best = 1e9;
  for (int round = 0; round < 3; ++round) best = std::min(best, bench::seconds(work));
  return best;
}

// Fills the drawn length with lower-case letters, then shifts the first one to upper case; every
// caller passes a minimum of at least 2, so the string is never empty.
std::string word(std::mt19937& random, size_t minLength, size_t maxLength) {
  std::uniform_int_distribution<size_t> length(minLength, maxLength);
  std::uniform_int_distribution<int> letter(0, 25);
  std::string text(length(random), 'a');
  for (char& c : text) c = static_cast<char>('a' + letter(random));
  text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// Records as a download gives them: ascending IDs, texts of typical lengths.
std::vector<uint8_t> generatedRecords() {
  static const char* const countries[] = {"Germany",     "United States", "United Kingdom", "France",
                                          "Netherlands", "Italy",         "Australia",      "Japan"};
  // A fixed seed makes every run save the same records.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> country(0, 7), gap(1, 9);
  // Zero-filled, so each field beyond what the setters write stays 0; each record is a view over
  // its own kSize slice.
  std::vector<uint8_t> bytes(kRecords * DatabaseEntryView::kSize, 0);
  // IDs grow by 1 to 9 per record, so they stay strictly ascending; the first lies between 1023002
  // and 1023010.
  int32_t id = 1023001;
  for (size_t i = 0; i < kRecords; ++i) {
    t_database_file_entry r(
        std::span<uint8_t>(bytes).subspan(i * DatabaseEntryView::kSize, DatabaseEntryView::kSize));
    id += gap(random);
    r.setRadioId(id);
    // For record 12 this gives "DL2" followed by a capitalised two- or three-letter word.
    r.setCallSign("DL" + std::to_string(i % 10) + word(random, 2, 3));
    r.setName(word(random, 3, 8) + " " + word(random, 4, 10));
    r.setCity(word(random, 4, 12));
    r.setState(word(random, 4, 14));
    r.setCountry(countries[country(random)]);
  }
  return bytes;
}

// Drops every log line and progress step so the timed write does no output.
class NoLog final : public RadioLinkObserver {
 public:
  void logLine(const std::string&) override {}
  void setProgress(int) override {}
};

// Peak resident memory of a command run to its end, in KiB (0 when it
// failed), as /usr/bin/time sees it: a child of this process would count
// this process's own peak too.
long peakKiBOf(const std::string& command, const fs::path& scratch) {
  // GNU time's %M is the peak resident set size in KiB, written to a file because the command's
  // own output goes to /dev/null.
  const fs::path out = scratch / "peak.txt";
  const std::string run = "/usr/bin/time -f %M -o " + out.string() + " " + command + " >/dev/null 2>&1";
  // Any non-zero status from the shell, including a failing command, counts as no measurement.
  if (std::system(run.c_str()) != 0) return 0;
  std::ifstream in(out);
  long kib = 0;
  in >> kib;
  return kib;
}

// Passes when the value is at most the limit and prints one padded row either way.
bool report(const char* what, double value, double limit) {
  const bool ok = value <= limit;
  std::printf("  %-56s %8.2f (target <= %.2f) %s\n", what, value, limit, ok ? "ok" : "MISSED");
  return ok;
}

}  // namespace

int main() {
  const fs::path directory =
      fs::temp_directory_path() / ("tamberlin-userdb-bench-" + std::to_string(::getpid()));
  const fs::path binDir = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string cli = (binDir / "tamberlin-cli").string();
  if (::access(cli.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "no tamberlin-cli beside the bench: %s\n", cli.c_str());
    return 2;
  }
  fs::create_directories(directory);
  {
    CCommon holder;
    holder.setUserDatabase(makeRecords(generatedRecords()));
    UserDatabase saving(holder, directory);
    if (saving.save(saving.filePath()) != static_cast<int>(kRecords)) return 2;
  }

  // Loading as db-info does, and building the image from what was loaded.
  CCommon common;
  double load = 1e9;
  // Each round loads into a fresh CCommon; the last round's records are handed to common, so the
  // image is built from a real load.
  for (int round = 0; round < 3; ++round) {
    CCommon fresh;
    UserDatabase database(fresh, directory);
    load = std::min(load, bench::seconds([&] {
                      if (database.load(database.filePath()) != static_cast<int>(kRecords)) std::exit(2);
                    }));
    if (round == 2) common.setUserDatabase(fresh.userDatabase());
  }
  const RecordSetUsers users(common.userDatabase());
  UserDatabaseImage image;
  const double build = bestOf3([&] {
    if (buildUserDatabaseImage(users, kChip, image) != UserImageResult::Ok) std::exit(2);
  });
  size_t dataBlocks = 0;
  // Counts 1024-byte blocks that hold anything but 0xFF; the last block may be shorter than 1024.
  for (size_t offset = 0; offset < image.bytes.size(); offset += 1024) {
    const auto block = std::span<const uint8_t>(image.bytes)
                           .subspan(offset, std::min<size_t>(1024, image.bytes.size() - offset));
    if (!std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0xFF; })) ++dataBlocks;
  }

  // Writing it to the simulated radio, on a clock that does not sleep.
  SimulatedRadio radio;
  FakeClock clock(std::chrono::microseconds(100));
  NoLog log;
  RadioLink link(radio, clock, log);
  if (!link.OpenConnection(radio.path())) return 2;
  // Drops the requests sent while opening, so only the write's own requests are counted.
  radio.clearRequests();
  bool written = false;
  const double write = bench::seconds([&] { written = WriteFlash(link, kUserDatabaseAddress, image.bytes); });
  // The write must also leave the simulated flash equal to the image byte for byte.
  if (!written || radio.flashBytes(kUserDatabaseAddress, image.bytes.size()) != image.bytes) return 2;
  size_t writes = 0, erases = 0;
  for (const auto& r : radio.requests()) {
    // Only download requests on block 1 that carry data are counted; first byte 0x04 counts as a
    // block write and 0x03 as a sector erase.
    if (r.bRequest != kDfuDnload || r.block != 1 || r.data.empty()) continue;
    writes += r.data[0] == 0x04;
    erases += r.data[0] == 0x03;
  }
  link.CloseConnection(true);

  const fs::path simulated = directory / "radio";
  const std::string writeCommand =
      cli + " radio-write-userdb --dir " + directory.string() + " --simulated " + simulated.string();
  const long infoKiB = peakKiBOf(cli + " db-info --dir " + directory.string(), directory);
  long writeKiB = 0;
  // The time includes the shell and /usr/bin/time around the command.
  const double writeSeconds = bench::seconds([&] { writeKiB = peakKiBOf(writeCommand, directory); });
  if (infoKiB == 0 || writeKiB == 0) return 2;

  const double imageMB = static_cast<double>(image.bytes.size()) / 1e6;
  const double infoMB = static_cast<double>(infoKiB) * 1024 / 1e6;
  const double writeMB = static_cast<double>(writeKiB) * 1024 / 1e6;
  std::printf("records %zu, image %zu bytes (%zu users, %zu blocks with data)\n", kRecords,
              image.bytes.size(), image.usersWritten, dataBlocks);
  std::printf("  load (db-info's)                                  %8.1f ms\n", load * 1e3);
  std::printf("  build the image                                   %8.1f ms\n", build * 1e3);
  std::printf("  write it to the simulated radio (in process)      %8.1f ms\n", write * 1e3);
  std::printf("  requests: %zu block writes, %zu sector erases\n", writes, erases);
  std::printf("  tamberlin-cli radio-write-userdb --simulated      %8.1f ms, peak %.1f MB\n",
              writeSeconds * 1e3, writeMB);
  std::printf("  tamberlin-cli db-info                             peak %.1f MB\n", infoMB);
  bool ok = true;
  ok &= report("image build / load", build / load, 0.5);
  // This row and the next, each with a limit of 0, pass together only when writes equal data
  // blocks: 3000 writes against 2990 blocks misses here, 2990 against 3000 misses below.
  ok &= report("block writes - blocks with data",
               static_cast<double>(writes) - static_cast<double>(dataBlocks), 0);
  ok &= report("blocks with data - block writes",
               static_cast<double>(dataBlocks) - static_cast<double>(writes), 0);
  // The absolute value makes any count other than 240 miss.
  ok &= report("sector erases - 240", std::abs(static_cast<double>(erases) - 240), 0);
  ok &= report("radio-write-userdb peak / (image + db-info peak)", writeMB / (imageMB + infoMB), 1.2);
  fs::remove_all(directory);
  return ok ? 0 : 1;
}
