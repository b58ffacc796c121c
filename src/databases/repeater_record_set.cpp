/*
 * Holds a finished repeater list as one byte vector of fixed-size records and builds its search
 * text once, at construction. Each record adds a zero-separated run: its ID, its lower-cased
 * texts, its MHz values and its colour code. The index keeps where each record's run starts.
 * makeRepeaters hands every empty list the one shared empty set.
 */
#include "databases/repeater_record_set.h"

#include <charconv>
#include <limits>
#include <string>

#include "databases/fixed_text.h"

namespace tamberlin {

namespace {

using Entry = RepeaterEntryView;

// The searched texts in the order the index holds them.
constexpr size_t kSearchedTexts[][2] = {
    {Entry::kCallSignAt, Entry::kShortTextSize}, {Entry::kCityAt, Entry::kTextSize},
    {Entry::kStateAt, Entry::kTextSize},         {Entry::kCountryAt, Entry::kTextSize},
    {Entry::kAssignedAt, Entry::kTextSize},      {Entry::kTimeSlotAt, Entry::kShortTextSize},
    {Entry::kTrusteeAt, Entry::kTextSize},       {Entry::kMapInfoAt, Entry::kMapInfoSize},
    {Entry::kIpSiteConnectAt, Entry::kTextSize},
};

// Only ASCII letters change; 8-bit bytes pass through as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

void appendField(std::string_view field, std::vector<uint8_t>& text) {
  text.insert(text.end(), field.begin(), field.end());
  text.push_back(0);
}

void appendRecordText(const Entry& record, std::vector<uint8_t>& text) {
  appendField(std::to_string(record.repeaterId()), text);
  for (const auto& [at, size] : kSearchedTexts) {
    // Each text ends with a zero, so the pieces of one record stay apart in the search text.
    for (const char c : fixedText(record.bytes(), at, size)) text.push_back(static_cast<uint8_t>(lower(c)));
    text.push_back(0);
  }
  appendField(megahertzText(record.txHz(), 5), text);
  appendField(megahertzText(record.offsetHz(), 5), text);
  appendField(std::to_string(record.colourCode()), text);
}

DatabaseSearchIndex buildIndex(const RepeaterRecordSet& records) {
  std::vector<uint8_t> text;
  std::vector<uint32_t> starts(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    // Stops before an offset could pass 32 bits; the whole index is then empty rather than
    // partial.
    if (text.size() > std::numeric_limits<uint32_t>::max() - Entry::kSize) return {};
    starts[i] = static_cast<uint32_t>(text.size());
    appendRecordText(records[i], text);
  }
  return DatabaseSearchIndex(std::move(text), std::move(starts));
}

}  // namespace

RepeaterRecordSet::RepeaterRecordSet(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
  // Drops a trailing partial record: 5000 bytes keep 4968, which is two records.
  bytes_.resize(bytes_.size() - bytes_.size() % Entry::kSize);
  index_ = buildIndex(*this);
}

SharedRepeaters emptyRepeaters() {
  // Every caller gets this same set; the function-local static is built once.
  static const SharedRepeaters empty = std::make_shared<const RepeaterRecordSet>();
  return empty;
}

SharedRepeaters makeRepeaters(std::vector<uint8_t> bytes) {
  if (bytes.empty()) return emptyRepeaters();
  return std::make_shared<const RepeaterRecordSet>(std::move(bytes));
}

std::string megahertzText(int64_t hz, int decimals, int width, bool sign) {
  char digits[48];
  // Example: 439412500 Hz with 5 decimals and width 10 gives "439.41250", padded to " 439.41250".
  // to_chars ignores the locale.
  const double mhz = static_cast<double>(hz) / 1000000.0;
  const auto end = std::to_chars(digits, digits + sizeof digits, mhz, std::chars_format::fixed, decimals).ptr;
  std::string text(digits, end);
  // Zero counts as positive and gets '+'; negatives already carry '-'.
  if (sign && mhz >= 0) text.insert(text.begin(), '+');
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace tamberlin
