#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/channels/channel_fields.h"

namespace tamberlin {

class c_codeplug;

// The two VFOs of the UV family: records laid out like channels in bytes
// 0-31, with the frequency step in the low bits of byte 32 instead of a name.
inline constexpr int kVfoCount = 2;

// VFO A (0) or B (1); empty for the 256 KiB family, an empty slot or another index.
std::span<uint8_t> vfoRecord(c_codeplug& slot, int index);

// The frequency step's choice value, byte 32 bits 0-3.
int vfoFrequencyStep(std::span<const uint8_t> record);
// Writes bits 0-3 of byte 32; bits 4-7 and the rest of the record stay.
void setVfoFrequencyStep(std::span<uint8_t> record, int step);
inline constexpr std::string_view kFrequencyStepLabel = "Frequency Step ";
// "2.5kHz " .. "50kHz ", valued 0..9.
std::vector<FieldChoice> frequencyStepChoices();

// How the VFO editor reads a record where it differs from the channel editor:
// the bandwidth is "25kHz" only for the value 2, a frequency shows only when
// the stored word is above 1, and the name lists hold every record with a
// name, after "None".
const ChannelFieldRules& vfoFieldRules();

// The channel controls the VFO editor does not show: the fields it leaves alone.
std::span<const ChannelField> fieldsWithoutVfoControl();

}  // namespace tamberlin
