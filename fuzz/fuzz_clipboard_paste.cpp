// A clipboard block as Paste takes it. Any program may put bytes under our
// format names, so the block is pasted into a list, the pasted records are
// shown and then deleted again, as a user would after a paste.
//
// Input layout:
//   byte 0   bit  0    template (MD390 or MD-UV390)
//            bits 1-2  list (channels, contacts, group lists; 3 is channels)
//            bit  3    the block's first 4 bytes are replaced by the list's
//                      own format number, so the fuzzer need not guess it
//            bits 4-7  how many records the list holds before the paste (x 8;
//                      15: all but two of the group lists)
//   rest     the block

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/clipboard_block.h"
#include "codeplug/list_engine.h"
#include "codeplug/member_list.h"
#include "codeplug/radio_models.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/contacts_model.h"
#include "editors/groups/groups_model.h"
#include "fuzz_invariant.h"
#include "session/ccommon.h"
#include "support/endian.h"
#include "support/prompt.h"

namespace {

using namespace tamberlin;

using fuzz::fault;

// The two blank slots, built once: copying them is cheap, building is not.
const c_codeplug& blankSlot(bool uv) {
  static const auto make = [](int model) {
    CCommon common;
    SilentPrompt prompt;
    if (common.newCodeplug(0, model, prompt) != PlaceResult::Placed) fault("no blank codeplug");
    return *common.slot(0);
  };
  static const c_codeplug md390 = make(kModelMd390);
  static const c_codeplug uv390 = make(kModelUv390);
  return uv ? uv390 : md390;
}

ListSection sectionFor(int which, const c_codeplug& slot) {
  switch (which) {
    case 1: return contactListSection(slot);
    case 2: return groupListSection(slot);
    default: return channelListSection(slot);
  }
}

// Reads every record the list now shows the way its editor does.
void showRecords(int which, c_codeplug& slot, const ListEngine& engine) {
  for (int i = 0; i < engine.used(); ++i) {
    (void)engine.displayName(i);
    if (which == 0) {
      (void)channelName(slot, i);
    } else if (which == 1) {
      for (int column = 0; column < kContactColumnCount; ++column)
        (void)contactCellText(slot, i, static_cast<ContactColumn>(column));
    } else {
      const auto list = groupListMembers(slot, i);
      if (!list) continue;
      for (int number : members(*list)) {
        if (number < 1 || number > list->numberLimit()) fault("a member outside the contact list");
        (void)list->cells(number);
      }
      (void)availableRecords(*list);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t control = size > 0 ? data[0] : 0;
  const int which = (control >> 1) & 3;
  static c_codeplug slot;
  slot = blankSlot((control & 1) != 0);
  const ListSection section = sectionFor(which == 3 ? 0 : which, slot);
  ListEngine engine(slot, section);

  // Records already in the list, so the paste lands behind them; 15 leaves
  // room for two only in a short list (filling thousands of channels or
  // contacts would slow every run down). Written straight in: nothing refers
  // to them yet.
  const int fill = (control >> 4) & 15;
  const int before = fill == 15 && engine.capacity() <= 256 ? engine.capacity() - 2 : fill * 8;
  for (int i = 0; i < before; ++i) section.initialise(slot, i, u"Old");
  const int used = engine.used();

  std::vector<uint8_t> block(data + (size > 0 ? 1 : 0), data + size);
  if ((control & 8) != 0 && block.size() >= 4) writeLe32(block, 0, clipboardFormatNumber(section.formatName));

  SilentPrompt prompt;
  const ListEngine::PasteResult pasted = engine.paste(block, prompt);
  if (pasted.count < 0 || pasted.count > engine.capacity() - used) fault("pasted more than the room");
  if (pasted.count > 0 && pasted.first != used) fault("paste did not append");
  if (engine.used() > engine.capacity()) fault("used count beyond the capacity");

  showRecords(which == 3 ? 0 : which, slot, engine);

  // What was pasted copies out as the same bytes. A pasted record whose name
  // starts blank ends the list early; only a paste that shows in full is compared.
  if (pasted.count > 0 && engine.used() == used + pasted.count) {
    std::vector<int> rows;
    for (int i = 0; i < pasted.count; ++i) rows.push_back(pasted.first + i);
    const std::vector<uint8_t> copied = engine.copyBlock(rows);
    if (copied.size() < kClipboardHeaderSize) fault("copy gave no block");
    const size_t length = copied.size() - kClipboardHeaderSize;
    if (block.size() < kClipboardHeaderSize + length ||
        !std::equal(copied.begin() + kClipboardHeaderSize, copied.end(),
                    block.begin() + kClipboardHeaderSize))
      fault("copy after paste gave other bytes");
  }

  // Deleting the pasted records again runs the reference fix-ups over them.
  for (int number = engine.used(); number > used; --number) engine.deleteRecord(number, false, prompt);
  return 0;
}
