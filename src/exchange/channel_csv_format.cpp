/*
 * Maps a channel record to and from one CSV line through a single column table. Each table entry
 * names a column and gives the bits it occupies, its export padding and the rule for an imported
 * value. The header, the export line and the import therefore all follow the table's order. Export
 * reads each column's bits, or its BCD frequency bytes, and prints them as padded decimal numbers.
 * Import splits a line into fields, parses every field after the name as an integer, then writes
 * each column into a new-channel record by its rule. The upper limits of reference columns come
 * from the used counts in ChannelCsvLimits.
 */
#include "exchange/channel_csv_format.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "codeplug/band_range.h"
#include "codeplug/section_table.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_record.h"
#include "support/ascii_text.h"
#include "support/cp1252.h"
#include "support/endian.h"

namespace tamberlin {

namespace {

// Where a column's value lives: `width` bits from bit `shift` of byte `byte`,
// or a little-endian 16-bit word when the width is 16.
struct Bits {
  size_t byte;
  int shift;
  int width;
};

// How a data line's value is taken.
enum class Rule {
  Name,       // non-empty text, else the line is skipped
  Frequency,  // units of 10 Hz, limited to the bands
  Refuse,     // low..high, else the line is skipped
  Otherwise,  // low..high, else `otherwise`
  Clamp,      // limited to low..high
};

// Which used count gives a column its upper limit.
enum class CountedBy { Nothing, ScanLists, Contacts, GroupLists, EmergencySystems };

// low and high bound the accepted value. For a CountedBy column the import replaces high with that
// used count, so its table high is 0. otherwise is the value written when an Otherwise column's
// value falls outside its range.
struct Column {
  const char* name;
  Bits bits;
  int pad;  // the export's field width: "%d", "%2d", "%3d", "%5d"
  Rule rule;
  int64_t low = 0;
  int64_t high = 0;
  int otherwise = 0;
  CountedBy countedBy = CountedBy::Nothing;
};

constexpr Bits kNoBits{0, 0, 0};
// Frequencies are four BCD bytes at offsets 16 and 20. Only the byte offset of these is read;
// their shift and width are not used.
constexpr Bits kRxFrequency{16, 0, 32};
constexpr Bits kTxFrequency{20, 0, 32};

// clang-format off
constexpr std::array<Column, kChannelCsvColumns> kColumns = {{
    {"name", kNoBits, 0, Rule::Name},
    {"mode", {0, 0, 2}, 0, Rule::Refuse, 0, 3},
    {"rx freq", kRxFrequency, 0, Rule::Frequency},
    {"tx freq", kTxFrequency, 0, Rule::Frequency},
    {"bandwidth", {0, 2, 2}, 0, Rule::Refuse, 0, 3},
    {"auto scan", {0, 4, 1}, 0, Rule::Refuse, 0, 1},
    {"squelch mode", {0, 5, 1}, 0, Rule::Refuse, 0, 1},
    {"lone worker", {0, 7, 1}, 0, Rule::Refuse, 0, 1},
    {"talk around", {1, 0, 1}, 0, Rule::Refuse, 0, 1},
    {"rx only", {1, 1, 1}, 0, Rule::Refuse, 0, 1},
    {"repeater slot", {1, 2, 2}, 0, Rule::Refuse, 0, 3},
    {"colour code", {1, 4, 4}, 2, Rule::Refuse, 0, 15},
    {"private call confirmed", {2, 6, 1}, 0, Rule::Refuse, 0, 1},
    {"data call confirmed", {2, 7, 1}, 0, Rule::Refuse, 0, 1},
    {"privacy mode", {2, 4, 2}, 0, Rule::Refuse, 0, 3},
    {"privacy key", {2, 0, 4}, 2, Rule::Refuse, 0, 15},
    {"emergency alarm ack", {3, 3, 1}, 0, Rule::Refuse, 0, 1},
    {"compressed udp data header", {3, 6, 1}, 0, Rule::Refuse, 0, 1},
    {"display ptt id", {3, 7, 1}, 0, Rule::Refuse, 0, 1},
    {"reverse burst turn off code", {4, 2, 1}, 0, Rule::Refuse, 0, 1},
    {"qt reverse", {4, 3, 1}, 0, Rule::Refuse, 0, 1},
    {"vox", {4, 4, 1}, 0, Rule::Refuse, 0, 1},
    {"gps system", {13, 0, 5}, 2, Rule::Refuse, 0, 31},
    {"admit criteria", {4, 6, 2}, 0, Rule::Refuse, 0, 3},
    {"rx rel freq", {3, 0, 2}, 0, Rule::Otherwise, 0, 3, 0},
    {"tx rel freq", {4, 0, 2}, 0, Rule::Otherwise, 0, 3, 0},
    {"tx power", {4, 5, 1}, 0, Rule::Otherwise, 1, 1, 0},
    {"scan list", {11, 0, 8}, 3, Rule::Otherwise, 1, 0, 0, CountedBy::ScanLists},
    {"contact", {6, 0, 16}, 5, Rule::Otherwise, 1, 0, 0, CountedBy::Contacts},
    {"rx group", {12, 0, 8}, 3, Rule::Otherwise, 1, 0, 0, CountedBy::GroupLists},
    {"emergency system", {10, 0, 8}, 3, Rule::Otherwise, 1, 0, 0, CountedBy::EmergencySystems},
    {"tx time out", {8, 0, 8}, 3, Rule::Otherwise, 0, 255, 4},
    {"tx time out rekey delay", {9, 0, 8}, 3, Rule::Otherwise, 1, 255, 0},
    {"decode 1", {14, 0, 1}, 0, Rule::Otherwise, 1, 1, 0},
    {"decode 2", {14, 1, 1}, 0, Rule::Otherwise, 1, 1, 0},
    {"decode 3", {14, 2, 1}, 0, Rule::Otherwise, 1, 1, 0},
    {"decode 4", {14, 3, 1}, 0, Rule::Otherwise, 1, 1, 0},
    {"decode 5", {14, 4, 1}, 0, Rule::Otherwise, 1, 1, 0},
    {"decode 6", {14, 5, 1}, 0, Rule::Otherwise, 1, 1, 0},
    {"decode 7", {14, 6, 1}, 0, Rule::Otherwise, 1, 1, 0},
    {"decode 8", {14, 7, 1}, 0, Rule::Otherwise, 1, 1, 0},
    {"tx dtmf", {29, 0, 8}, 3, Rule::Otherwise, 1, 255, 0},
    {"rx dtmf", {28, 0, 8}, 3, Rule::Otherwise, 1, 255, 0},
    {"rx ctcss cdcss", {24, 0, 16}, 5, Rule::Otherwise, 1, 65535, 0},
    {"tx ctcss cdcss", {26, 0, 16}, 5, Rule::Otherwise, 1, 65535, 0},
    {"tx gps info", {31, 0, 1}, 0, Rule::Otherwise, 1, 1, 0},
    {"rx gps info", {31, 1, 1}, 0, Rule::Otherwise, 1, 1, 0},
    {"in call criteria", {5, 4, 2}, 0, Rule::Otherwise, 1, 3, 0},
    {"squelch level", {15, 0, 8}, 0, Rule::Clamp, 0, 255},
    {"tx power level", {30, 0, 2}, 0, Rule::Otherwise, 1, 3, 0},
    {"qt reverse 2", {5, 0, 2}, 0, Rule::Otherwise, 1, 3, 0},
    {"non qt", {5, 6, 2}, 0, Rule::Otherwise, 1, 3, 0},
}};
// clang-format on

int getBits(std::span<const uint8_t> r, Bits b) {
  // A 16-bit column is read as a little-endian word from two bytes, and any other column is masked
  // out of one byte. Example: colour code is 4 bits from bit 4 of byte 1, so byte 1 = 0xA3 gives
  // (0xA3 >> 4) & 0xF = 10.
  if (b.width == 16) return readLe16(r, b.byte);
  return (r[b.byte] >> b.shift) & ((1 << b.width) - 1);
}

void setBits(std::span<uint8_t> r, Bits b, int value) {
  if (b.width == 16) {
    writeLe16(r, b.byte, static_cast<uint16_t>(value));
    return;
  }
  // The mask clears only the column's bits and keeps the neighbours that share the byte. The value
  // is masked too, so an oversize value loses its high bits instead of spilling over. Example:
  // setting mode (2 bits at bit 0) to 2 in byte 0x5F gives (0x5F & ~0x03) | 0x02 = 0x5E.
  const int mask = ((1 << b.width) - 1) << b.shift;
  r[b.byte] = static_cast<uint8_t>((r[b.byte] & ~mask) | ((value << b.shift) & mask));
}

void appendPadded(std::string& out, int value, int pad) {
  char digits[16];
  // 16 characters hold any int in decimal. The digits are right-aligned in pad columns with
  // spaces, so 7 with pad 3 becomes "  7", and a longer number is never cut.
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const int length = static_cast<int>(end - digits);
  if (pad > length) out.append(static_cast<size_t>(pad - length), ' ');
  out.append(digits, end);
}

// The 8 BCD digits, most significant first; a nibble above 9 is written as
// the character after '9' that it stands for, as the radio shows it.
void appendFrequencyDigits(std::string& out, std::span<const uint8_t> r, size_t at) {
  for (size_t i = 0; i < 4; ++i) {
    // The byte at `at` holds the least significant digit pair, so the bytes are read from at + 3
    // downwards. Example: bytes 0x50, 0x25, 0x14, 0x45 give "45142550", which is 451.4255 MHz in
    // 10 Hz units.
    const uint8_t pair = r[at + 3 - i];
    out += static_cast<char>('0' + (pair >> 4));
    out += static_cast<char>('0' + (pair & 0x0F));
  }
}

// A decimal number with an optional sign, or a hexadecimal one after "0x".
std::optional<int64_t> parseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // The hex prefix needs a digit after it: "0x" alone stays decimal and then fails on the 'x'. The
  // sign comes before the prefix, so "-0x10" gives -16. "+-5" fails because from_chars into an
  // unsigned value takes no sign.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Magnitudes above INT64_MAX are refused, so -9223372036854775808 is rejected although it fits,
  // and the negation below never overflows.
  if (magnitude > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  const auto value = static_cast<int64_t>(magnitude);
  return negative ? -value : value;
}

// Units of 10 Hz inside band A or, for the UV family, band B stay; anything
// else is limited to band A.
int64_t limitedFrequency(int64_t value, const ChannelCsvLimits& limits) {
  // Band ranges are in Hz and the CSV uses 10 Hz units, hence the division by 10. Example: if band
  // A were 400 to 480 MHz, the limits are 40000000 to 48000000. The value 14500000 then stays for
  // a UV codeplug whose band B covers it, and becomes 40000000 otherwise.
  const BandRangeHz a = bandRangeHz(limits.bandAIndex);
  const int64_t low = a.low / 10;
  const int64_t high = a.high / 10;
  if (limits.family == ModelFamily::Uv) {
    const BandRangeHz b = bandRangeHz(limits.bandBIndex);
    if (value >= low && value <= high) return value;
    if (value >= b.low / 10 && value <= b.high / 10) return value;
  }
  return std::clamp(value, low, high);
}

void storeFrequencyDigits(std::span<uint8_t> r, size_t at, int64_t value) {
  // The limits keep the value within eight digits.
  auto remaining = static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 99999999));
  for (size_t i = 0; i < 4; ++i) {
    // Each step takes the lowest two decimal digits and packs them into one BCD byte, filling from
    // `at` upwards. Example: 45142550 gives 0x50, 0x25, 0x14, 0x45, the order
    // appendFrequencyDigits reads back.
    const uint32_t pair = remaining % 100;
    remaining /= 100;
    r[at + i] = static_cast<uint8_t>(((pair / 10) << 4) | (pair % 10));
  }
}

