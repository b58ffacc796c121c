#include "databases/database_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <future>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "databases/csv_fields.h"
#include "databases/t_database_file_entry.h"
#include "support/ascii_text.h"
#include "support/large_buffer.h"

namespace tamberlin {

namespace {

constexpr size_t kMinFields = 5;
constexpr size_t kMaxFields = 15;
constexpr int kProgressEvery = 512;
// Records taken before any were found: the projection starts from these.
constexpr size_t kFirstRecords = 4096;
// The shortest line that can give a record ("1,A,,,,").
constexpr size_t kShortestRecordLine = 6;
// A text from this size on is read in two halves at once.
constexpr size_t kHalvesFrom = size_t{1} << 20;

struct HeaderLine {
  std::string_view text;
  bool atStart;
  int kind;
};

constexpr std::array<HeaderLine, 4> kHeaderLines{{
    {"num;callsign;dmrid;name;age", true, kLastHeardKind},
    {"radio_id,callsign,name,city,state,country,remarks", false, kUserDatabaseKind},
    {"radio id,callsign,name,city,state/prov,country,remarks", false, kUserDatabaseAlternativeKind},
    {"radio id,callsign,name,city,state,country,remarks", false, kUserDatabaseKind},
}};

// Where each kind finds its columns (0-based; -1 for none).
struct Columns {
  size_t minFields;
  int id, callSign, name, city, state, country, age;
};

Columns columnsFor(int kind) {
  switch (kind) {
    case kLastHeardKind: return {5, 2, 1, 3, -1, -1, -1, 4};
    case kUserDatabaseKind: return {6, 0, 1, 2, 3, 4, 5, -1};
    default: return {7, 0, 1, 2, 3, 4, 6, -1};
  }
}

bool parseInteger(std::string_view text, int32_t& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

int headerKind(std::string_view trimmedLine) {
  const std::string lower = asciiLowerCased(trimmedLine);
  for (const HeaderLine& header : kHeaderLines) {
    const bool found =
        header.atStart ? lower.starts_with(header.text) : lower.find(header.text) != std::string::npos;
    if (found) return header.kind;
  }
  return kDetectKind;
}

// How the normalisation treats each byte: line ends become zero bytes, other
// control bytes and every byte above ASCII become blanks, so a record only
// ever holds 0x20-0x7F.
struct ByteTable {
  std::array<char, 256> normal{};
  constexpr ByteTable() {
    for (int b = 0; b < 256; ++b)
      normal[static_cast<size_t>(b)] = (b < 0x20 || b >= 0x80) ? ' ' : static_cast<char>(b);
    normal['\r'] = '\0';
    normal['\n'] = '\0';
  }
};
constexpr ByteTable kBytes;

bool separates(char c) { return c == ',' || c == ';' || c == '|'; }

struct NormalisedText {
  std::string text;
  int lines = 0;
  // Lines long enough and with separators enough to give a record: what the
  // record array is sized for, so a file of empty or short lines takes no room.
  size_t candidates = 0;
  // The start of the first line in the text's second half (the text's size
  // when there is none), and the candidate lines before it.
  size_t half = 0;
  size_t candidatesBeforeHalf = 0;
};

NormalisedText normalisedText(std::span<const uint8_t> bytes) {
  NormalisedText result;
  result.text.resize(bytes.size() + 1);
  result.half = result.text.size();
  const size_t middle = bytes.size() / 2;
  char* const out = result.text.data();
  size_t lineStart = 0;
  size_t separators = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = kBytes.normal[bytes[i]];
    out[i] = c;
    separators += separates(c) ? 1 : 0;
    if (c == '\0') {
      ++result.lines;
      if (i - lineStart >= kShortestRecordLine && separators >= kMinFields - 1) ++result.candidates;
      if (i >= middle && result.half == result.text.size()) {
        result.half = i + 1;
        result.candidatesBeforeHalf = result.candidates;
      }
      lineStart = i + 1;
      separators = 0;
    }
  }
  if (bytes.size() - lineStart >= kShortestRecordLine && separators >= kMinFields - 1) ++result.candidates;
  out[bytes.size()] = '\0';
  ++result.lines;
  return result;
}

class LineParser {
 public:
  // `candidates`: the lines that could give a record, the most records there
  // can be; `totalBytes`: the text's size.
  LineParser(int kind, size_t candidates, size_t totalBytes)
      : candidates_(candidates), totalBytes_(totalBytes) {
    result_.kind = kind;
    if (kind != kDetectKind) fixKind(kind);
  }

