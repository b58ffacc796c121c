/*
 * Drives a radio from the command line, either a real one over libusb or a simulated one kept in a
 * folder, and also builds user-database flash images offline. radioCommand checks the words
 * against kCommands and the options each command may take. It then builds a RadioSession, which
 * owns the driver, the clock, the link and the operations. Any input file is read before the radio
 * is touched; then the first radio found is picked and one operation runs. A simulated radio's
 * memories are loaded from its folder before the operation and saved back after it, even when the
 * operation failed.
 */
#include "cli/radio_commands.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/codeplug_slot.h"
#include "cli/program_location.h"
#include "cli/stream_prompt.h"
#include "codeplug/radio_models.h"
#include "databases/user_database.h"
#include "radio/firmware_container.h"
#include "radio/firmware_file.h"
#include "radio/libusb_driver.h"
#include "radio/radio_link.h"
#include "radio/radio_messages.h"
#include "radio/radio_operations.h"
#include "radio/simulated_radio.h"
#include "radio/simulated_radio_files.h"
#include "radio/usb_device.h"
#include "radio/user_database_image.h"
#include "session/ccommon.h"
#include "session/radio_user_list.h"
#include "support/atomic_file.h"
#include "support/clock.h"

namespace tamberlin {

const char* const kRadioUsage =
    "       tamberlin-cli radio-list [RADIO]\n"
    "       tamberlin-cli radio-read OUT.rdt [RADIO]\n"
    "       tamberlin-cli radio-write IN.rdt [--dir DIR] [RADIO]\n"
    "       tamberlin-cli radio-firmware FILE.bin [RADIO]\n"
    "       tamberlin-cli radio-flash-dump OUT.bin [RADIO]\n"
    "       tamberlin-cli radio-flash-erase [RADIO]\n"
    "       tamberlin-cli radio-write-userdb [--dir DIR] [RADIO]\n"
    "         RADIO: --simulated DIR [--simulated-chip W25Q128FV|W25Q80BL] [--firmware-mode]\n"
    "       tamberlin-cli firmware-check FILE.bin\n"
    "       tamberlin-cli userdb-image --flash-size N [--dir DIR] OUT.bin\n";

namespace fs = std::filesystem;

namespace {

// One parse is shared by every radio command and by userdb-image, and each command then refuses
// the fields it does not take. The simulated flash defaults to 0x1000000 bytes (16 MiB) with the
// default JEDEC id; --simulated-chip W25Q80BL replaces both.
struct RadioArgs {
  std::optional<fs::path> simulated;
  uint32_t simulatedJedecId = SimulatedRadio::kDefaultJedecId;
  size_t simulatedFlashSize = 0x1000000;
  bool firmwareMode = false;
  std::optional<fs::path> dir;
  std::optional<size_t> flashSize;
  std::vector<std::string> positional;
};

// Accepts decimal, or hexadecimal after 0x or 0X, with no sign, spaces or trailing text. For
// example, "0x1000000" gives 16777216, while "0x", "12k" and a value too large for size_t all give
// nullopt.
std::optional<size_t> parseSize(const std::string& text) {
  size_t value = 0;
  const bool hex = text.starts_with("0x") || text.starts_with("0X");
  const char* first = text.data() + (hex ? 2 : 0);
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value, hex ? 16 : 10);
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

// Follows the same rules as the database parser. args[0] is the command name, an option that needs
// a value counts only with a following word, and any other word starting with -- makes the whole
// parse nullopt.
std::optional<RadioArgs> parseArgs(const std::vector<std::string>& args) {
  RadioArgs parsed;
  for (size_t i = 1; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--simulated" && hasValue) {
      parsed.simulated = args[++i];
    } else if (args[i] == "--simulated-chip" && hasValue) {
      const std::string chip = args[++i];
      // W25Q80BL switches to its own id and a 0x100000-byte flash. W25Q128FV keeps the defaults,
      // and any other chip name fails the parse.
      if (chip == "W25Q80BL") {
        parsed.simulatedJedecId = 0xEF4014;
        parsed.simulatedFlashSize = 0x100000;
      } else if (chip != "W25Q128FV") {
        return std::nullopt;
      }
    } else if (args[i] == "--firmware-mode") {
      parsed.firmwareMode = true;
    } else if (args[i] == "--dir" && hasValue) {
      parsed.dir = args[++i];
    } else if (args[i] == "--flash-size" && hasValue) {
      // A size that parseSize rejects fails the whole parse rather than leaving flashSize unset.
      parsed.flashSize = parseSize(args[++i]);
      if (!parsed.flashSize) return std::nullopt;
    } else if (args[i].starts_with("--")) {
      return std::nullopt;
    } else {
      parsed.positional.push_back(args[i]);
    }
  }
  return parsed;
}

int usage(std::ostream& err) {
  err << "usage:\n" << kRadioUsage;
  return 2;
}

// The radio's log lines as they come on stdout; the progress bar as a line
// on stderr every tenth of the way.
class CliObserver final : public RadioLinkObserver {
 public:
  CliObserver(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  // std::endl flushes each line, so log lines show as they come even when out is a pipe.
  void logLine(const std::string& text) override { out_ << text << std::endl; }
  // Maps position onto tenths of RadioLink::kProgressMaximum and prints only when the tenth
  // changes, so a run of calls within one tenth prints once; tenth 0 is never printed. Example:
  // with a maximum of 1000, positions 100 to 199 all give tenth 1 and a single "progress: 10%".
  void setProgress(int position) override {
    const int tenth = position * 10 / RadioLink::kProgressMaximum;
    if (tenth == lastTenth_) return;
    lastTenth_ = tenth;
    if (tenth > 0) err_ << "progress: " << tenth * 10 << "%" << std::endl;
  }

 private:
  std::ostream& out_;
  std::ostream& err_;
  // Starts at 0, so the first move into a non-zero tenth prints.
  int lastTenth_ = 0;
};

// One radio (the first one found, or the simulated one) with the link and
// the operations over it. The simulated radio's waits run on a clock that
// does not sleep, and its memories are kept in its folder.
class RadioSession {
 public:
  // Members are built in declaration order. observer_ and prompt_ are ready before link_ and
  // operations_ are given them, and the driver and clock exist before link_ is built. The
  // constructor only wires these up; the simulated radio's files are read later by load().
  RadioSession(const RadioArgs& args, const CCommon& common, std::ostream& out, std::ostream& err)
      : observer_(out, err), prompt_(err), simulatedFolder_(args.simulated) {
    if (simulatedFolder_) {
      simulated_ = std::make_unique<SimulatedRadio>();
      simulated_->setRecordRequests(false);
      simulated_->setFlashChip(args.simulatedJedecId, args.simulatedFlashSize);
      // A radio fresh from the factory holds a blank codeplug.
      const auto& blank = common.blankTemplate(TemplateId::BlankMd390);
      // Only kKib256ImageSize bytes starting at kMemoryImageOffset of the blank template become
      // the radio's memory. radio-read reads into the same window.
      simulated_->setCodeplug(std::span<const uint8_t>(blank).subspan(kMemoryImageOffset, kKib256ImageSize));
      if (args.firmwareMode) simulated_->setMode(SimulatedRadio::Mode::Firmware);
      fakeClock_ = std::make_unique<FakeClock>(std::chrono::microseconds(100));
      // Backups are named by the day and time the user ran the command.
      fakeClock_->setWallTime(std::chrono::system_clock::now());
    } else {
      // A real radio goes through libusb and runs on the steady clock.
      libusb_ = std::make_unique<LibusbDriver>();
    }
    link_ = std::make_unique<RadioLink>(driver(), clock(), observer_);
    operations_ = std::make_unique<RadioOperations>(*link_, prompt_);
  }