int usedCountFor(CountedBy counted, const ChannelCsvLimits& limits) {
  switch (counted) {
    case CountedBy::ScanLists: return limits.scanLists;
    case CountedBy::Contacts: return limits.contacts;
    case CountedBy::GroupLists: return limits.groupLists;
    case CountedBy::EmergencySystems: return limits.emergencySystems;
    case CountedBy::Nothing: break;
  }
  // Nothing gives 0, but readChannelCsvLine asks only about counted columns.
  return 0;
}

// Only the field is lowered, so lowerName must already be in lower case, as every column name in
// the table is.
bool equalsLowerCased(std::string_view field, std::string_view lowerName) {
  if (field.size() != lowerName.size()) return false;
  for (size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerName[i]) return false;
  }
  return true;
}

std::string_view trimmedView(std::string_view text) {
  // Every byte up to 0x20 counts as blank, control characters included.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

const std::string& channelCsvHeader() {
  // The header is built from the table on the first call, so its column order is the order that
  // export writes and the header check expects.
  static const std::string header = [] {
    std::string line;
    for (const Column& c : kColumns) {
      if (!line.empty()) line += ',';
      line += '"';
      line += c.name;
      line += '"';
    }
    return line;
  }();
  return header;
}

std::string channelCsvName(std::u16string_view name) {
  std::string ansi;
  ansi.reserve(name.size());
  for (char16_t c : name) {
    // Each UTF-16 unit maps on its own to one code-page byte. A double quote is dropped because it
    // would toggle quoting when the line is split again.
    const auto byte = static_cast<char>(unicodeToCp1252(c));
    if (byte != '"' && byte != '|') ansi += byte;
  }
  ansi = trimmedBlanks(ansi);
  // Names longer than kNameUnits are not cut. Shorter ones get trailing spaces, which the field
  // trimming on import removes again.
  if (ansi.size() < kNameUnits) ansi.append(kNameUnits - ansi.size(), ' ');
  return ansi;
}

void appendChannelCsvLine(std::string& out, std::span<const uint8_t> record, std::string_view name) {
  // A record shorter than a channel record appends nothing at all, not even the line feed.
  if (record.size() < kChannelRecordSize) return;
  out += '"';
  out += name;
  out += '"';
  // Column 0 is the name, which was already given. Every other column is one quoted number, except
  // the two frequency columns, which get eight BCD digits.
  for (size_t i = 1; i < kColumns.size(); ++i) {
    const Column& c = kColumns[i];
    out += ",\"";
    if (c.rule == Rule::Frequency) {
      appendFrequencyDigits(out, record, c.bits.byte);
    } else {
      appendPadded(out, getBits(record, c.bits), c.pad);
    }
    out += '"';
  }
  out += '\n';
}

void splitChannelCsvLine(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::string current;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      // A doubled quote toggles twice and adds nothing, so "" inside a field vanishes instead of
      // standing for one quote.
      quoted = !quoted;
    } else if (!quoted && (c == ',' || c == ';' || c == '|')) {
      // Empty fields between separators are kept, so field positions stay aligned with the
      // columns.
      fields.emplace_back(trimmedView(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (quoted) fields.clear();
  const std::string_view rest = trimmedView(current);
  // The last field is added only when it is not empty: "a,b," gives two fields, not three, while
  // "a,,b" gives three.
  if (!rest.empty()) fields.emplace_back(rest);
}

bool isChannelCsvHeader(const std::vector<std::string>& fields) {
  if (fields.size() != kColumns.size()) return false;
  for (size_t i = 0; i < kColumns.size(); ++i) {
    if (!equalsLowerCased(fields[i], kColumns[i].name)) return false;
  }
  return true;
}

bool readChannelCsvLine(const std::vector<std::string>& fields, const ChannelCsvLimits& limits,
                        std::span<uint8_t> record) {
  // Every field after the name must parse, including any past the 52nd, which are then ignored.
  // values[0] stays 0 because the name is text.
  if (fields.size() < kColumns.size() || record.size() < kChannelRecordSize) return false;
  std::array<int64_t, kChannelCsvColumns> values{};
  for (size_t i = 1; i < fields.size(); ++i) {
    const std::optional<int64_t> value = parseInteger(fields[i]);
    if (!value) return false;
    if (i < values.size()) values[i] = *value;
  }
  for (size_t i = 0; i < kColumns.size(); ++i) {
    const Column& c = kColumns[i];
    const int64_t v = values[i];
    switch (c.rule) {
      case Rule::Name: {
        if (fields[0].empty()) return false;
        std::u16string name;
        // At most kNameUnits bytes are taken. Each byte becomes the UTF-16 unit of the same value,
        // which for ASCII is the same character.
        for (char ch : std::string_view(fields[0]).substr(0, kNameUnits)) {
          name += static_cast<char16_t>(static_cast<unsigned char>(ch));
        }
        encodeTextField(record.subspan(ChannelRecord::kName), kNameUnits, name);
        break;
      }
      // A frequency is never refused: it is limited to the bands and then written as BCD.
      case Rule::Frequency: storeFrequencyDigits(record, c.bits.byte, limitedFrequency(v, limits)); break;
      case Rule::Refuse:
        // A refused value leaves the earlier columns already written in the record.
        if (v < c.low || v > c.high) return false;
        setBits(record, c.bits, static_cast<int>(v));
        break;
      case Rule::Otherwise: {
        // For a counted column the used count is the top. With 3 scan lists used, 2 is kept, and 5
        // or 0 becomes 0. For tx time out (0 to 255, otherwise 4), 300 becomes 4. For tx power (1
        // to 1), anything but 1 becomes 0.
        const int64_t high = c.countedBy == CountedBy::Nothing ? c.high : usedCountFor(c.countedBy, limits);
        setBits(record, c.bits, v >= c.low && v <= high ? static_cast<int>(v) : c.otherwise);
        break;
      }
      // Only squelch level uses this rule: -5 becomes 0 and 999 becomes 255.
      case Rule::Clamp: setBits(record, c.bits, static_cast<int>(std::clamp(v, c.low, c.high))); break;
    }
  }
  return true;
}

}  // namespace tamberlin
