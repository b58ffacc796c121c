/*
 * Moves channel records between a codeplug and CSV files. Export walks the used channel records in
 * order and writes the header and one formatted line for each through an atomic writer, so only a
 * committed file replaces the target. Import reads the whole file into memory, then
 * importChannelBytes scans it line by line. The first line with enough fields must be the header.
 * Each later data line is parsed into a copy of a new-channel template and stored by name through
 * ChannelsByName, all inside one undo command. The line format comes from the channel CSV format
 * functions; the code here deals with files, counts and prompt messages.
 */
#include "exchange/channel_csv.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_layout.h"
#include "codeplug/list_section.h"
#include "codeplug/section_table.h"
#include "codeplug/text_field.h"
#include "codeplug/undo_history.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "exchange/channel_csv_format.h"
#include "support/ascii_text.h"
#include "support/atomic_file.h"
#include "support/prompt.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {

std::span<const uint8_t> asBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// slot.bytes gives an empty span for an offset it cannot serve, and that byte then reads as 0.
uint8_t byteAt(const c_codeplug& slot, size_t offset) {
  const auto b = slot.bytes(offset, 1);
  return b.empty() ? 0 : b[0];
}

int usedRecords(const c_codeplug& slot, ListSectionId id) {
  return usedCount(slot, listSectionLayout(slot.sections, id));
}

// Everything a data line is checked against is gathered here once before the line loop, so the
// loop does not query the codeplug again for each line.
ChannelCsvLimits limitsOf(const c_codeplug& slot) {
  ChannelCsvLimits limits;
  limits.family = modelFamily(slot.modelCode);
  limits.bandAIndex = byteAt(slot, layout::kBandAIndex);
  limits.bandBIndex = byteAt(slot, layout::kBandBIndex);
  limits.scanLists = usedRecords(slot, ListSectionId::ScanLists);
  limits.contacts = usedRecords(slot, ListSectionId::Contacts);
  limits.groupLists = usedRecords(slot, ListSectionId::GroupLists);
  limits.emergencySystems = usedRecords(slot, ListSectionId::EmergencySystems);
  return limits;
}

// Names are matched trimmed and in lower case.
std::u16string nameKey(std::span<const uint8_t> record) {
  return lowerCased(decodeTextField(record.subspan(ChannelRecord::kName), kNameUnits, -1));
}

// The used channels by name, so that each imported line finds the channel it
// updates without decoding the whole list again.
class ChannelsByName {
 public:
  // The name index is built once. try_emplace keeps the first index when two channels share a
  // name, so an imported line updates the earliest of them. A channel whose key is empty is not
  // indexed and is never overwritten by name.
  explicit ChannelsByName(c_codeplug& slot) : slot_(slot) {
    layout_ = listSectionLayout(slot.sections, ListSectionId::Channels);
    used_ = usedCount(slot, layout_);
    index_.reserve(static_cast<size_t>(used_) * 2);
    for (int i = 0; i < used_; ++i) {
      std::u16string key = nameKey(listRecord(slot, layout_, i));
      if (!key.empty()) index_.try_emplace(std::move(key), i);
    }
  }

  // Overwrites the first channel of the same name or fills the first free
  // record; false when the list is full.
  bool store(std::span<const uint8_t> record) {
    // The incoming record's own key picks the target, and a name already present is updated even
    // when the list is full. A new name takes record used_ and is indexed at once, so a later line
    // with the same name in the same file overwrites that record instead of adding a second one.
    // Example: with 10 used channels and a file naming Home twice, the first line fills record 10
    // and the second overwrites record 10.
    std::u16string key = nameKey(record);
    int target;
    if (const auto found = index_.find(key); found != index_.end()) {
      target = found->second;
    } else if (used_ < layout_.capacity) {
      target = used_++;
      index_.emplace(std::move(key), target);
    } else {
      return false;
    }
    const std::span<uint8_t> destination = listRecord(slot_, layout_, target);
    if (destination.size() < record.size()) return false;
    std::copy(record.begin(), record.end(), destination.begin());
    return true;
  }

 private:
  c_codeplug& slot_;
  ListSectionLayout layout_;
  int used_ = 0;
  std::unordered_map<std::u16string, int> index_;
};