  // false with a message when the simulated radio's files cannot be used.
  bool load(std::ostream& err) {
    // A real radio has no files, so load and save succeed without doing anything.
    if (!simulated_) return true;
    std::string error;
    if (loadSimulatedRadio(*simulated_, *simulatedFolder_, error)) return true;
    err << error << "\n";
    return false;
  }
  bool save(std::ostream& err) {
    if (!simulated_) return true;
    std::string error;
    if (saveSimulatedRadio(*simulated_, *simulatedFolder_, error)) return true;
    err << error << "\n";
    return false;
  }

  // Enumerates through the session's driver, whether real or simulated.
  std::vector<t_usb_device> radios() {
    std::vector<t_usb_device> found;
    EnumerateRadios(driver(), found);
    return found;
  }
  // The first radio's path, or empty (told on `err`).
  std::string firstRadio(std::ostream& err) {
    // When several radios are found only the first is used, and its path is set on the link before
    // any operation runs.
    const auto found = radios();
    if (found.empty()) {
      err << "No radio found. Plug in the radio with its programming cable and switch it on.\n";
      return {};
    }
    link_->setDevicePath(found.front().path);
    return found.front().path;
  }

  RadioOperations& operations() { return *operations_; }
  Prompt& prompt() { return prompt_; }

 private:
  // The constructor creates exactly one of simulated_ and libusb_, so this always returns a live
  // driver.
  UsbDriver& driver() { return simulated_ ? static_cast<UsbDriver&>(*simulated_) : *libusb_; }
  // The fake clock exists only with a simulated radio, so a real radio always runs on the steady
  // clock.
  Clock& clock() { return fakeClock_ ? static_cast<Clock&>(*fakeClock_) : SteadyClock::instance(); }

