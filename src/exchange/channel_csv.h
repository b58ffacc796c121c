#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Exporting a codeplug's channels to a CSV file and importing channels from
// one: an import updates the channel of the same name or appends a new one; it
// never inserts, deletes or renumbers.
namespace tamberlin {

class c_codeplug;
class Prompt;

enum class ChannelExportStatus : int {
  Exported = 0,  // the result is the number of lines written
  NoCodeplug = -1,
  NoFileName = -2,
  CreateFailed = -3,
  HeaderWriteFailed = -4,
  LineWriteFailed = -5,
};

struct ChannelExportResult {
  ChannelExportStatus status = ChannelExportStatus::Exported;
  int lines = 0;
  // The number of channel lines written, or the status's negative code.
  int code() const { return status == ChannelExportStatus::Exported ? lines : static_cast<int>(status); }
};

enum class ChannelImportStatus : int {
  Imported = 0,  // the result is the number of lines stored
  NoCodeplug = -1,
  NoFileName = -2,
  FileMissing = -3,
  OpenFailed = -4,
  SeekFailed = -5,
  ReadFailed = -6,
};

struct ChannelImportResult {
  ChannelImportStatus status = ChannelImportStatus::Imported;
  int stored = 0;
  // The number of channels stored (imported or updated), or the status's negative code.
  int code() const { return status == ChannelImportStatus::Imported ? stored : static_cast<int>(status); }
};

struct ChannelExportOptions {
  // Pretends the disk fills up after this many bytes (tests).
  std::optional<size_t> failAfterBytes;
};

// Writes the header and one line per used channel. The file appears only when
// complete: a failed export leaves an existing file as it was. File errors are
// told through the prompt.
ChannelExportResult exportChannels(const c_codeplug& slot, std::string_view fileName, Prompt& prompt,
                                   const ChannelExportOptions& options = {});

// Reads the file and stores its channels; file errors, a wrong header line and
// a file that stores nothing are told through the prompt.
ChannelImportResult importChannels(c_codeplug& slot, std::string_view fileName, Prompt& prompt);

// The import of file bytes already in memory: the number of lines stored.
int importChannelBytes(c_codeplug& slot, std::span<const uint8_t> bytes, Prompt& prompt);

// What the channel editor says after each operation.
std::string channelExportReport(const ChannelExportResult& result, std::string_view fileName);
std::string channelImportReport(const ChannelImportResult& result, std::string_view fileName);

// The name a save dialog's "*.csv" filter gives: ".csv" is appended unless the
// first ".csv" in the name ends it.
std::string withCsvExtension(std::string_view fileName);

}  // namespace tamberlin