// Either byte ends a line, so a CR LF pair leaves an empty line between them, which the import
// loop skips.
bool isLineEnd(uint8_t b) { return b == '\r' || b == '\n'; }

std::string fileMessage(const char* text, const std::string& name) { return text + name; }

}  // namespace

ChannelExportResult exportChannels(const c_codeplug& slot, std::string_view fileName, Prompt& prompt,
                                   const ChannelExportOptions& options) {
  if (!slot.holdsCodeplug()) return {ChannelExportStatus::NoCodeplug};
  const std::string name = trimmedBlanks(fileName);
  if (name.empty()) return {ChannelExportStatus::NoFileName};

  // failAfterBytes goes straight to the writer to make writes fail after that many bytes. Until
  // commit the output is kept apart from the target, so every early return below leaves an
  // existing file untouched.
  AtomicFileWriter writer(std::filesystem::path(name), AtomicWriteOptions{options.failAfterBytes});
  if (!writer.open()) {
    prompt.error(fileMessage("Could not create the file ..\n\n", name));
    return {ChannelExportStatus::CreateFailed};
  }
  // Every write failure shows the same message and differs only in the status returned.
  const auto writeFailed = [&](ChannelExportStatus status) {
    prompt.error(fileMessage("Could not write to the file ..\n\n", name));
    return ChannelExportResult{status};
  };
  if (!writer.write(asBytes(channelCsvHeader() + "\n")))
    return writeFailed(ChannelExportStatus::HeaderWriteFailed);

  const ListSectionLayout channels = listSectionLayout(slot.sections, ListSectionId::Channels);
  const int used = usedCount(slot, channels);
  std::string line;
  for (int i = 0; i < used; ++i) {
    const std::span<const uint8_t> record = listRecord(slot, channels, i);
    line.clear();
    appendChannelCsvLine(
        line, record,
        channelCsvName(decodeTextField(record.subspan(ChannelRecord::kName), kNameUnits, i + 1)));
    if (!writer.write(asBytes(line))) return writeFailed(ChannelExportStatus::LineWriteFailed);
  }
  // commit can still fail after every write succeeded. A short write at commit is put on the lines
  // when there were any, and otherwise on the header, because with 0 channels only the header was
  // written. CannotCreate leaves the switch and reaches the create-failed message below.
  switch (writer.commit()) {
    case WriteStatus::Ok: return {ChannelExportStatus::Exported, used};
    case WriteStatus::ShortWrite:
      return writeFailed(used > 0 ? ChannelExportStatus::LineWriteFailed
                                  : ChannelExportStatus::HeaderWriteFailed);
    case WriteStatus::CannotCreate: break;
  }
  prompt.error(fileMessage("Could not create the file ..\n\n", name));
  return {ChannelExportStatus::CreateFailed};
}

ChannelImportResult importChannels(c_codeplug& slot, std::string_view fileName, Prompt& prompt) {
  if (!slot.holdsCodeplug()) return {ChannelImportStatus::NoCodeplug};
  const std::string name = trimmedBlanks(fileName);
  if (name.empty()) return {ChannelImportStatus::NoFileName};
  const std::filesystem::path path(name);
  std::error_code error;
  // error keeps the filesystem calls from throwing. A missing file fails here. For a directory the
  // stream is never opened, so is_open is false and the result is OpenFailed.
  if (!std::filesystem::exists(path, error)) {
    prompt.error(fileMessage("Could not open the file ..\n\n", name));
    return {ChannelImportStatus::FileMissing};
  }
  std::ifstream in;
  if (!std::filesystem::is_directory(path, error)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    prompt.error(fileMessage("Could not open the file ..\n\n", name));
    return {ChannelImportStatus::OpenFailed};
  }
  // The size comes from seeking to the end. tellg gives -1 on failure, and the stream state
  // catches a failed seek back to the start.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0 || !in) {
    prompt.error(fileMessage("Could not seek through file ..\n\n", name));
    return {ChannelImportStatus::SeekFailed};
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short read is refused outright, so part of a file is never imported.
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    prompt.error(fileMessage("Could not read the file ..\n\n", name));
    return {ChannelImportStatus::ReadFailed};
  }
  // Imported is returned even when nothing was stored. code() is then 0, which channelImportReport
  // words as a failure, and importChannelBytes has already told the reason.
  return {ChannelImportStatus::Imported, importChannelBytes(slot, bytes, prompt)};
}