  CliObserver observer_;
  StreamPrompt prompt_;
  std::optional<fs::path> simulatedFolder_;
  std::unique_ptr<SimulatedRadio> simulated_;
  std::unique_ptr<LibusbDriver> libusb_;
  std::unique_ptr<FakeClock> fakeClock_;
  std::unique_ptr<RadioLink> link_;
  std::unique_ptr<RadioOperations> operations_;
};

// --dir wins; otherwise the data folder of the program installed beside this tool is used.
fs::path databaseFolder(const RadioArgs& args) {
  if (args.dir) return *args.dir;
  return currentProgramLocation().dataDirectory;
}

// radio-write keeps the radio's earlier codeplug in "backups" of the data
// folder; a simulated radio keeps its own beside its memories.
fs::path backupFolder(const RadioArgs& args) {
  // --dir takes precedence over the simulated folder. For example, --simulated sim alone gives
  // sim/backups, while adding --dir data gives data/backups.
  if (!args.dir && args.simulated) return *args.simulated / "backups";
  return databaseFolder(args) / "backups";
}

// The user database of a data folder as the program holds it; empty when
// there is none.
SharedRecords loadUserDatabase(CCommon& common, const fs::path& folder) {
  // The records are read back from common after the load rather than from the local UserDatabase.
  // A missing file gives an empty set.
  UserDatabase database(common, folder);
  database.load(database.filePath());
  // The caller keeps the only handle, so the records can go once used.
  SharedRecords records = common.userDatabase();
  common.setUserDatabase(nullptr);
  return records;
}

// Every result other than Done maps to exit code 1.
int exitCode(RadioOperationResult result) { return result == RadioOperationResult::Done ? 0 : 1; }

// The command's name and the exact number of positional words it needs; radioCommand rejects any
// other count.
struct CommandShape {
  const char* name;
  size_t positional;
};
constexpr CommandShape kCommands[] = {
    {"radio-list", 0},       {"radio-read", 1},        {"radio-write", 1},       {"radio-firmware", 1},
    {"radio-flash-dump", 1}, {"radio-flash-erase", 0}, {"radio-write-userdb", 0}};

}  // namespace

// Lets the caller send a command word here before radioCommand checks its arguments.
bool isRadioCommand(const std::string& name) {
  return std::any_of(std::begin(kCommands), std::end(kCommands),
                     [&name](const CommandShape& c) { return name == c.name; });
}

int radioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // args.at(0) throws for an empty list, so callers must pass at least the command name.
  const std::string& name = args.at(0);
  const auto parsed = parseArgs(args);
  const auto shape = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&name](const CommandShape& c) { return name == c.name; });
  // Usage errors are an unparsable line, an unknown command, the wrong positional count,
  // --flash-size (which only userdb-image takes), and --dir on any command other than the two that
  // read the data folder.
  if (!parsed || shape == std::end(kCommands) || parsed->positional.size() != shape->positional ||
      parsed->flashSize || (parsed->dir && name != "radio-write-userdb" && name != "radio-write")) {
    return usage(err);
  }
  CCommon common;
  RadioSession session(*parsed, common, out, err);
  // A simulated radio whose files cannot be read ends the command before any operation.
  if (!session.load(err)) return 1;

  if (name == "radio-list") {
    // radio-list prints one line per radio found, possibly none, and exits 0 without saving the
    // simulated radio's files.
    for (const t_usb_device& radio : session.radios()) out << displayText(radio) << "\n";
    return 0;
  }

  // What the command needs is read before the radio is touched.
  std::optional<std::vector<uint8_t>> firmware;
  if (name == "radio-firmware") {
    // A firmware file that cannot be read ends the command with 1 before a radio is looked for.
    firmware = readFirmwareFile(parsed->positional[0], session.prompt());
    if (!firmware) return 1;
  }
  // radio-write loads the codeplug into kCliSlot; the write below reads its buffer from there.
  if (name == "radio-write" && !loadCodeplugFile(common, parsed->positional[0], session.prompt(), err)) {
    err << "Cannot open " << parsed->positional[0] << "\n";
    return 1;
  }
  SharedRecords users;
  // For every other command users stays empty.
  if (name == "radio-write-userdb") users = loadUserDatabase(common, databaseFolder(*parsed));

  // From here on a radio is needed. When none is found the command ends with 1, and the simulated
  // radio's files are not saved.
  const std::string path = session.firstRadio(err);
  if (path.empty()) return 1;
  RadioOperations& operations = session.operations();
  // Starts as Failed; every name that kCommands allows past the radio-list return has a branch
  // below.
  RadioOperationResult result = RadioOperationResult::Failed;
  if (name == "radio-read") {
    // The read fills the memory window of a blank template, so the bytes outside the window come
    // from the template when the file is saved.
    std::vector<uint8_t> codeplug = common.blankTemplate(TemplateId::BlankMd390);
    result = operations.readCodeplug(
        path, std::span<uint8_t>(codeplug).subspan(kMemoryImageOffset, kKib256ImageSize));
    if (result == RadioOperationResult::Done) {
      // The read codeplug is placed in kCliSlot and then saved to the positional path; a save
      // failure turns Done into Failed.
      common.place(kCliSlot, kModelMd390, "", codeplug);
      if (!saveCodeplugFile(common, parsed->positional[0], err)) result = RadioOperationResult::Failed;
    }
  } else if (name == "radio-write") {
    // The backup folder is set before the write starts.
    operations.setBackupFolder(backupFolder(*parsed));
    result = operations.writeCodeplug(path, common.slot(kCliSlot)->buffer);
  } else if (name == "radio-firmware") {
    result = operations.writeFirmware(path, *firmware);
  } else if (name == "radio-flash-dump") {
    // The flash dump asks for its file name through a callback, and this callback always answers
    // with the positional path.
    result = operations.readFlashChip(path, [&] { return std::optional(parsed->positional[0]); });
  } else if (name == "radio-flash-erase") {
    result = operations.eraseUserDatabase(path);
  } else if (name == "radio-write-userdb") {
    // The records are moved into the list, so users is empty afterwards.
    RecordSetUsers list(std::move(users));
    result = operations.writeUserDatabase(path, list);
  }
  // The simulated radio's memories are written back whatever the result was. A failed save
  // overrides the result with exit code 1.
  if (!session.save(err)) return 1;
  return exitCode(result);
}

int firmwareCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Takes exactly one word, the file; an option in its place is a usage error.
  if (args.size() != 2 || args[1].starts_with("--")) return usage(err);
  StreamPrompt prompt(err);
  const auto file = readFirmwareFile(args[1], prompt);
  if (!file) return 1;
  // The container is checked against the link's default block size. Its lines are printed even
  // when the check fails.
  const FirmwareCheckResult checked = checkFirmwareContainer(*file, RadioLink::kDefaultBlockSize);
  for (const std::string& line : checked.lines) out << line << "\n";
  if (!checked.ok()) return 1;
  // The firmware length is the file size minus the container overhead.
  out << "firmware: " << file->size() - kFirmwareContainerOverhead << " bytes from 0x0800C000\n";
  return 0;
}

// Reuses the radio option parser. --flash-size and one output path are required, --dir is
// optional, and --simulated and --firmware-mode are refused.
int userDatabaseImageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseArgs(args);
  if (!parsed || !parsed->flashSize || parsed->positional.size() != 1 || parsed->simulated ||
      parsed->firmwareMode) {
    return usage(err);
  }
  CCommon common;
  const RecordSetUsers users(loadUserDatabase(common, databaseFolder(*parsed)));
  // An empty or missing database gives no image and exits 1.
  if (users.size() == 0) {
    err << radio_messages::kNoDatabase << "\n";
    return 1;
  }
  UserDatabaseImage image;
  // The image is built in memory first, so nothing is written when it cannot be built.
  switch (buildUserDatabaseImage(users, *parsed->flashSize, image)) {
    case UserImageResult::Ok: break;
    case UserImageResult::NoFlashSize: err << radio_messages::kNoSpiFlashSize << "\n"; return 1;
    case UserImageResult::NotEnoughMemory: err << radio_messages::kImageNotEnoughMemory << "\n"; return 1;
  }
  const std::string& target = parsed->positional[0];
  // Only a status of Ok counts as success; any other status reports the target and exits 1.
  if (writeFileAtomically(target, image.bytes) != WriteStatus::Ok) {
    err << "Could not create file .. " << target << "\n";
    return 1;
  }
  // Prints the users written beside the database total, so a difference between the two shows.
  out << "image: " << image.bytes.size() << " bytes, " << image.usersWritten << " of " << users.size()
      << " users\n";
  return 0;
}

}  // namespace tamberlin
