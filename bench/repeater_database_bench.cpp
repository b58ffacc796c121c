// Times the repeater list on a generated 20,000-line list (realistic fields,
// about 3 % bad lines) against the lz4 command-line tool on the same records,
// each as a whole process: tamberlin-cli rpt-import against `lz4 -3` of the
// record array, rpt-info against `lz4 -d` of that block. In the process: a
// search against a load, and 20,000 lines of one repeated ID against unique
// IDs. Peak memory of rpt-search with the list loaded, over the same command
// on an empty data folder, against the record array. Then the contact
// exchange: 9,999 contacts imported over contacts with the same IDs against
// the same import into an empty list. Prints the figures; exits 1 when a
// target is missed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "codeplug/list_engine.h"
#include "databases/repeater_database.h"
#include "databases/repeater_view.h"
#include "editors/contacts/contacts_model.h"
#include "exchange/contact_exchange.h"
#include "process_run.h"

namespace {

using namespace tamberlin;
using namespace tamberlin::bench;
namespace fs = std::filesystem;

constexpr int kLines = 20000;
constexpr int kRounds = 5;

std::string word(std::mt19937& random, size_t minLength, size_t maxLength, bool capital) {
  std::uniform_int_distribution<size_t> length(minLength, maxLength);
  std::uniform_int_distribution<int> letter(0, 25);
  std::string text;
  const size_t n = length(random);
  for (size_t i = 0; i < n; ++i)
    text.push_back(static_cast<char>((capital && i == 0 ? 'A' : 'a') + letter(random)));
  return text;
}

// A list as the list server sends it: IDs in no order, two bands, the
// usual offsets, map texts of very different lengths; one line in about 33
// cannot be used. With `repeatedId` every line carries that one ID.
void writeRepeaterCsv(const fs::path& path, int lines, int repeatedId) {
  static const char* const countries[] = {"Germany",     "United States", "United Kingdom", "France",
                                          "Netherlands", "Italy",         "Spain",          "Australia",
                                          "Japan",       "Austria"};
  std::mt19937 random(7);
  std::uniform_int_distribution<int> country(0, 9), digit(0, 9), cc(0, 15), band(0, 1), badness(0, 32);
  std::uniform_int_distribution<int> idPart(100000, 999999), step(0, 399), mapWords(0, 30);
  std::ofstream out(path, std::ios::binary);
  out << "Rptr ID,Callsign,City,State,Country,Frequency,Color Code,Offset,Assigned,TS Linked,Trustee,Map "
         "Info,"
         "Map,IPSC Network\n";
  for (int i = 0; i < lines; ++i) {
    const bool uhf = band(random) == 1;
    char mhz[32];
    std::snprintf(mhz, sizeof mhz, "%.4f", (uhf ? 438.0 : 145.6) + 0.0125 * step(random) / (uhf ? 1 : 10));
    std::string map;
    for (int w = mapWords(random); w > 0; --w) map += word(random, 2, 9, w % 4 == 0) + " ";
    const int bad = badness(random);
    out << (repeatedId > 0 ? repeatedId : idPart(random) * 10 + digit(random) % 10) << ",DB0"
        << word(random, 2, 3, false) << ',' << word(random, 4, 12, true) << ',' << word(random, 4, 14, true)
        << ',' << countries[country(random)] << ',' << (bad == 0 ? "fast" : mhz) << ','
        << (bad == 1 ? 17 : cc(random)) << ',' << (uhf ? "-7.6" : "-0.6") << ",Peer,TS1 TS2,DL"
        << digit(random) << word(random, 3, 3, false) << ",\"" << map << "\"," << digit(random) << ",BM\n";
  }
}

double importSeconds(const fs::path& csv, const fs::path& directory, size_t& records) {
  return bestSeconds(kRounds, [&] {
    RepeaterDatabase database(directory);
    SilentPrompt silent;
    if (database.import(csv.string(), false, silentProgress(), silent) != RepeaterImportResult::Ok)
      std::exit(2);
    records = database.records()->size();
  });
}

void writeContactsCsv(const fs::path& path, int count) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < count; ++i) {
    out << '"' << 2620000 + i * 7 << "\",\"DL" << i
        << " Name\",\"Private call\",\"No\",\"\",\"\",\"\",\"\",\"\"\n";
  }
}

}  // namespace

