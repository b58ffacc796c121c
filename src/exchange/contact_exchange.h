#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "support/atomic_file.h"

namespace tamberlin {

class Prompt;
class c_codeplug;

// How a contact file is laid out, told by the last four characters of its name.
enum class ContactFileFormat { Sectioned, CommaSeparated };
// ".txt" (any case) is the sectioned key=value format, ".csv" the quoted one.
std::optional<ContactFileFormat> contactFileFormat(std::string_view path);

enum class ContactImportStatus : int {
  Ok = 0,
  NoCodeplug = -1,
  PathTooShort = -2,
  UnknownFormat = -3,
  CannotOpen = -3,
  TooFewFields = -4,
};

enum class ContactExportStatus : int {
  Ok = 0,
  NoCodeplug = -1,
  PathTooShort = -2,
  UnknownFormat = -3,
  CannotCreate = -4,
  WriteFailed = -5,
};

// `count`: contacts stored (updated plus appended) or written; the result
// the buttons judge is count when the status is Ok, else the status.
template <class Status>
struct ContactExchangeOutcome {
  Status status = Status::Ok;
  int count = 0;
  int code() const { return status == Status::Ok ? count : static_cast<int>(status); }
};
using ContactImportOutcome = ContactExchangeOutcome<ContactImportStatus>;
using ContactExportOutcome = ContactExchangeOutcome<ContactExportStatus>;

// Reads contacts into the slot's contact list: a contact whose call ID is
// already in the list is updated in place, any other is appended after the
// last used contact; nothing is inserted, deleted or moved, so every contact
// number held elsewhere stays valid. A full list ends the import quietly.
ContactImportOutcome importContacts(c_codeplug* slot, const std::string& path, Prompt& prompt);
// The same from an open stream; `path` is only for the messages.
ContactImportOutcome importContactStream(c_codeplug* slot, std::istream& in, ContactFileFormat format,
                                         const std::string& path, Prompt& prompt);

// Writes every used contact of the slot, atomically.
ContactExportOutcome exportContacts(c_codeplug* slot, const std::string& path, Prompt& prompt,
                                    const AtomicWriteOptions& writeOptions = {});

// The box texts of the Import and Export buttons.
std::string contactImportReport(const ContactImportOutcome& outcome, const std::string& path);
std::string contactExportReport(const ContactExportOutcome& outcome, const std::string& path);

}  // namespace tamberlin
