#pragma once

#include <cstdint>
#include <span>

#include "databases/repeater_record_set.h"

namespace tamberlin {

class Prompt;
class c_codeplug;

enum class AddToChannelsResult {
  Added,
  NoCodeplug,      // nothing was written
  NoChannelSpace,  // written until the channel list was full
};

struct AddToChannelsOutcome {
  AddToChannelsResult result = AddToChannelsResult::Added;
  int channelsWritten = 0;
};

inline constexpr const char* kNoCodeplugForChannels = "No codeplug to add channels too.";
inline constexpr const char* kNoChannelSpace = "No more channel space available.";

// Turns repeaters (indices into `records`, in that order) into two digital
// channels each in the first free channel records: call sign + " S1" on time
// slot 1 and + " S2" on time slot 2, receiving on the repeater's frequency
// and sending on it plus the offset. Repeaters without a frequency are
// passed over. Failures are told through `prompt`; with `summary` so is the
// number of channels written.
AddToChannelsOutcome addRepeatersToChannels(c_codeplug* slot, const RepeaterRecordSet& records,
                                            std::span<const uint32_t> recordIndices, bool summary,
                                            Prompt& prompt);

}  // namespace tamberlin
