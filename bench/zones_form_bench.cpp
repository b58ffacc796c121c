// Selects each of the 250 zones of a UV codeplug in turn in the real zone
// editor (offscreen), with both banks full, at 750 and at 3000 channels, and
// checks that no selection keeps the window busy for long and that the cost
// grows linearly with the channels.
#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "bench_support.h"
#include "channel_side_fill.h"
#include "editors/zones/zones_form.h"
#include "session/ccommon.h"
#include "ui/list_view.h"

namespace {

using namespace tamberlin;

struct Timing {
  double mean = 0;
  double worst = 0;
};

// Clicks through the zones as a user would with the arrow key, each change
// drawn before the next.
Timing selectEveryZone(ListView& list, int zones) {
  Timing timing;
  for (int z = 0; z < zones; ++z) {
    const double took = bench::seconds([&] {
      list.selectRows({z});
      QCoreApplication::processEvents();
    });
    timing.mean += took / zones;
    timing.worst = std::max(timing.worst, took);
  }
  return timing;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  CCommon common;
  bench::YesPrompt yes;
  c_codeplug* slot = bench::newUvSlot(common, yes);
  if (!slot) return 1;
  const std::vector<uint8_t> blank = slot->buffer;
  TZonesForm form(EditorContext{common, yes}, nullptr);
  form.resize(1280, 800);
  form.show();
  auto* list = form.findChild<ListView*>("ListView");
  if (!list) return 1;

  Timing at750, at3000;
  for (const auto& [channels, timing] : {std::pair{750, &at750}, std::pair{3000, &at3000}}) {
    Timing best{1e9, 1e9};
    for (int round = 0; round < 3; ++round) {
      slot->buffer = blank;
      bench::fillChannelSide(*slot, channels, 750);
      form.refreshAll();
      QCoreApplication::processEvents();
      const Timing t = selectEveryZone(*list, slot->sections.zoneCount);
      best.mean = std::min(best.mean, t.mean);
      best.worst = std::min(best.worst, t.worst);
    }
    *timing = best;
  }
  const double ratio = at3000.mean / at750.mean;
  std::printf("select each of 250 zones,  750 channels: %7.3f ms mean, %7.3f ms worst\n", at750.mean * 1e3,
              at750.worst * 1e3);
  std::printf("select each of 250 zones, 3000 channels: %7.3f ms mean, %7.3f ms worst\n", at3000.mean * 1e3,
              at3000.worst * 1e3);
  std::printf("3000 / 750 channels:                     %7.3f (must be <= 5)\n", ratio);
  std::printf("worst selection at 3000 channels:        %7.3f ms (must be <= 100)\n", at3000.worst * 1e3);
  return ratio <= 5 && at3000.worst <= 0.1 ? 0 : 2;
}
