/*
 * Turns the bytes of a CSV repeater list into fixed-size repeater records. parseRepeaterLines
 * counts the line ends to size the progress range and the reservation. It then walks the bytes
 * piece by piece, blanks every byte outside printable ASCII, and hands each piece to a LineReader.
 * The reader checks the required fields and their ranges and appends one record per accepted line
 * to the vector it shares with the walk. With a log, each piece read leaves one log line: the
 * stored values, or the reason the line was not taken.
 */
#include "databases/repeater_parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "databases/csv_fields.h"
#include "databases/t_repeater_database_file_entry.h"

namespace tamberlin {

namespace {

// Fields 0 to 6 hold what every record needs; a line with fewer fields is rejected.
constexpr size_t kLeastFields = 7;
// Shorter lines are padded with empty fields up to this count, so read() can index fields 7 to 13
// without checks.
constexpr size_t kAllFields = 14;
// The walk reports its position only every 512 numbered pieces, which keeps progress calls rare on
// large lists.
constexpr int kProgressEvery = 512;
// The largest 24-bit value; IDs outside 1 to this are rejected.
constexpr int64_t kHighestId = 16777215;
constexpr int kHighestColourCode = 15;
// A given offset must lie strictly between -100 and +100 MHz.
constexpr double kOffsetLimitMhz = 100.0;
// The shortest line that can give a record ("1,A,,,,1,0").
constexpr size_t kShortestRecordLine = 10;

bool isLineEnd(uint8_t b) { return b == '\r' || b == '\n'; }

// MHz to Hz, rounded half away from zero; false when it does not fit the
// record's signed 32 bits.
bool toHz(double mhz, int32_t& hz) {
  // Example: 439.4125 MHz gives 439412500 Hz; 2200 MHz gives 2.2e9, beyond 2147483647, so the
  // result is false.
  const double scaled = std::round(mhz * 1000000.0);
  if (!(std::fabs(scaled) <= std::numeric_limits<int32_t>::max())) return false;
  hz = static_cast<int32_t>(scaled);
  return true;
}

// Formats twice: the first snprintf only measures, and the second writes into the grown string.
// The extra byte holds the terminator snprintf writes, and it is dropped afterwards. A format
// error or empty output appends nothing.
void appendFormatted(std::string& log, const char* format, auto... values) {
  const int size = std::snprintf(nullptr, 0, format, values...);
  if (size <= 0) return;
  const size_t at = log.size();
  log.resize(at + static_cast<size_t>(size) + 1);
  std::snprintf(log.data() + at, static_cast<size_t>(size) + 1, format, values...);
  log.resize(at + static_cast<size_t>(size));
}

// Copies a view into an owned string so %s gets a terminated text; the copies live until the end
// of the full expression that logs them.
std::string cString(std::string_view text) { return std::string(text); }

// Checks one line at a time and appends its record to the caller's vector. With log_ null nothing
// is formatted. fields_ and line_ are reused from line to line.
class LineReader {
 public:
  LineReader(std::string* log, std::vector<uint8_t>& records) : log_(log), records_(records) {}

  // One line (control bytes already blanked): logged as taken or as the
  // reason it was not.
  void read(std::string_view line) {
    line = trimmedField(line);
    if (line.empty()) return reject("error line %d, empty\n");
    splitCsvFields(line, fields_);
    if (fields_.size() < kLeastFields) return reject("error line %d, not enough parameters\n");
    if (fields_.size() < kAllFields) fields_.resize(kAllFields);
    // Kept only for the reject messages that quote the whole line.
    line_ = std::string(line);
    if (field(0).empty() || field(1).empty() || field(5).empty() || field(6).empty()) {
      return rejectLine("error line %d, parameter 0, 1, 5 or 6 is empty .. %s\n");
    }
    int64_t id = 0;
    // "0" and "16777216" are out of range, and "1e3" fails because the integer must fill the whole
    // field.
    if (!readInteger(field(0), id) || id < 1 || id > kHighestId) {
      return rejectLine("error line %d, invalid DMR ID number .. %s\n");
    }
    double txMhz = 0;
    int32_t txHz = 0;
    // A frequency of 0 is accepted; negative values and ones beyond the 32-bit Hz range are not.
    if (!readDecimal(field(5), txMhz) || txMhz < 0 || !toHz(txMhz, txHz)) {
      return rejectLine("error line %d, invalid frequency .. %s\n");
    }
    int64_t colourCode = 0;
    if (!readInteger(field(6), colourCode) || colourCode < 0 || colourCode > kHighestColourCode) {
      return rejectLine("error line %d, out of range colour code .. %s\n");
    }
    int32_t offsetHz = 0;
    // An empty offset stays 0 Hz.
    if (!field(7).empty()) {
      double offsetMhz = 0;
      if (!readDecimal(field(7), offsetMhz) ||
          !(offsetMhz > -kOffsetLimitMhz && offsetMhz < kOffsetLimitMhz) || !toHz(offsetMhz, offsetHz)) {
        return rejectLine("error line %d, out of range offset frequency .. %s\n");
      }
    }
    int64_t mapNumber = 0;
    // An unusable or empty map number does not reject the line; it is stored as 0.
    if (!readInteger(field(12), mapNumber) || mapNumber < 0 ||
        mapNumber > std::numeric_limits<int32_t>::max()) {
      mapNumber = 0;
    }

    const size_t at = records_.size();
    // The new bytes are zero before the setters write. The record below points into records_, so
    // it is valid only until the next resize, which comes with the next line.
    records_.resize(at + RepeaterEntryView::kSize);
    t_repeater_database_file_entry record(std::span<uint8_t>(records_).subspan(at, RepeaterEntryView::kSize));
    record.setRepeaterId(static_cast<int32_t>(id));
    record.setCallSign(field(1));
    record.setCity(field(2));
    record.setState(field(3));
    record.setCountry(field(4));
    record.setTxHz(txHz);
    record.setColourCode(static_cast<int32_t>(colourCode));
    record.setOffsetHz(offsetHz);
    record.setAssigned(field(8));
    record.setTimeSlot(field(9));
    record.setTrustee(field(10));
    record.setMapInfo(field(11));
    record.setMapNumber(static_cast<int32_t>(mapNumber));
    record.setIpSiteConnect(field(13));
    if (log_) logRecord(record);
  }

