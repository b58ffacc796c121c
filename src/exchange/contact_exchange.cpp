/*
 * Imports contacts into a codeplug's contact list from a .txt file in a sectioned key=value layout
 * or from a .csv file, and exports the used contacts in either format. On import, LineSource
 * yields cleaned non-empty lines. ContactStore writes each accepted entry, reusing the first
 * record with the same call ID or appending a new one until the list is full. The whole import
 * runs inside one UndoCommand. Export scans the records, builds the full text in memory and hands
 * it to writeFileAtomically; the report functions turn an outcome into a message.
 */
#include "exchange/contact_exchange.h"

#include <charconv>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/text_field.h"
#include "codeplug/undo_history.h"
#include "databases/csv_fields.h"
#include "editors/contacts/contact_record.h"
#include "editors/contacts/contacts_model.h"
#include "support/ascii_text.h"
#include "support/cp1252.h"
#include "support/prompt.h"

namespace tamberlin {

namespace {

constexpr int kNameUnits = 16;
// The largest 24-bit value (2^24 - 1); call IDs above it are rejected on import.
constexpr int64_t kHighestCallId = 16777215;
// fgets into a 1024-byte buffer: a longer line is read as several.
constexpr size_t kLongestLine = 1023;

#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

// Upper-cases ASCII letters only; other bytes are left as they are.
std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  }
  return result;
}

