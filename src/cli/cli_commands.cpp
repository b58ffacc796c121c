/*
 * Dispatches tamberlin-cli arguments to a command by their first word and implements the info, new
 * and normalize commands itself. Each command builds its own CCommon, works in the single command
 * line slot and returns the process exit code. That code is 0 on success, 1 for a failed load,
 * save or placement, and 2 for bad arguments or an unknown command. The usage text is assembled
 * from each command group's usage string, so a new group needs its text added to printUsage as
 * well as its name to runCli.
 */
#include "cli/cli_commands.h"

#include <iostream>

#include "cli/channel_commands.h"
#include "cli/codeplug_info.h"
#include "cli/codeplug_slot.h"
#include "cli/contact_commands.h"
#include "cli/convert_command.h"
#include "cli/database_commands.h"
#include "cli/dump_commands.h"
#include "cli/radio_commands.h"
#include "cli/repeater_commands.h"
#include "cli/stream_prompt.h"
#include "session/ccommon.h"
#include "support/regular_file.h"

namespace tamberlin {

namespace {

const char* const kUsage =
    "usage: tamberlin-cli info [--json] FILE\n"
    "       tamberlin-cli new MODEL OUT    (MODEL: MD380 MD390 UV380 UV390 MD9600 MD2017 DM-1701)\n"
    "       tamberlin-cli normalize IN OUT\n"
    "       tamberlin-cli --help | --version\n";

// Concatenates every group's usage lines in a fixed order; the caller picks stdout for requested
// help and stderr for errors.
void printUsage(std::ostream& stream) {
  stream << kUsage << kChannelUsage << kDatabaseUsage << kRepeaterUsage << kContactUsage << kRadioUsage
         << kConvertUsage << kDumpUsage;
}

// The file as it is on disk (a codeplug is at most a few hundred KiB).
std::vector<uint8_t> readWholeFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  // The cap 16u << 20 is 16 MiB.
  readRegularFile(path, 16u << 20, bytes);
  return bytes;
}

// Loads as the program's Open does, with its messages on stderr.
bool loadInto(CCommon& common, const std::string& path, std::ostream& err) {
  StreamPrompt prompt(err);
  return loadCodeplugFile(common, path, prompt, err);
}

// Maps the save outcome to an exit code: 0 when saved, 1 otherwise.
int saveSlot(CCommon& common, const std::string& path, std::ostream& err) {
  return saveCodeplugFile(common, path, err) ? 0 : 1;
}

// The --json flag and the path may come in either order and --json may repeat, but a second path
// is a usage error.
int infoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool json = false;
  std::string path;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--json") {
      json = true;
    } else if (path.empty()) {
      path = args[i];
    } else {
      err << kUsage;
      return 2;
    }
  }
  if (path.empty()) {
    err << kUsage;
    return 2;
  }
  CCommon common;
  if (!loadInto(common, path, err)) return 1;
  // The file is read again from disk so describeSlot can compare the raw bytes with the slot's
  // loaded, possibly normalised, buffer.
  const CodeplugInfo info = describeSlot(common, kCliSlot, readWholeFile(path));
  out << (json ? infoJson(info) : infoText(info));
  return 0;
}

int newCommand(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 3) {
    err << kUsage;
    return 2;
  }
  // An unknown model name is a usage error (2), not a failure (1).
  const auto model = modelCodeForMenuItem(args[1]);
  if (!model) {
    err << "Unknown radio type.\n" << kUsage;
    return 2;
  }
  CCommon common;
  StreamPrompt prompt(err);
  // Any placement outcome other than Placed fails with 1 before anything is written.
  if (common.newCodeplug(kCliSlot, *model, prompt) != PlaceResult::Placed) return 1;
  return saveSlot(common, args[2], err);
}

// Loading applies the program's normalisation and saving writes the slot back out, so OUT holds
// the codeplug as Open leaves it.
int normalizeCommand(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 3) {
    err << kUsage;
    return 2;
  }
  CCommon common;
  if (!loadInto(common, args[1], err)) return 1;
  return saveSlot(common, args[2], err);
}

}  // namespace

// args[0] is the command name, yet every handler gets the full vector. Commands are checked in
// order and the first match runs; radio commands are recognised by isRadioCommand rather than by a
// single name. An empty list or an unknown command prints usage to stderr and returns 2.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    printUsage(err);
    return 2;
  }
  if (args[0] == "info") return infoCommand(args, out, err);
  if (args[0] == "new") return newCommand(args, err);
  if (args[0] == "normalize") return normalizeCommand(args, err);
  if (args[0] == "channels-export") return channelsExportCommand(args, out, err);
  if (args[0] == "channels-import") return channelsImportCommand(args, out, err);
  if (args[0] == "db-import") return databaseImportCommand(args, out, err);
  if (args[0] == "db-info") return databaseInfoCommand(args, out, err);
  if (args[0] == "db-search") return databaseSearchCommand(args, out, err);
  if (args[0] == "db-download") return databaseDownloadCommand(args, out, err);
  if (isRadioCommand(args[0])) return radioCommand(args, out, err);
  if (args[0] == "firmware-check") return firmwareCheckCommand(args, out, err);
  if (args[0] == "userdb-image") return userDatabaseImageCommand(args, out, err);
  if (args[0] == "rpt-import") return repeaterImportCommand(args, out, err);
  if (args[0] == "rpt-info") return repeaterInfoCommand(args, out, err);
  if (args[0] == "rpt-search") return repeaterSearchCommand(args, out, err);
  if (args[0] == "rpt-download") return repeaterDownloadCommand(args, out, err);
  if (args[0] == "contacts-export") return contactsExportCommand(args, out, err);
  if (args[0] == "contacts-import") return contactsImportCommand(args, out, err);
  if (args[0] == "convert") return convertCommand(args, out, err);
  if (args[0] == "dump") return dumpCommand(args, out, err);
  if (args[0] == "diff") return diffCommand(args, out, err);
  // Help that was asked for goes to stdout and exits with 0.
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    printUsage(out);
    return 0;
  }
  if (args[0] == "--version") {
    out << "tamberlin-cli " << TAMBERLIN_VERSION << "\n";
    return 0;
  }
  printUsage(err);
  return 2;
}

}  // namespace tamberlin
