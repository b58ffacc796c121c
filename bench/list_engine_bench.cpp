// Times the channel list operations on a UV codeplug with 3000 channels and
// every zone and scan list full, and checks that deleting a selection costs no
// more than deleting its records one by one, and that rebuilding a zone's
// member lists grows linearly with the channels.
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "channel_side_fill.h"
#include "codeplug/c_codeplug.h"
#include "codeplug/list_engine.h"
#include "editors/channels/channels_model.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "editors/zones/zone_members.h"
#include "editors/zones/zones_model.h"
#include "session/ccommon.h"
#include "support/prompt.h"
#include "support/unicode.h"

namespace {

using namespace tamberlin;
using bench::seconds;
using bench::YesPrompt;

void fillCodeplug(c_codeplug& slot, int channels) { bench::fillChannelSide(slot, channels); }

// What the zone editor does on a change of the zone selection: both banks'
// member and candidate lists, for every zone in turn. Returns seconds per zone.
double zoneSelectionRebuild(c_codeplug& slot) {
  size_t rows = 0;
  const double total = seconds([&] {
    for (int z = 0; z < slot.sections.zoneCount; ++z) {
      for (ZoneBank bank : {ZoneBank::A, ZoneBank::B}) {
        const auto list = zoneBankMembers(slot, z, bank);
        rows += members(*list).size() + availableRecords(*list).size();
      }
    }
  });
  if (rows == 0) std::printf("no rows\n");
  return total / slot.sections.zoneCount;
}

}  // namespace

int main() {
  CCommon common;
  YesPrompt yes;
  c_codeplug* uv = bench::newUvSlot(common, yes);
  if (!uv) return 1;
  c_codeplug& slot = *uv;
  const std::vector<uint8_t> blank = slot.buffer;
  const ListSection section = channelListSection(slot);
  ListEngine engine(slot, section);
  constexpr int kChannels = 3000;
  std::vector<int> all(kChannels);
  for (int i = 0; i < kChannels; ++i) all[i] = i;

  // Best of three rounds: the machine is shared, and the first round also
  // pays for touching the buffer.
  double selection = 1e9, singles = 1e9, inserts = 1e9, move = 1e9;
  std::vector<int> block(1000);
  for (int i = 0; i < 1000; ++i) block[i] = 1000 + i;
  for (int round = 0; round < 3; ++round) {
    slot.buffer = blank;
    fillCodeplug(slot, kChannels);
    selection = std::min(selection, seconds([&] { engine.deleteSelection(all, true, yes); }));

    slot.buffer = blank;
    fillCodeplug(slot, kChannels);
    singles = std::min(singles, seconds([&] {
                         for (int number = kChannels; number >= 1; --number)
                           engine.deleteRecord(number, true, yes);
                       }));

    slot.buffer = blank;
    fillCodeplug(slot, 1);
    inserts = std::min(inserts, seconds([&] {
                         for (int i = 0; i < kChannels - 1; ++i) engine.insert(0);
                       }));

    slot.buffer = blank;
    fillCodeplug(slot, kChannels);
    move = std::min(move, seconds([&] { engine.moveSelection(block, 10); }));
  }

  // Both banks full of channels 1..750, so the banks are as full at 750
  // channels as at 3000.
  double rebuild750 = 1e9, rebuild3000 = 1e9;
  for (int round = 0; round < 3; ++round) {
    slot.buffer = blank;
    bench::fillChannelSide(slot, 750, 750);
    rebuild750 = std::min(rebuild750, zoneSelectionRebuild(slot));
    slot.buffer = blank;
    bench::fillChannelSide(slot, kChannels, 750);
    rebuild3000 = std::min(rebuild3000, zoneSelectionRebuild(slot));
  }

  const double ratio = selection / singles;
  const double rebuildRatio = rebuild3000 / rebuild750;
  std::printf("delete 3000 channels as one selection: %8.3f s\n", selection);
  std::printf("delete 3000 channels one by one:       %8.3f s\n", singles);
  std::printf("insert 2999 channels at position 0:    %8.3f s\n", inserts);
  std::printf("move a 1000-channel block by 10:       %8.3f s\n", move);
  std::printf("selection / single deletes:            %8.3f (must be <= 1.5)\n", ratio);
  std::printf("zone selection rebuild,  750 channels: %8.3f ms per zone\n", rebuild750 * 1e3);
  std::printf("zone selection rebuild, 3000 channels: %8.3f ms per zone\n", rebuild3000 * 1e3);
  std::printf("3000 / 750 channels:                   %8.3f (must be <= 5)\n", rebuildRatio);
  return ratio <= 1.5 && rebuildRatio <= 5 ? 0 : 2;
}