  // false when the file turned out not to be a database. `end`: where the
  // line ends in the text.
  bool line(std::string_view text, size_t end) {
    consumed_ = end;
    if (text.size() == 1) return true;
    splitter_.split(text, kMaxFields);
    if (fields().size() < kMinFields || fields().size() > kMaxFields) return true;
    if (result_.kind == kDetectKind) {
      const int header = headerKind(trimmedField(text));
      if (header != kDetectKind) {
        fixKind(header);
        return true;
      }
      if (fields().size() < 7) return true;
      if (asciiLowerCased(fields().back()) != "dmr") return false;
      fixKind(kUserDatabaseKind);
    }
    addRecord();
    return true;
  }

  ParsedDatabaseCsv take() { return std::move(result_); }
  int kind() const { return result_.kind; }
  bool kindKnown() const { return result_.kind != kDetectKind; }
  size_t recordCount() const { return result_.records.size() / DatabaseEntryView::kSize; }

 private:
  void fixKind(int kind) {
    result_.kind = kind;
    columns_ = columnsFor(kind);
    result_.records.clear();
    result_.records.reserve(std::min(candidates_, kFirstRecords) * DatabaseEntryView::kSize);
  }

  // The record array takes the room the records found so far project for the
  // whole text (a downloaded list: once, nearly exactly), never more than the
  // candidate lines, and grows by half when the projection falls short. So a
  // file of lines that give no record takes no room for records, and the peak
  // stays near the records kept.
  void makeRoomForRecord() {
    std::vector<uint8_t>& records = result_.records;
    constexpr size_t kSize = DatabaseEntryView::kSize;
    if (records.size() + kSize <= records.capacity()) return;
    const size_t found = records.size() / kSize + 1;
    const double share =
        static_cast<double>(totalBytes_) / static_cast<double>(std::max<size_t>(consumed_, 1));
    const auto projected = static_cast<size_t>(static_cast<double>(found) * share * 1.05) + 64;
    const size_t wanted = std::min(candidates_, std::max(projected, found + found / 2));
    std::vector<uint8_t> larger;
    reserveLargeBuffer(larger, std::max(wanted, found) * kSize);
    larger.assign(records.begin(), records.end());
    records.swap(larger);
  }

  const std::vector<std::string_view>& fields() const { return splitter_.fields(); }
  std::string_view field(int column) const { return fields()[static_cast<size_t>(column)]; }

  void addRecord() {
    if (fields().size() < columns_.minFields) return;
    int32_t id = 0;
    if (!parseInteger(field(columns_.id), id)) return;
    const bool lastHeard = result_.kind == kLastHeardKind;
    if (!lastHeard && (field(columns_.callSign).empty() || isExcludedRadioId(id))) return;

    makeRoomForRecord();
    const size_t at = result_.records.size();
    result_.records.resize(at + DatabaseEntryView::kSize);
    t_database_file_entry record(std::span<uint8_t>(result_.records).subspan(at, DatabaseEntryView::kSize));
    record.setRadioId(id);
    record.setCallSign(field(columns_.callSign));
    record.setName(field(columns_.name));
    if (lastHeard) {
      int32_t age = 0;
      record.setAge(parseInteger(field(columns_.age), age) ? age : 0);
    } else {
      record.setCity(field(columns_.city));
      record.setState(field(columns_.state));
      record.setCountry(field(columns_.country));
    }
  }

