/*
 * Writes chosen repeater records into the channel list of a codeplug slot, two digital channels
 * per repeater, starting at the channel list's used count. The first channel is on time slot 1 and
 * the second on time slot 2. Writing stops at the first repeater that no longer fits, and the
 * outcome counts every channel written.
 */
#include "editors/repeaters/add_to_channels.h"

#include <string>

#include "codeplug/c_codeplug.h"
#include "editors/channels/channels_model.h"
#include "support/prompt.h"

namespace tamberlin {

namespace {

// Each byte of the call sign becomes one UTF-16 unit. For example, "AB1CD" with " S2" gives "AB1CD
// S2".
std::u16string channelName(std::string_view callSign, const char* suffix) {
  std::u16string name(callSign.begin(), callSign.end());
  for (const char* c = suffix; *c != 0; ++c) name += static_cast<char16_t>(*c);
  return name;
}

}  // namespace

AddToChannelsOutcome addRepeatersToChannels(c_codeplug* slot, const RepeaterRecordSet& records,
                                            std::span<const uint32_t> recordIndices, bool summary,
                                            Prompt& prompt) {
  AddToChannelsOutcome outcome;
  const ListSection section = slot ? channelListSection(*slot) : ListSection{};
  // The section is built only when the slot is non-null. With no codeplug or no channel list,
  // nothing is written and the result is NoCodeplug with 0 channels.
  if (!slot || !slot->holdsCodeplug() || !ListEngine(*slot, section).holdsList()) {
    prompt.error(kNoCodeplugForChannels);
    return {AddToChannelsResult::NoCodeplug, 0};
  }
  const ListEngine channels(*slot, section);
  const auto write = [&](int index, const RepeaterEntryView& repeater, int timeSlot) {
    makeDigitalChannel(
        *slot, slot->channel(index), channelName(repeater.callSign(), timeSlot == 1 ? " S1" : " S2"),
        timeSlot, repeater.colourCode(), repeater.txHz(), int64_t{repeater.txHz()} + repeater.offsetHz());
    ++outcome.channelsWritten;
  };
  for (const uint32_t index : recordIndices) {
    if (index >= records.size()) continue;
    const RepeaterEntryView repeater = records[index];
    if (repeater.txHz() < 1) continue;
    // The first free record is taken as the used count, read anew for each repeater.
    const int free = channels.used();
    // Example: with a capacity of 1000 and 999 used, S1 goes into record 999, and 999 + 1 >= 1000
    // stops before S2, leaving one channel written and NoChannelSpace.
    if (free >= channels.capacity()) {
      outcome.result = AddToChannelsResult::NoChannelSpace;
      break;
    }
    write(free, repeater, 1);
    if (free + 1 >= channels.capacity()) {
      outcome.result = AddToChannelsResult::NoChannelSpace;
      break;
    }
    write(free + 1, repeater, 2);
  }
  // The space error is shown once, after the loop. The summary still reports the channels written
  // before the list filled.
  if (outcome.result == AddToChannelsResult::NoChannelSpace) prompt.error(kNoChannelSpace);
  if (summary) {
    prompt.information("Added " + std::to_string(outcome.channelsWritten) +
                       " new channels .. 2 slots per repeater");
  }
  return outcome;
}

}  // namespace tamberlin