int main() {
  const fs::path directory =
      fs::temp_directory_path() / ("tamberlin-rpt-bench-" + std::to_string(::getpid()));
  const fs::path binDir = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string cli = (binDir / "tamberlin-cli").string();
  if (::access(cli.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "no tamberlin-cli beside the bench: %s\n", cli.c_str());
    return 2;
  }
  const std::optional<std::string> lz4 = onPath("lz4");
  fs::create_directories(directory);
  const fs::path list = directory / "rptrs.csv";
  writeRepeaterCsv(list, kLines, 0);
  std::printf("rptrs.csv: %d lines, %.2f MB\n", kLines, static_cast<double>(fs::file_size(list)) / 1e6);

  const fs::path data = directory / "data";
  const ProcessRun cliImport =
      bestRun({cli, "rpt-import", list.string(), "--dir", data.string()}, kRounds, [&] {
        fs::remove_all(data);
        fs::create_directories(data);
      });
  const ProcessRun cliInfo = bestRun({cli, "rpt-info", "--dir", data.string()}, kRounds);
  const fs::path empty = directory / "empty";
  fs::create_directories(empty);
  const ProcessRun searchLoaded = bestRun({cli, "rpt-search", "db0ab", "--dir", data.string()}, kRounds);
  const ProcessRun searchEmpty = bestRun({cli, "rpt-search", "db0ab", "--dir", empty.string()}, kRounds);
  const ProcessRun importEmpty =
      bestRun({cli, "rpt-import", list.string(), "--dir", (directory / "again").string()}, kRounds,
              [&] { fs::remove_all(directory / "again"); });

  RepeaterDatabase database(data);
  if (database.load(silentProgress()) != RepeaterLoadResult::Ok) return 2;
  const auto raw = database.records()->bytes();
  const fs::path array = directory / "array.bin";
  const fs::path arrayLz4 = directory / "array.lz4";
  writeFile(array, raw);
  ProcessRun lz4Compress, lz4Decompress;
  if (lz4) {
    lz4Compress = bestRun({*lz4, "-3", "-f", array.string(), arrayLz4.string()}, kRounds);
    lz4Decompress =
        bestRun({*lz4, "-d", "-f", arrayLz4.string(), (directory / "array.out").string()}, kRounds);
  }

  const double load = bestSeconds(kRounds, [&] {
    RepeaterDatabase again(data);
    if (again.load(silentProgress()) != RepeaterLoadResult::Ok) std::exit(2);
  });
  size_t hits = 0;
  const double search =
      bestSeconds(kRounds, [&] { hits = buildRepeaterView(database.records(), "All ", "db0ab").size(); });
  size_t numberHits = 0;
  const double numberSearch = bestSeconds(
      kRounds, [&] { numberHits = buildRepeaterView(database.records(), "All ", "439.1").size(); });

  const fs::path repeated = directory / "repeated.csv";
  writeRepeaterCsv(repeated, kLines, 2620001);
  size_t uniqueCount = 0, repeatedCount = 0;
  const double uniqueImport = importSeconds(list, directory / "u", uniqueCount);
  const double repeatedImport = importSeconds(repeated, directory / "r", repeatedCount);

  // Contacts: 9,999 into an empty UV390 list, then over themselves. One short
  // of the 10,000 the list holds: an import stops once the list is full,
  // updates included, so over a full list it would read nothing.
  const fs::path contacts = directory / "contacts.csv";
  writeContactsCsv(contacts, 9999);
  CCommon common;
  YesPrompt yes;
  c_codeplug* slot = newUvSlot(common, yes);
  if (slot == nullptr) return 2;
  const ListSection section = contactListSection(*slot);
  const std::vector<uint8_t> blank = slot->buffer;
  SilentPrompt silent;
  int stored = 0;
  const double intoEmpty = bestSeconds(kRounds, [&] {
    slot->buffer = blank;
    for (int i = 0; i < ListEngine(*slot, section).capacity(); ++i) initContactRecord(slot->contact(i), u"");
    stored = importContacts(slot, contacts.string(), silent).count;
  });
  const std::vector<uint8_t> full = slot->buffer;
  int updated = 0;
  const double overExisting = bestSeconds(kRounds, [&] {
    slot->buffer = full;
    updated = importContacts(slot, contacts.string(), silent).count;
  });

  const double arrayMB = static_cast<double>(raw.size()) / 1e6;
  const double loadedMB = static_cast<double>(searchLoaded.peakKiB) * 1024 / 1e6;
  const double emptyMB = static_cast<double>(searchEmpty.peakKiB) * 1024 / 1e6;
  const double importMB = static_cast<double>(importEmpty.peakKiB) * 1024 / 1e6;
  std::printf("records %zu, array %.1f MB, file %.2f MB\n", database.records()->size(), arrayMB,
              static_cast<double>(fs::file_size(database.filePath())) / 1e6);
  std::printf("  tamberlin-cli rpt-import (process)                   %8.1f ms\n", cliImport.seconds * 1e3);
  std::printf("  tamberlin-cli rpt-info (process)                     %8.1f ms\n", cliInfo.seconds * 1e3);
  if (lz4) {
    std::printf("  lz4 -3 of the record array (process)                 %8.1f ms\n",
                lz4Compress.seconds * 1e3);
    std::printf("  lz4 -d of that block (process)                       %8.1f ms\n",
                lz4Decompress.seconds * 1e3);
  } else {
    std::printf("  no lz4 tool on PATH (Debian package lz4): its ratios are skipped\n");
  }
  std::printf("  load in the process (read, CRCs, decompress, index)  %8.2f ms\n", load * 1e3);
  std::printf("  search \"db0ab\" (%zu hits)                            %8.3f ms\n", hits, search * 1e3);
  std::printf("  search \"439.1\" (%zu hits)                          %8.3f ms\n", numberHits,
              numberSearch * 1e3);
  std::printf("  peaks: rpt-search loaded %.1f MB, empty folder %.1f MB, rpt-import %.1f MB\n", loadedMB,
              emptyMB, importMB);
  std::printf("  import, %d lines of unique IDs (%zu kept)         %8.1f ms\n", kLines, uniqueCount,
              uniqueImport * 1e3);
  std::printf("  import, %d lines of one ID (%zu kept)                %8.1f ms\n", kLines, repeatedCount,
              repeatedImport * 1e3);
  std::printf("  contacts: %d into an empty list %.2f ms, %d updating them %.2f ms\n", stored,
              intoEmpty * 1e3, updated, overExisting * 1e3);
  bool ok = true;
  if (lz4) {
    ok &= report("rpt-import / lz4 -3", cliImport.seconds / lz4Compress.seconds, 2.5);
    ok &= report("rpt-info / lz4 -d", cliInfo.seconds / lz4Decompress.seconds, 2.0);
  }
  ok &= report("search / load", std::max(search, numberSearch) / load, 0.1);
  ok &= report("(rpt-search peak - empty folder peak) / array", (loadedMB - emptyMB) / arrayMB, 1.3);
  // No target: the save's compression buffer is the .dat container's.
  std::printf("  %-58s %6.2f (information)\n", "(rpt-import peak - empty folder peak) / array",
              (importMB - emptyMB) / arrayMB);
  ok &= report("one repeated ID / unique IDs", repeatedImport / uniqueImport, 2.0);
  ok &= report("contacts updating / into an empty list", overExisting / intoEmpty, 3.0);
  fs::remove_all(directory);
  return ok ? 0 : 1;
}