int importChannelBytes(c_codeplug& slot, std::span<const uint8_t> bytes, Prompt& prompt) {
  if (!slot.holdsCodeplug()) return 0;
  // However many lines it stores, an import is undone as a whole.
  UndoCommand command(&slot, "Import channels");
  const ChannelCsvLimits limits = limitsOf(slot);
  std::array<uint8_t, kChannelRecordSize> newChannel{};
  initChannelRecord(newChannel, limits.family, limits.bandAIndex, u"");
  ChannelsByName channels(slot);

  int lineNumber = 0;
  int readable = 0;
  int stored = 0;
  bool headerSeen = false;
  std::string line;
  std::vector<std::string> fields;
  std::array<uint8_t, kChannelRecordSize> record{};
  size_t at = 0;
  while (at < bytes.size()) {
    // Every byte outside 32..127 but the line ends becomes a space: the file
    // is 8-bit text, and only ASCII is taken from it.
    line.clear();
    for (; at < bytes.size() && !isLineEnd(bytes[at]); ++at) {
      const uint8_t b = bytes[at];
      line += (b >= 32 && b <= 127) ? static_cast<char>(b) : ' ';
    }
    // The increment steps over the one line-end byte that stopped the scan, or past the end after
    // the last line. Example: "a\r\nb" gives "a", then an empty line between CR and LF, then "b".
    ++at;
    // Empty lines are not counted, so lineNumber counts non-empty lines and not physical ones. A
    // line of blanks is counted but then skipped.
    if (line.empty()) continue;
    ++lineNumber;
    const std::string trimmedLine = trimmedBlanks(line);
    if (trimmedLine.empty()) continue;
    splitChannelCsvLine(trimmedLine, fields);
    // Lines with fewer than 52 fields are skipped silently both before and after the header, so
    // only the first line with enough fields is tested as the header.
    if (fields.size() < kChannelCsvColumns) continue;
    if (!headerSeen) {
      if (!isChannelCsvHeader(fields)) {
        prompt.error("error: invalid header line on line " + std::to_string(lineNumber) + ".");
        // A wrong header stops the import at once. stored is still 0 here because nothing is
        // stored before the header.
        return stored;
      }
      headerSeen = true;
      continue;
    }
    // Each data line starts from a fresh copy of the template, so the partial writes of a refused
    // line never carry into the next one.
    record = newChannel;
    if (!readChannelCsvLine(fields, limits, record)) continue;
    ++readable;
    // readable counts lines that parsed and stored counts those the list took, so the two separate
    // an unreadable file from a full list.
    if (channels.store(record)) ++stored;
  }
  // An empty file, or one with only the header, arrives here with readable 0 and gets the
  // cannot-read message.
  if (stored == 0) {
    prompt.error(readable == 0 ? "error: no channel line could be read."
                               : "error: the channel list is full, no channel could be added.");
  }
  return stored;
}

std::string channelExportReport(const ChannelExportResult& result, std::string_view fileName) {
  const int code = result.code();
  const std::string name(fileName);
  // A result of 0 channels is reported as a failure, like the negative codes.
  return code > 0 ? "Exported " + std::to_string(code) + " channels too .. \n\n" + name
                  : "Failed to export channels too .. \n\n" + name;
}

std::string channelImportReport(const ChannelImportResult& result, std::string_view fileName) {
  const int code = result.code();
  const std::string name(fileName);
  return code > 0 ? "Imported " + std::to_string(code) + " channels from .. \n\n" + name
                  : "Failed to import channels from .. \n\n" + name;
}

std::string withCsvExtension(std::string_view fileName) {
  // Only the first ".csv" found is tested. "a.CSV" is kept as it is, while "a.csv.csv" has its
  // first match at 1, and 1 + 4 != 9, so it becomes "a.csv.csv.csv".
  const std::string lower = asciiLowerCased(fileName);
  const size_t first = lower.find(".csv");
  if (first != std::string::npos && first + 4 == lower.size()) return std::string(fileName);
  return std::string(fileName) + ".csv";
}

}  // namespace tamberlin
