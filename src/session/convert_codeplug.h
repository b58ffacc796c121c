#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tamberlin {

class c_codeplug;

// One kind of thing a conversion could not carry: how many, and the names of
// the first few.
struct CarryLoss {
  std::string what;
  int count = 0;
  std::vector<std::string> names;  // UTF-8, at most kCarryLossNames
};
inline constexpr size_t kCarryLossNames = 3;

// A new codeplug of another model holding what it can of a slot's codeplug.
struct Conversion {
  int modelCode = 0;
  std::vector<uint8_t> bytes;  // a whole codeplug file, as Load leaves it
  std::vector<CarryLoss> losses;
};

enum class ConvertResult {
  Converted = 0,
  EmptySource = -1,  // the slot holds no codeplug
  UnknownModel = -2,
  WrongTemplate = -3,  // the blank template does not fit the model
};

// Builds a codeplug of `targetModel` from its blank template (`blank`) with
// everything of `source` both models have: channels, zones, scan lists,
// contacts, group lists, text messages, emergency, DTMF and GPS systems,
// privacy keys, the VFOs, the radio-wide settings and the buttons. Records
// beyond the target's lists are dropped the way deleting them would drop
// them, so every number that refers to a kept record still names it.
// The source is left as it was.
ConvertResult convertCodeplug(const c_codeplug& source, int targetModel, std::span<const uint8_t> blank,
                              Conversion& out);

// The report: one line per kind, "what: count (name, name, name, ...)"; a
// single line saying that everything was carried when nothing was lost.
std::vector<std::string> conversionReportLines(const std::vector<CarryLoss>& losses);
std::string conversionReportText(const std::vector<CarryLoss>& losses);

}  // namespace tamberlin