// Accepts only a decimal integer, with an optional minus sign, that fills the whole trimmed text.
// "12x" and "" fail, and so does a value beyond int64_t, through from_chars' error.
bool readInteger(std::string_view text, int64_t& value) {
  text = trimmedField(text);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// The next non-empty line of a contact file: at most 1023 bytes, cut at the
// first control byte or byte outside ASCII, trimmed.
class LineSource {
 public:
  // Reads bytes straight from the stream buffer, bypassing the istream's formatting and state
  // flags.
  explicit LineSource(std::istream& in) : in_(*in.rdbuf()) {}

  bool next(std::string& line) {
    while (true) {
      std::string raw;
      bool any = false;
      // A line ends at a newline, at end of input or after 1023 bytes. The rest of a longer line
      // is read as the next line.
      while (raw.size() < kLongestLine) {
        const int c = in_.sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        any = true;
        raw.push_back(static_cast<char>(c));
        if (c == '\n') break;
      }
      // Returns false only at end of input with nothing read. Blank or all-control lines are
      // skipped by the outer loop.
      if (!any) return false;
      size_t cut = 0;
      // The line is cut at the first byte below 0x20 or at 0x80 and up, which also drops the
      // trailing CR and LF: "Abc\r\n" keeps "Abc".
      while (cut < raw.size() && static_cast<unsigned char>(raw[cut]) >= 0x20 &&
             static_cast<unsigned char>(raw[cut]) < 0x80) {
        ++cut;
      }
      line = trimmedField(std::string_view(raw).substr(0, cut));
      if (!line.empty()) return true;
    }
  }

 private:
  std::streambuf& in_;
};

// The contact list as an import sees it: the used records and where each call
// ID first occurs among them.
class ContactStore {
 public:
  // Indexes the used records by call ID once, so each store is a hash lookup. When IDs repeat,
  // try_emplace keeps the lowest index.
  explicit ContactStore(c_codeplug& slot) : slot_(slot), section_(contactListSection(slot)) {
    const ListEngine list(slot_, section_);
    used_ = list.used();
    capacity_ = list.capacity();
    for (int i = 0; i < used_; ++i) firstWithId_.try_emplace(t_contact_entry(slot_.contact(i)).callId(), i);
  }

  // The import loops stop once this is true, even if later lines would only update existing IDs.
  bool full() const { return used_ >= capacity_; }
  int stored() const { return stored_; }

  // An existing ID's first record is overwritten in place. A new ID takes the next unused index
  // and gets its call ID written. Flags and name are rewritten either way, and stored_ counts each
  // call, so updates count as imported.
  void store(uint32_t id, std::string_view name, int callType, bool tone) {
    const auto found = firstWithId_.find(id);
    int index = 0;
    if (found != firstWithId_.end()) {
      index = found->second;
    } else {
      index = used_++;
      firstWithId_.emplace(id, index);
      t_contact_entry(slot_.contact(index)).setCallId(id);
    }
    const std::span<uint8_t> record = slot_.contact(index);
    // Bits 6 and 7 are set, the tone goes in bit 5 and the call type in the low three bits. For
    // example, type 2 with tone gives 0xC0|0x20|0x02 = 0xE2.
    record[t_contact_entry::kFlags] = static_cast<uint8_t>(0xC0 | (tone ? 0x20 : 0) | (callType & 0x07));
    // The name is read as CP1252 and encoded into the 16-unit name field.
    encodeTextField(record.subspan(t_contact_entry::kName), kNameUnits, cp1252ToUtf16(name));
    ++stored_;
  }

 private:
  c_codeplug& slot_;
  ListSection section_;
  int used_ = 0;
  int capacity_ = 0;
  int stored_ = 0;
  std::unordered_map<uint32_t, int> firstWithId_;
};

// The value after "k=" on a line of the sectioned format.
bool keyValue(const std::string& line, char key, std::string_view& value) {
  // With key '2', the line "2=1234" gives "1234". The key must be the first character, with '='
  // right after it.
  if (line.size() < 2 || line[0] != key || line[1] != '=') return false;
  value = trimmedField(std::string_view(line).substr(2));
  return true;
}

bool opensEntry(const std::string& line) {
  // Accepts "[ContactN]" in any case, with N a decimal integer: "[Contact12]" yields "12". The
  // number only validates the header; entries are stored by call ID.
  if (line.size() < 9 || upper(line.substr(0, 8)) != "[CONTACT" || line.back() != ']') return false;
  int64_t number = 0;
  return readInteger(std::string_view(line).substr(8, line.size() - 9), number);
}

// Expects "[CONTACTS]" and then "count=N" with N above 0, both checked case-insensitively. The
// count is not used afterwards.
void importSectioned(LineSource& lines, ContactStore& store) {
  std::string line;
  if (!lines.next(line) || upper(line) != "[CONTACTS]") return;
  int64_t count = 0;
  if (!lines.next(line) || upper(line.substr(0, 6)) != "COUNT=" ||
      !readInteger(std::string_view(line).substr(6), count) || count <= 0) {
    return;
  }
  while (!store.full()) {
    if (!lines.next(line)) return;
    if (!opensEntry(line)) continue;
    std::string_view value;
    if (!lines.next(line)) return;
    if (!keyValue(line, '0', value) || value.empty()) continue;
    const std::string name(value);
    int64_t callType = 0;
    if (!lines.next(line)) return;
    // Call types 1 to 5 are accepted, the same numbers callTypeFromText gives.
    if (!keyValue(line, '1', value) || !readInteger(value, callType) || callType < 1 || callType > 5)
      continue;
    int64_t id = 0;
    if (!lines.next(line)) return;
    if (!keyValue(line, '2', value) || !readInteger(value, id) || id < 0 || id > kHighestCallId) continue;
    int64_t tone = 0;
    if (!lines.next(line)) return;
    // Any tone value above 0 turns the tone on.
    if (!keyValue(line, '3', value) || !readInteger(value, tone)) continue;
    store.store(static_cast<uint32_t>(id), name, static_cast<int>(callType), tone > 0);
  }
}

// Matches a phrase anywhere in the lower-cased text, first match in table order, so "Private Call"
// gives 2. Unmatched text gives 0, which store still writes.
int callTypeFromText(std::string_view text) {
  const std::string lower = asciiLowerCased(text);
  static constexpr std::pair<std::string_view, int> kTypes[] = {
      {"group call", 1}, {"private call", 2}, {"all call", 3}, {"dispatch call", 4}, {"pc call", 5}};
  for (const auto& [words, type] : kTypes) {
    if (lower.find(words) != std::string::npos) return type;
  }
  return 0;
}

bool toneFromText(std::string_view text) {
  const std::string lower = asciiLowerCased(text);
  // Text containing "no" is false before "yes" is checked, so "not yes" is false. Text with
  // neither is false too.
  if (lower.find("no") != std::string::npos) return false;
  return lower.find("yes") != std::string::npos;
}

// false when a line had fewer than four fields.
bool importCommaSeparated(LineSource& lines, ContactStore& store) {
  std::string line;
  std::vector<std::string> fields;
  while (!store.full()) {
    if (!lines.next(line)) return true;
    if (asciiLowerCased(line) == "contacts") continue;
    splitCsvFields(line, fields);
    if (fields.size() < 4) return false;
    int64_t id = 0;
    if (!readInteger(fields[0], id) || id < 0 || id > kHighestCallId) continue;
    // An empty name is stored as "-".
    const std::string name = fields[1].empty() ? "-" : fields[1];
    store.store(static_cast<uint32_t>(id), name, callTypeFromText(fields[2]), toneFromText(fields[3]));
  }
  return true;
}

// The name as the files hold it: without the characters the format uses.
std::string exportedName(std::span<const uint8_t> record, std::u16string_view dropped) {
  std::string name;
  for (const char16_t c : decodeTextField(record.subspan(t_contact_entry::kName), kNameUnits)) {
    if (dropped.find(c) == std::u16string_view::npos) name.push_back(static_cast<char>(unicodeToCp1252(c)));
  }
  return std::string(trimmedField(name));
}

// A record counts as used when its name field is not empty; the call ID plays no part.
bool isUsedRecord(std::span<const uint8_t> record) {
  return !textFieldIsEmpty(record.subspan(t_contact_entry::kName));
}

// Writes the used records and skips unused ones. Each [ContactN] is numbered by record index plus
// 1, so numbers may have gaps.
std::string sectionedText(c_codeplug& slot, int capacity, int count) {
  std::string text = std::string("[CONTACTS]") + kLineEnd + "count=" + std::to_string(count) + kLineEnd;
  for (int i = 0; i < capacity; ++i) {
    const std::span<uint8_t> record = slot.contact(i);
    if (!isUsedRecord(record)) continue;
    const t_contact_entry contact(record);
    text += "[Contact" + std::to_string(i + 1) + "]" + kLineEnd;
    text += "0=" + exportedName(record, u"\"|") + kLineEnd;
    text += "1=" + std::to_string(contact.callType()) + kLineEnd;
    text += "2=" + std::to_string(contact.callId()) + kLineEnd;
    text += "3=" + std::to_string(contact.rxTone() ? 1 : 0) + kLineEnd;
  }
  return text;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string commaSeparatedText(c_codeplug& slot, int capacity) {
  std::string text;
  for (int i = 0; i < capacity; ++i) {
    const std::span<uint8_t> record = slot.contact(i);
    // Stops at the first record with an empty name, so records after it are not written.
    if (!isUsedRecord(record)) break;
    const t_contact_entry contact(record);
    text += quoted(std::to_string(contact.callId())) + "," + quoted(exportedName(record, u"\"")) + "," +
            quoted(callTypeText(contact.callType())) + "," + quoted(contact.rxTone() ? "Yes" : "No") +
            ",\"\",\"\",\"\",\"\",\"\"" + kLineEnd;
  }
  return text;
}

// A null slot, an empty slot or a codeplug without a contact list all give false, so the public
// functions return NoCodeplug before touching any record.
bool holdsContacts(c_codeplug* slot) {
  return slot && slot->holdsCodeplug() && ListEngine(*slot, contactListSection(*slot)).holdsList();
}

}  // namespace

// Chooses by the last four characters in any case, so "list.Csv" is comma-separated. Any other
// ending, or a path shorter than four characters, gives nullopt.
std::optional<ContactFileFormat> contactFileFormat(std::string_view path) {
  if (path.size() < 4) return std::nullopt;
  const std::string extension = upper(path.substr(path.size() - 4));
  if (extension == ".TXT") return ContactFileFormat::Sectioned;
  if (extension == ".CSV") return ContactFileFormat::CommaSeparated;
  return std::nullopt;
}

ContactImportOutcome importContacts(c_codeplug* slot, const std::string& path, Prompt& prompt) {
  using Status = ContactImportStatus;
  if (!holdsContacts(slot)) return {Status::NoCodeplug, 0};
  const std::string trimmed(trimmedField(path));
  // A path of four characters or fewer, such as ".txt" alone, has no name before its extension.
  if (trimmed.size() <= 4) return {Status::PathTooShort, 0};
  const std::optional<ContactFileFormat> format = contactFileFormat(trimmed);
  if (!format) {
    prompt.error("Don't know what format you want them importing from (only .txt or .csv)");
    return {Status::UnknownFormat, 0};
  }
  // Opened in binary so that line endings reach LineSource unchanged; LineSource drops the CR
  // itself.
  std::ifstream file(trimmed, std::ios::binary);
  if (!file) {
    prompt.error("Could not open the file");
    return {Status::CannotOpen, 0};
  }
  return importContactStream(slot, file, *format, trimmed, prompt);
}

ContactImportOutcome importContactStream(c_codeplug* slot, std::istream& in, ContactFileFormat format,
                                         const std::string& path, Prompt& prompt) {
  using Status = ContactImportStatus;
  if (!holdsContacts(slot)) return {Status::NoCodeplug, 0};
  // However many lines it stores, an import is undone as a whole.
  UndoCommand command(slot, "Import contacts");
  LineSource lines(in);
  ContactStore store(*slot);
  if (format == ContactFileFormat::Sectioned) {
    importSectioned(lines, store);
  } else if (!importCommaSeparated(lines, store)) {
    prompt.error(
        "Must be at least the 4 first params on each line ..\n\nExample: \"1\",\"TG1 WW\",\"Private "
        "Call\",\"No\" "
        ".. " +
        path);
    // Contacts stored before the short line stay in the codeplug, and their number is returned
    // with TooFewFields.
    return {Status::TooFewFields, store.stored()};
  }
  return {Status::Ok, store.stored()};
}

ContactExportOutcome exportContacts(c_codeplug* slot, const std::string& path, Prompt& prompt,
                                    const AtomicWriteOptions& writeOptions) {
  using Status = ContactExportStatus;
  if (!holdsContacts(slot)) return {Status::NoCodeplug, 0};
  const std::string trimmed(trimmedField(path));
  if (trimmed.size() <= 4) return {Status::PathTooShort, 0};
  const std::optional<ContactFileFormat> format = contactFileFormat(trimmed);
  if (!format) {
    prompt.error("Don't know what format you want them exporting too (only .txt or .csv)");
    return {Status::UnknownFormat, 0};
  }
  const int capacity = ListEngine(*slot, contactListSection(*slot)).capacity();
  int count = 0;
  // Counts every named record across the whole capacity. The count is written into the .txt header
  // and returned on success.
  for (int i = 0; i < capacity; ++i) count += isUsedRecord(slot->contact(i)) ? 1 : 0;
  const std::string text = *format == ContactFileFormat::Sectioned ? sectionedText(*slot, capacity, count)
                                                                   : commaSeparatedText(*slot, capacity);
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // The text is written in one atomic call. A short write falls out of the switch to the generic
  // write error.
  switch (writeFileAtomically(trimmed, bytes, writeOptions)) {
    case WriteStatus::Ok: return {Status::Ok, count};
    case WriteStatus::CannotCreate:
      prompt.error("Could not create the file");
      return {Status::CannotCreate, 0};
    case WriteStatus::ShortWrite: break;
  }
  prompt.error("Could not write to the file");
  return {Status::WriteFailed, 0};
}

std::string contactImportReport(const ContactImportOutcome& outcome, const std::string& path) {
  // An outcome code below 1 is reported as a failure; the count is shown only on success.
  if (outcome.code() < 1) return "Failed to import contacts from .. \n\n" + path;
  return "Imported " + std::to_string(outcome.count) + " contacts from .. \n\n" + path;
}

std::string contactExportReport(const ContactExportOutcome& outcome, const std::string& path) {
  if (outcome.code() < 1) return "Failed to export contacts too .. \n\n" + path;
  return "Exported " + std::to_string(outcome.count) + " contacts too .. \n\n" + path;
}

}  // namespace tamberlin
