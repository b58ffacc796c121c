// The codeplug as text on the largest codeplug there is: a UV codeplug with
// 3000 channels, 10,000 contacts and every zone, scan list, group list, text
// message and emergency system in use. dump is timed against normalize of the
// same file (goal: 10 times at most) and diff of two such codeplugs against
// dumping both (goal: 2 times at most), pair by pair. Exits 1 when a goal is
// missed, 2 when something could not be measured.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "channel_side_fill.h"
#include "codeplug/c_codeplug.h"
#include "editors/channels/channel_fields.h"
#include "editors/contacts/contact_record.h"
#include "editors/contacts/contacts_model.h"
#include "editors/emergency/emergency_model.h"
#include "editors/groups/groups_model.h"
#include "editors/text_messages/text_messages_model.h"
#include "paired_runs.h"
#include "session/ccommon.h"
#include "support/prompt.h"
#include "support/unicode.h"

using namespace tamberlin;
using namespace tamberlin::bench;
namespace fs = std::filesystem;

namespace {

constexpr int kPairs = 7;
constexpr int kChannels = 3000;

void fillFullUv(c_codeplug& slot) {
  fillChannelSide(slot, kChannels);
  for (int i = 0; i < slot.sections.contactCount; ++i) {
    initialiseContact(slot, i, utf8ToUtf16("Contact " + std::to_string(i + 1)));
    t_contact_entry(slot.contact(i)).setCallId(static_cast<uint32_t>(2340000 + i));
  }
  for (int g = 0; g < slot.sections.groupListCount; ++g) {
    initialiseGroupList(slot, g, utf8ToUtf16("Groups " + std::to_string(g + 1)));
    for (int k = 0; k < kGroupListMembers; ++k) {
      setGroupListMember(slot.groupList(g), k, static_cast<uint16_t>((g * 7 + k) % 10000 + 1));
    }
  }
  for (int m = 0; m < 50; ++m)
    initialiseTextMessage(slot, m, utf8ToUtf16("Message " + std::to_string(m + 1)));
  for (int e = 0; e < 32; ++e) initEmergencySystemRecord(slot.emergencySystem(e), u"Emergency");
  for (int c = 0; c < kChannels; ++c) {
    const std::span<uint8_t> channel = slot.channel(c);
    writeChannelField(channel, ModelFamily::Uv, ChannelField::Mode, c % 2);
    writeChannelField(channel, ModelFamily::Uv, ChannelField::Contact, c * 3 % 10000 + 1);
    writeChannelField(channel, ModelFamily::Uv, ChannelField::GroupList, c % 250 + 1);
    writeChannelField(channel, ModelFamily::Uv, ChannelField::ScanList, c % 250 + 1);
  }
}

}  // namespace

int main() {
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string cli = (bin / "tamberlin-cli").string();
  if (::access(cli.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "needs tamberlin-cli beside the bench\n");
    return 2;
  }
  const fs::path work = fs::temp_directory_path() / ("tamberlin-dump-" + std::to_string(::getpid()));
  fs::create_directories(work);
  const std::string full = (work / "full.rdt").string();
  const std::string changed = (work / "changed.rdt").string();
  const std::string normalized = (work / "normalized.rdt").string();
  {
    CCommon common;
    SilentPrompt prompt;
    if (common.newCodeplug(0, kModelUv390, prompt) != PlaceResult::Placed) return 2;
    c_codeplug& slot = *common.slot(0);
    fillFullUv(slot);
    if (!common.save(0, full).saved()) return 2;
    // One field in every tenth channel differs in the second codeplug.
    for (int c = 0; c < kChannels; c += 10) {
      writeChannelField(slot.channel(c), ModelFamily::Uv, ChannelField::ColourCode, 9);
    }
    if (!common.save(0, changed).saved()) return 2;
  }

  bool ok = true;
  std::printf("dump and diff of a full UV codeplug (%d channels, 10000 contacts)\n", kChannels);
  ok &= report("tamberlin-cli dump / normalize",
               paired(kPairs, process({cli, "dump", full}), process({cli, "normalize", full, normalized})),
               10.0);
  const auto twoDumps = [&] {
    return runProcess({cli, "dump", full}).seconds + runProcess({cli, "dump", changed}).seconds;
  };
  const auto diff = [&] {
    // diff exits 1 for codeplugs that differ: time it by hand.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = spawnQuiet({cli, "diff", full, changed});
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 1) {
      std::fprintf(stderr, "diff did not report the differences\n");
      std::exit(2);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  ok &= report("tamberlin-cli diff / two dumps", paired(kPairs, diff, twoDumps), 2.0);
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return ok ? 0 : 1;
}
