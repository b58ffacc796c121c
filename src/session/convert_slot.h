#pragma once

#include <optional>
#include <string_view>

namespace tamberlin {

class CCommon;
class Prompt;

// The slot a converted codeplug goes into: the first that holds nothing.
std::optional<int> firstFreeSlot(const CCommon& common);

enum class ConvertSlotResult { Placed, NoCodeplug, NoFreeSlot, Failed, Declined };

struct ConvertSlotOutcome {
  ConvertSlotResult result = ConvertSlotResult::NoCodeplug;
  int slot = -1;  // where the converted codeplug went
};

inline constexpr std::string_view kNoFreeSlotText =
    "There is no free slot for the converted code plug .. \n\nClose one of the four first. ";
inline constexpr std::string_view kConvertFailedText = "Could not convert the code plug .. ";

// Converts the codeplug of `sourceSlot` to `targetModel`, shows what could not
// be carried and, after Yes, places the new codeplug into the first free slot
// without a file name (like New, it counts as unsaved).
ConvertSlotOutcome convertIntoFreeSlot(CCommon& common, int sourceSlot, int targetModel, Prompt& prompt);

}  // namespace tamberlin
