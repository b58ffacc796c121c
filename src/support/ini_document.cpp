/*
 * Parses INI text into an ordered list of sections and entries and writes it back. Beside the
 * vectors it keeps lower-cased hash indexes (section name to position in sections_, and per
 * section key to position in entries), so a lookup by name needs no scan. parse, set and remove
 * keep the indexes in step: a section and its key index are always appended together, and
 * keyIndex_[i] belongs to sections_[i]. readIniFile and writeIniFile add the trip through the disk
 * and turn Windows-1252 text into UTF-8 on the way in.
 */
#include "support/ini_document.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tamberlin {

namespace {

std::string_view trimmedView(std::string_view text) {
  // Only space, tab, CR and LF count as blanks; any other whitespace stays part of a name or
  // value.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string lowerName(std::string_view name) {
  std::string lower(name);
  // The cast keeps bytes above 127, such as those of UTF-8 text, from reaching tolower as negative
  // values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

bool sameIniName(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many bytes of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

IniDocument IniDocument::parse(std::string_view text) {
  IniDocument document;
  Section* current = nullptr;
  size_t start = 0;
  // The test is <= so that a last line without a line break is still read; text that ends in a
  // break yields one more, empty line, which is skipped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmedView(text.substr(start, end - start));
    start = end + 1;

    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      // A header without a closing bracket is dropped, and the keys after it stay in the section
      // before it.
      if (close == std::string_view::npos) continue;
      const std::string_view name = trimmedView(line.substr(1, close - 1));
      // A name seen again, in any case, reopens the earlier section, so its keys are merged there.
      current = &document.sectionFor(name);
      continue;
    }
    const size_t equals = line.find('=');
    // Keys before the first section header, and lines without '=', are dropped.
    if (current == nullptr || equals == std::string_view::npos) continue;
    const std::string_view key = trimmedView(line.substr(0, equals));
    std::string_view value = trimmedView(line.substr(equals + 1));
    // Only one pair is removed: name = "a b" gives a b, and name = ""x"" gives "x".
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (key.empty()) continue;
    // The first of two equal keys is the one Windows reads.
    const size_t at = document.indexOf(*current);
    if (document.findEntry(at, key) == nullptr) document.addEntry(at, key, std::string(value));
  }
  return document;
}

std::string IniDocument::text() const {
  std::string out;
  for (const Section& section : sections_) {
    out += '[' + section.name + "]\n";
    for (const Entry& entry : section.entries) {
      // A value in quotes would lose them when read back, and one with blanks
      // at either end would lose those, so either gets a pair of quotes.
      const std::string& value = entry.value;
      const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
      const bool padded = !value.empty() && trimmedView(value).size() != value.size();
      // For example, a value of " x " is written as name=" x ", which parse reads back as " x ".
      out += entry.key + '=' + (quoted || padded ? '"' + value + '"' : value) + '\n';
    }
  }
  return out;
}

IniDocument::Section* IniDocument::findSection(std::string_view name) {
  const auto found = sectionIndex_.find(lowerName(name));
  // The index holds positions rather than pointers, so it stays right when sections_ grows.
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

IniDocument::Section& IniDocument::sectionFor(std::string_view name) {
  if (Section* found = findSection(name)) return *found;
  // The name keeps its spelling for text(); only the index key is lower-cased. keyIndex_ grows
  // with sections_, so both keep the same length.
  sectionIndex_.emplace(lowerName(name), sections_.size());
  sections_.push_back({std::string(name), {}});
  keyIndex_.emplace_back();
  return sections_.back();
}

const IniDocument::Entry* IniDocument::findEntry(size_t sectionAt, std::string_view key) const {
  const Index& keys = keyIndex_[sectionAt];
  const auto found = keys.find(lowerName(key));
  return found == keys.end() ? nullptr : &sections_[sectionAt].entries[found->second];
}

void IniDocument::addEntry(size_t sectionAt, std::string_view key, std::string value) {
  std::vector<Entry>& entries = sections_[sectionAt].entries;
  keyIndex_[sectionAt].emplace(lowerName(key), entries.size());
  entries.push_back({std::string(key), std::move(value)});
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const {
  // The non-const lookup changes nothing, so const callers reuse it.
  return const_cast<IniDocument*>(this)->findSection(name);
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
  const Section* found = findSection(section);
  if (found == nullptr) return std::nullopt;
  const Entry* entry = findEntry(indexOf(*found), key);
  if (entry == nullptr) return std::nullopt;
  return entry->value;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  // A line break in a value would start a new key when the file is read back.
  std::string clean(value);
  // For example, "a\r\nb" is stored as "a  b".
  std::replace_if(
      clean.begin(), clean.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');

  // A missing section is created, appended after all the others.
  const size_t at = indexOf(sectionFor(section));
  const auto found = keyIndex_[at].find(lowerName(key));
  if (found != keyIndex_[at].end()) {
    sections_[at].entries[found->second].value = clean;
    return;
  }
  addEntry(at, key, clean);
}

bool IniDocument::remove(std::string_view section, std::string_view key) {
  Section* found = findSection(section);
  if (found == nullptr) return false;
  const size_t at = indexOf(*found);
  Index& keys = keyIndex_[at];
  const auto it = keys.find(lowerName(key));
  if (it == keys.end()) return false;
  found->entries.erase(found->entries.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Removing is rare (a setting dropped on save): the positions after it are rebuilt.
  keys.clear();
  for (size_t i = 0; i < found->entries.size(); ++i) keys.emplace(lowerName(found->entries[i].key), i);
  return true;
}

std::optional<int> parseIniInteger(std::string_view text) {
  text = trimmedView(text);
  // from_chars takes a leading minus but not a plus, so a plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out-of-range numbers, trailing text and empty input give nothing: " 42 " is 42, while "12a"
  // and "" give nullopt.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace tamberlin

#include "support/atomic_file.h"
#include "support/cp1252.h"
#include "support/regular_file.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {
// Far beyond any settings file; a larger one is not read.
constexpr uint64_t kMaxIniFileSize = 64ull << 20;
}  // namespace

IniDocument readIniFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  // Any failure, a file that is too large included, gives an empty document rather than an error.
  if (readRegularFile(path, kMaxIniFileSize, bytes) != ReadFileStatus::Ok) return {};
  const std::string text(bytes.begin(), bytes.end());
  // Frees the file's bytes before parsing, so only the text copy is held.
  std::vector<uint8_t>().swap(bytes);
  // A file the Windows program wrote holds its paths in the ANSI code page.
  const bool utf8 = utf16ToUtf8(utf8ToUtf16(text)) == text;
  // Text that survives the trip through UTF-16 unchanged is taken as UTF-8; any other text is
  // converted from Windows-1252 first.
  return IniDocument::parse(utf8 ? text : cp1252ToUtf8(text));
}

bool writeIniFile(const std::filesystem::path& path, const IniDocument& document) {
  const std::string text = document.text();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  // writeFileAtomically also resolves links and keeps the old file's permission bits.
  return writeFileAtomically(path, std::span<const uint8_t>(bytes, text.size())) == WriteStatus::Ok;
}

}  // namespace tamberlin
