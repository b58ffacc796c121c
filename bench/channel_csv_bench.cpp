// Times the channel CSV on a full UV list: exporting 3000 channels, importing
// the file into an empty list, and importing it again over the same 3000
// channels, where every line updates a channel found by name. The update must
// cost no more than 3 times the import into the empty list.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "codeplug/c_codeplug.h"
#include "editors/channels/channels_model.h"
#include "exchange/channel_csv.h"
#include "session/ccommon.h"
#include "support/prompt.h"
#include "support/unicode.h"

namespace {

using namespace tamberlin;
using bench::seconds;

constexpr int kChannels = 3000;
constexpr double kUpdateLimit = 3.0;

void clearChannels(c_codeplug& slot) {
  for (int i = 0; i < slot.sections.channelCount; ++i) initialiseChannel(slot, i, u"");
}

}  // namespace

int main() {
  CCommon common;
  SilentPrompt silent;
  c_codeplug* uv = bench::newUvSlot(common, silent);
  if (!uv) return 1;
  c_codeplug& slot = *uv;
  clearChannels(slot);
  // Names that share long prefixes, as real lists do ("DB0ABC Relais 1"...).
  for (int i = 0; i < kChannels; ++i)
    initialiseChannel(slot, i, utf8ToUtf16("Relais " + std::to_string(i + 1)));

  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "tamberlin_channel_csv_bench.csv";
  double exportTime = 1e9, importTime = 1e9, updateTime = 1e9;
  // Best of fifteen rounds: the machine is shared.
  for (int round = 0; round < 15; ++round) {
    int exported = 0, imported = 0, updated = 0;
    exportTime =
        std::min(exportTime, seconds([&] { exported = exportChannels(slot, file.string(), silent).code(); }));
    clearChannels(slot);
    importTime =
        std::min(importTime, seconds([&] { imported = importChannels(slot, file.string(), silent).code(); }));
    updateTime =
        std::min(updateTime, seconds([&] { updated = importChannels(slot, file.string(), silent).code(); }));
    if (exported != kChannels || imported != kChannels || updated != kChannels) {
      std::fprintf(stderr, "unexpected counts: exported %d, imported %d, updated %d\n", exported, imported,
                   updated);
      return 1;
    }
  }
  std::error_code ignored;
  const auto size = std::filesystem::file_size(file, ignored);
  std::filesystem::remove(file, ignored);

  const double ratio = updateTime / importTime;
  std::printf("channel CSV, %d channels (%ju bytes), best of 15\n", kChannels, static_cast<uintmax_t>(size));
  std::printf("  export                    %8.2f ms\n", exportTime * 1e3);
  std::printf("  import into an empty list %8.2f ms\n", importTime * 1e3);
  std::printf("  import over the same list %8.2f ms  (%.2f x the empty import; limit %.0f x)\n",
              updateTime * 1e3, ratio, kUpdateLimit);
  if (ratio > kUpdateLimit) {
    std::printf("FAIL: updating by name costs more than %.0f x\n", kUpdateLimit);
    return 1;
  }
  std::printf("ok\n");
  return 0;
}
