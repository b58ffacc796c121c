// Times the contact list operations on a UV codeplug with 10000 contacts, 250
// full RX group lists and 3000 channels that all name contacts, and checks
// that deleting a selection costs no more than deleting its contacts one by one.
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "codeplug/c_codeplug.h"
#include "codeplug/list_engine.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/contacts_model.h"
#include "editors/groups/groups_model.h"
#include "session/ccommon.h"
#include "support/endian.h"
#include "support/prompt.h"
#include "support/unicode.h"

namespace {

using namespace tamberlin;
using bench::seconds;
using bench::YesPrompt;

constexpr int kContacts = 10000;
constexpr int kChannels = 3000;

// Names the first `contacts` records, fills all 32 members of every RX group list, and makes the
// first 3000 channels digital, each naming a contact, so every delete finds references to check.
void fillCodeplug(c_codeplug& slot, int contacts) {
  for (int i = 0; i < contacts; ++i)
    initialiseContact(slot, i, utf8ToUtf16("Contact " + std::to_string(i + 1)));
  for (int g = 0; g < slot.sections.groupListCount; ++g) {
    initGroupListRecord(slot.groupList(g), u"Group");
    for (int k = 0; k < 32; ++k)
      writeLe16(slot.groupList(g), 32 + 2 * k, static_cast<uint16_t>((g * 32 + k) % contacts + 1));
  }
  for (int i = 0; i < kChannels; ++i) {
    initialiseChannel(slot, i, utf8ToUtf16("Ch " + std::to_string(i + 1)));
    ChannelRecord channel(slot.channel(i));
    // Keeps the other bits of byte 0 and puts kDigital into its low two bits.
    channel.bytes()[0] = static_cast<uint8_t>((channel.bytes()[0] & ~3) | ChannelRecord::kDigital);
    // Channel i names contact 3i + 1, wrapped at `contacts`: channel 10 names contact 31.
    channel.setContact(static_cast<uint16_t>((i * 3) % contacts + 1));
  }
}

// Consecutive row indices from `first`: rowRange(4000, 3) gives 4000, 4001, 4002.
std::vector<int> rowRange(int first, int count) {
  std::vector<int> rows(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) rows[static_cast<size_t>(i)] = first + i;
  return rows;
}

}  // namespace

int main() {
  CCommon common;
  YesPrompt yes;
  c_codeplug* uv = bench::newUvSlot(common, yes);
  if (!uv) return 1;
  c_codeplug& slot = *uv;
  // The empty codeplug, restored before each measurement so that every measurement starts from the
  // same content.
  const std::vector<uint8_t> blank = slot.buffer;
  const ListSection section = contactListSection(slot);
  // The engine works on the contact section of this slot, so the restores and fills below show up
  // in it.
  ListEngine engine(slot, section);

  // Best of three rounds: the machine is shared, and the first round also
  // pays for touching the buffer.
  double allSelection = 1e9, allSingles = 1e9, blockSelection = 1e9, blockSingles = 1e9, insert = 1e9;
  for (int round = 0; round < 3; ++round) {
    slot.buffer = blank;
    fillCodeplug(slot, kContacts);
    allSelection =
        std::min(allSelection, seconds([&] { engine.deleteSelection(rowRange(0, kContacts), true, yes); }));

    slot.buffer = blank;
    fillCodeplug(slot, kContacts);
    allSingles = std::min(allSingles, seconds([&] {
                            // Going from the last number down means each number still names a
                            // contact that has not been deleted yet, even if a delete moves the
                            // records after it.
                            for (int number = kContacts; number >= 1; --number)
                              deleteContact(slot, number, true, yes);
                          }));

    slot.buffer = blank;
    fillCodeplug(slot, kContacts);
    blockSelection =
        std::min(blockSelection, seconds([&] { engine.deleteSelection(rowRange(4000, 1000), true, yes); }));

    slot.buffer = blank;
    fillCodeplug(slot, kContacts);
    blockSingles = std::min(blockSingles, seconds([&] {
                              // Contacts 5000 down to 4001 are the same records as rows 4000 to
                              // 4999 of the selection above, since rows count from 0.
                              for (int number = 5000; number > 4000; --number)
                                deleteContact(slot, number, true, yes);
                            }));

    slot.buffer = blank;
    // Leaves the last record empty, so the insert at row 0 has a record to take.
    fillCodeplug(slot, kContacts - 1);
    insert = std::min(insert, seconds([&] { insertContact(slot, 0); }));
  }

  const double allRatio = allSelection / allSingles;
  const double blockRatio = blockSelection / blockSingles;
  std::printf("delete 10000 contacts as one selection:  %8.3f s\n", allSelection);
  std::printf("delete 10000 contacts one by one:        %8.3f s\n", allSingles);
  std::printf("delete 1000 contacts as one selection:   %8.3f s\n", blockSelection);
  std::printf("delete 1000 contacts one by one:         %8.3f s\n", blockSingles);
  std::printf("insert at row 0 of 9999 contacts:        %8.3f ms\n", insert * 1000);
  std::printf("selection / single deletes, 10000:       %8.3f (must be <= 1.5)\n", allRatio);
  std::printf("selection / single deletes, 1000:        %8.3f (must be <= 1.5)\n", blockRatio);
  // Exits 2 when either ratio is above 1.5, and 0 otherwise.
  return allRatio <= 1.5 && blockRatio <= 1.5 ? 0 : 2;
}
