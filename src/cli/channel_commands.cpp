/*
 * Implements the channels-export and channels-import commands: each loads a codeplug into the
 * command line slot, hands it to the channel CSV exchange and reports the result code. Bad
 * arguments exit with 2, a failed load, exchange or save exits with 1, and success exits with 0.
 */
#include "cli/channel_commands.h"

#include <ostream>

#include "cli/codeplug_slot.h"
#include "cli/stream_prompt.h"
#include "exchange/channel_csv.h"
#include "session/ccommon.h"

namespace tamberlin {

const char* const kChannelUsage =
    "       tamberlin-cli channels-export CODEPLUG OUT.csv\n"
    "       tamberlin-cli channels-import CODEPLUG IN.csv [-o OUT]\n";

namespace {

// Prints the channel usage lines and returns 2, the exit code for bad arguments.
int usageError(std::ostream& err) {
  err << "usage:\n" << kChannelUsage;
  return 2;
}

}  // namespace

int channelsExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) return usageError(err);
  CCommon common;
  StreamPrompt prompt(err);
  if (!loadCodeplugFile(common, args[1], prompt, err)) return 1;
  const ChannelExportResult result = exportChannels(*common.slot(kCliSlot), args[2], prompt);
  // A code of zero or less is a failure and is reported in words on stderr; a positive code is
  // printed alone on stdout.
  if (result.code() <= 0) {
    err << channelExportReport(result, args[2]) << "\n";
    return 1;
  }
  out << result.code() << "\n";
  return 0;
}

int channelsImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  std::string output;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "-o") {
      // A second -o, or an -o with nothing after it, is a usage error.
      if (++i == args.size() || !output.empty()) return usageError(err);
      output = args[i];
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return usageError(err);
  // Without -o the import is written over the input codeplug.
  if (output.empty()) output = files[0];

  CCommon common;
  StreamPrompt prompt(err);
  if (!loadCodeplugFile(common, files[0], prompt, err)) return 1;
  const ChannelImportResult result = importChannels(*common.slot(kCliSlot), files[1], prompt);
  if (result.code() <= 0) {
    err << channelImportReport(result, files[1]) << "\n";
    return 1;
  }
  // Nothing is saved unless the import succeeded.
  if (!saveCodeplugFile(common, output, err)) return 1;
  out << result.code() << "\n";
  return 0;
}

}  // namespace tamberlin
