// Channel CSV files as the import takes them, into codeplugs of every family.
//
// Input layout:
//   byte 0   bits 0-2  template (mod 5)
//            bit  3    put the header line before the rest
//            bits 4-5  channels already there: 0 none, 1 a few (with a blank
//                      name and names differing only in case), 2 a full list,
//                      3 a few and two of each other list
//   byte 1   band A index (low nibble mod 6), band B index (high nibble mod 6);
//            4 and 5 stand for indexes without a band
//   rest     the file's bytes
//
// Whatever the file holds, the import writes only into the channel list, the
// list stays contiguous (no named channel after a free record) and the count
// it reports is no more than the lines it was given.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_layout.h"
#include "codeplug/list_section.h"
#include "codeplug/radio_models.h"
#include "codeplug/text_field.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/contacts_model.h"
#include "editors/emergency/emergency_model.h"
#include "editors/groups/groups_model.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "exchange/channel_csv.h"
#include "exchange/channel_csv_format.h"
#include "fuzz_invariant.h"
#include "session/ccommon.h"
#include "support/prompt.h"
#include "support/unicode.h"

namespace {

using namespace tamberlin;

constexpr std::array<int, kTemplateCount> kModels = {kModelMd390, kModelUv390, kModelMd9600, kModelMd2017,
                                                     kModelDm1701};

using fuzz::fault;

CCommon& common() {
  static CCommon instance;
  return instance;
}

// The slot each (template, prefill) starts from, built once.
const c_codeplug& startingSlot(int templateIndex, int prefill) {
  static std::map<int, c_codeplug> built;
  const int key = templateIndex * 4 + prefill;
  if (auto found = built.find(key); found != built.end()) return found->second;
  SilentPrompt silent;
  common().newCodeplug(0, kModels[static_cast<size_t>(templateIndex)], silent);
  c_codeplug slot = *common().slot(0);
  const int capacity = slot.sections.channelCount;
  for (int i = 0; i < capacity; ++i) initialiseChannel(slot, i, u"");
  const int named = prefill == 2 ? capacity : prefill == 0 ? 0 : 6;
  for (int i = 0; i < named; ++i) initialiseChannel(slot, i, utf8ToUtf16("C" + std::to_string(i + 1)));
  if (prefill == 1 || prefill == 3) {
    encodeTextField(slot.channel(2).subspan(32), kNameUnits, u"   ");
    initialiseChannel(slot, 4, u"c2");
  }
  if (prefill == 3) {
    for (int i = 0; i < 2; ++i) {
      initContactRecord(slot.contact(i), u"K");
      initGroupListRecord(slot.groupList(i), u"G");
      initEmergencySystemRecord(slot.emergencySystem(i), u"E");
      initScanListRecord(slot.scanList(i), u"S");
    }
  }
  return built.emplace(key, std::move(slot)).first->second;
}

void checkImport(const c_codeplug& before, const c_codeplug& after, int stored, size_t lineEnds) {
  if (after.buffer.size() != before.buffer.size()) fault("the buffer changed size");
  const ListSectionLayout channels = listSectionLayout(after.sections, ListSectionId::Channels);
  const size_t begin = channels.offset;
  const size_t end = begin + channels.recordSize * static_cast<size_t>(channels.capacity);
  if (!std::equal(before.buffer.begin(), before.buffer.begin() + static_cast<std::ptrdiff_t>(begin),
                  after.buffer.begin()) ||
      !std::equal(before.buffer.begin() + static_cast<std::ptrdiff_t>(end), before.buffer.end(),
                  after.buffer.begin() + static_cast<std::ptrdiff_t>(end))) {
    fault("the import wrote outside the channel list");
  }
  const int usedBefore = usedCount(before, channels);
  const int usedAfter = usedCount(after, channels);
  for (int i = usedAfter; i < channels.capacity; ++i) {
    if (!textFieldIsEmpty(listRecord(after, channels, i).subspan(channels.nameOffset)))
      fault("a named channel after a free record");
  }
  if (stored < 0 || static_cast<size_t>(stored) > lineEnds + 1) fault("more channels stored than lines");
  if (usedAfter < usedBefore || usedAfter - usedBefore > stored) fault("the used count moved wrongly");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t control = size > 0 ? data[0] : 0;
  const uint8_t bands = size > 1 ? data[1] : 0;
  const int templateIndex = (control & 7) % kTemplateCount;
  const int prefill = (control >> 4) & 3;
  const c_codeplug& start = startingSlot(templateIndex, prefill);

  static c_codeplug slot;
  slot.modelCode = start.modelCode;
  slot.sections = start.sections;
  slot.buffer.assign(start.buffer.begin(), start.buffer.end());
  slot.buffer[layout::kBandAIndex] = static_cast<uint8_t>((bands & 0x0F) % 6);
  slot.buffer[layout::kBandBIndex] = static_cast<uint8_t>((bands >> 4) % 6);
  const uint8_t bandA = slot.buffer[layout::kBandAIndex];
  const uint8_t bandB = slot.buffer[layout::kBandBIndex];

  static std::vector<uint8_t> file;
  file.clear();
  if (control & 0x08) {
    const std::string& header = channelCsvHeader();
    file.insert(file.end(), header.begin(), header.end());
    file.push_back('\n');
  }
  if (size > 2) file.insert(file.end(), data + 2, data + size);

  SilentPrompt prompt;
  const int stored = importChannelBytes(slot, file, prompt);
  const size_t lineEnds = static_cast<size_t>(
      std::count_if(file.begin(), file.end(), [](uint8_t b) { return b == '\n' || b == '\r'; }));
  // The band indexes are the only bytes outside the list that differ from the
  // starting slot; put them back so the whole buffer compares with it.
  if (slot.buffer[layout::kBandAIndex] != bandA || slot.buffer[layout::kBandBIndex] != bandB)
    fault("the import changed a band index");
  slot.buffer[layout::kBandAIndex] = start.buffer[layout::kBandAIndex];
  slot.buffer[layout::kBandBIndex] = start.buffer[layout::kBandBIndex];
  checkImport(start, slot, stored, lineEnds);
  return 0;
}