  ParsedDatabaseCsv result_;
  Columns columns_{};
  size_t candidates_;
  size_t totalBytes_;
  size_t consumed_ = 0;
  CsvFieldSplitter splitter_;
};

}  // namespace

namespace {
ParsedDatabaseCsv parseLines(int kind, std::span<const uint8_t> bytes, DatabaseProgress& progress);
}  // namespace

bool isExcludedRadioId(int32_t id) {
  static constexpr std::array<int32_t, 6> kExcluded{2049125, 2049881, 2049882, 2080332, 2080673, 5059742};
  return std::find(kExcluded.begin(), kExcluded.end(), id) != kExcluded.end();
}

ParsedDatabaseCsv parseDatabaseCsv(int kind, std::span<const uint8_t> bytes, DatabaseProgress& progress) {
  progress.status("Parsing the database ");
  if (kind < kDetectKind || kind > kUserDatabaseAlternativeKind) {
    progress.status("error: unknown database type");
    return {DatabaseParseResult::UnknownKind, kind, {}};
  }
  if (bytes.empty()) {
    progress.status("error: empty database");
    return {DatabaseParseResult::NoRecords, kind, {}};
  }
  try {
    return parseLines(kind, bytes, progress);
  } catch (const std::bad_alloc&) {
    progress.status(kNotEnoughMemoryText);
    progress.hide();
    return {DatabaseParseResult::NotEnoughMemory, kind, {}};
  }
}

namespace {

// Lines of a kind already known, each read by itself: the second half of a
// large text, on a thread of its own. `candidates`: the candidate lines in it.
ParsedDatabaseCsv readLinesOfKind(int kind, std::string_view text, size_t candidates) {
  LineParser parser(kind, candidates, text.size());
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\0', start);
    parser.line(text.substr(start, end - start), end);
    start = end + 1;
  }
  return parser.take();
}

std::future<ParsedDatabaseCsv> readAside(int kind, std::string_view text, size_t candidates) {
  try {
    return std::async(std::launch::async, readLinesOfKind, kind, text, candidates);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, readLinesOfKind, kind, text, candidates);
  }
}

// The records of the second half after those of the first, in one array of
// the size they need.
void appendRecords(std::vector<uint8_t>& records, const std::vector<uint8_t>& more) {
  if (records.size() + more.size() > records.capacity()) {
    std::vector<uint8_t> larger;
    reserveLargeBuffer(larger, records.size() + more.size());
    larger.assign(records.begin(), records.end());
    records.swap(larger);
  }
  records.insert(records.end(), more.begin(), more.end());
}

ParsedDatabaseCsv parseLines(int kind, std::span<const uint8_t> bytes, DatabaseProgress& progress) {
  const NormalisedText normalised = normalisedText(bytes);
  const std::string& text = normalised.text;
  progress.setRange(normalised.lines);

  LineParser parser(kind, normalised.candidates, text.size());
  // Once the kind is known every line stands by itself: a large text is read
  // in two halves at once, the second on a thread of its own, and its records
  // follow the first half's, in line order as one walk would give them. The
  // second half starts once the first has reserved the room its records
  // project for the whole text, so a text too large for memory is refused
  // there, as in one walk.
  const bool halves = text.size() >= kHalvesFrom && normalised.half < text.size();
  std::future<ParsedDatabaseCsv> secondHalf;
  size_t stop = text.size();
  size_t start = 0;
  int number = 0;
  while (start < stop) {
    if (halves && !secondHalf.valid() && parser.recordCount() > kFirstRecords && start < normalised.half) {
      stop = normalised.half;
      secondHalf = readAside(parser.kind(), std::string_view(text).substr(normalised.half),
                             normalised.candidates - normalised.candidatesBeforeHalf);
    }
    const size_t end = text.find('\0', start);
    if (!parser.line(std::string_view(text).substr(start, end - start), end)) {
      progress.status("Unknown .csv file format");
      progress.hide();
      ParsedDatabaseCsv failed = parser.take();
      failed.result = DatabaseParseResult::NotADatabase;
      return failed;
    }
    if (++number % kProgressEvery == 0) progress.setPosition(number);
    start = end + 1;
  }
  ParsedDatabaseCsv parsed = parser.take();
  if (secondHalf.valid()) {
    const ParsedDatabaseCsv rest = secondHalf.get();
    appendRecords(parsed.records, rest.records);
    progress.setPosition(normalised.lines);
  }
  progress.status("");
  return parsed;
}

}  // namespace

}  // namespace tamberlin
