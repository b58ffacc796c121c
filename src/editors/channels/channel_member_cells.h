#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamberlin {

class c_codeplug;

// The used channels' numbers (1-based) in list order: the records that may
// join a zone bank or a scan list.
std::vector<int> usedChannelNumbers(const c_codeplug& slot);

// A channel's mode as a member list shows it: "Auto", "Analogue", "Digital",
// else `unknownPrefix` followed by the value.
std::u16string channelModeText(int mode, std::string_view unknownPrefix);

// A channel's row in a member or candidate list: its number, its name and its
// mode; empty for a number outside the channel list.
std::vector<std::u16string> channelMemberCells(const c_codeplug& slot, int number,
                                               std::string_view unknownPrefix);

}  // namespace tamberlin