  void setLineNumber(int number) { number_ = number; }

 private:
  const std::string& field(size_t index) const { return fields_[index]; }

  // Messages carry the 0-based number last given by setLineNumber.
  void reject(const char* format) {
    if (log_) appendFormatted(*log_, format, number_);
  }
  void rejectLine(const char* format) {
    if (log_) appendFormatted(*log_, format, number_, line_.c_str());
  }

  // Logs the values as stored, so cut texts and rounded Hz show as kept; the offset comes before
  // the colour code here.
  void logRecord(const RepeaterEntryView& r) {
    appendFormatted(*log_, "%d, %s, %s, %s, %s, %d, %d, %d, %s, %s, %s, %s, %d, %s\n", r.repeaterId(),
                    cString(r.callSign()).c_str(), cString(r.city()).c_str(), cString(r.state()).c_str(),
                    cString(r.country()).c_str(), r.txHz(), r.offsetHz(), r.colourCode(),
                    cString(r.assigned()).c_str(), cString(r.timeSlot()).c_str(),
                    cString(r.trustee()).c_str(), cString(r.mapInfo()).c_str(), r.mapNumber(),
                    cString(r.ipSiteConnect()).c_str());
  }

  std::string* log_;
  std::vector<uint8_t>& records_;
  std::vector<std::string> fields_;
  std::string line_;
  int number_ = 0;
};

}  // namespace

// from_chars ignores the locale, so '.' is the decimal point everywhere. Leading blanks, a '+' or
// anything after the number make it fail. It also takes "inf" and "nan", which isfinite then
// rejects.
bool readDecimal(std::string_view text, double& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool readInteger(std::string_view text, int64_t& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value beyond int64 makes from_chars report an error, so the result is false.
  return error == std::errc() && end == text.data() + text.size();
}

ParsedRepeaterLines parseRepeaterLines(std::span<const uint8_t> bytes, std::string* log,
                                       DatabaseProgress& progress) {
  ParsedRepeaterLines parsed;
  // Example: "1,A,,,,1,0\r\n" holds two line-end bytes, so lineCount is 3. The walk reads the
  // 10-byte line, the empty stretch between CR and LF, and the empty tail after LF.
  parsed.lineCount = static_cast<int>(std::min<size_t>(
      std::count_if(bytes.begin(), bytes.end(), isLineEnd) + 1, std::numeric_limits<int>::max()));
  progress.setRange(parsed.lineCount);
  // Room for the counted lines, but never more than the bytes could fill.
  // Reserved pages that no record reaches are never touched.
  const size_t capacity =
      std::min<size_t>(static_cast<size_t>(parsed.lineCount), bytes.size() / kShortestRecordLine + 1);
  parsed.records.reserve(capacity * RepeaterEntryView::kSize);

  LineReader reader(log, parsed.records);
  std::string line;
  int number = 0;
  size_t start = 0;
  // The <= lets the walk read the text after the last line end, even when it is empty.
  while (start <= bytes.size()) {
    const auto lineEnd =
        std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(), isLineEnd);
    const auto end = static_cast<size_t>(lineEnd - bytes.begin());
    // A line of one character is no line at all.
    if (end - start != 1) {
      // Tabs, CR and 8-bit bytes become blanks, so they never reach the fields.
      line.assign(end - start, ' ');
      for (size_t i = start; i < end; ++i) {
        const uint8_t b = bytes[i];
        if (b >= 0x20 && b < 0x80) line[i - start] = static_cast<char>(b);
      }
      // Every piece read takes a number, including the empty one between CR and LF, so logged
      // numbers count pieces rather than text lines.
      reader.setLineNumber(number);
      reader.read(line);
      if (++number % kProgressEvery == 0) progress.setPosition(number);
    }
    // At the final piece end equals bytes.size(), so start passes it and the loop stops.
    start = end + 1;
  }
  return parsed;
}

}  // namespace tamberlin
