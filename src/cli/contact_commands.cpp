/*
 * Implements contacts-export and contacts-import for the command line; each loads a codeplug into
 * the command line slot and hands it to the contact exchange routines. Bad arguments exit with 2,
 * a failed load, exchange or save exits with 1, and success exits with 0. A successful outcome's
 * report goes to stdout.
 */
#include "cli/contact_commands.h"

#include <ostream>

#include "cli/codeplug_slot.h"
#include "cli/stream_prompt.h"
#include "exchange/contact_exchange.h"
#include "session/ccommon.h"

namespace tamberlin {

const char* const kContactUsage =
    "       tamberlin-cli contacts-export CODEPLUG OUT.txt|OUT.csv\n"
    "       tamberlin-cli contacts-import CODEPLUG IN.txt|IN.csv [-o OUT]\n";

namespace {

int usage(std::ostream& err) {
  err << "usage:\n" << kContactUsage;
  return 2;
}

}  // namespace

int contactsExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) return usage(err);
  CCommon common;
  StreamPrompt prompt(err);
  if (!loadCodeplugFile(common, args[1], prompt, err)) {
    err << "Could not open " << args[1] << "\n";
    return 1;
  }
  const ContactExportOutcome outcome = exportContacts(common.slot(kCliSlot), args[2], prompt);
  if (outcome.code() < 1) {
    // An outcome code below 1 is a failure; its report goes to stderr with the code in brackets
    // after it.
    err << contactExportReport(outcome, args[2]) << " [" << outcome.code() << "]\n";
    return 1;
  }
  out << contactExportReport(outcome, args[2]) << "\n";
  return 0;
}

int contactsImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positional;
  std::string target;
  for (size_t i = 1; i < args.size(); ++i) {
    // -o takes the next argument, and a later -o replaces an earlier one. A trailing -o falls
    // through to the dash check below and is a usage error, as is any other dash argument.
    if (args[i] == "-o" && i + 1 < args.size()) {
      target = args[++i];
    } else if (args[i].starts_with("-")) {
      return usage(err);
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 2) return usage(err);
  // Without -o the import is saved over the codeplug it was read from.
  if (target.empty()) target = positional[0];
  CCommon common;
  StreamPrompt prompt(err);
  if (!loadCodeplugFile(common, positional[0], prompt, err)) {
    err << "Could not open " << positional[0] << "\n";
    return 1;
  }
  const ContactImportOutcome outcome = importContacts(common.slot(kCliSlot), positional[1], prompt);
  if (outcome.code() < 1) {
    err << contactImportReport(outcome, positional[1]) << " [" << outcome.code() << "]\n";
    return 1;
  }
  // The codeplug is written only after a successful import, and the report is printed only once
  // the save has succeeded.
  if (!saveCodeplugFile(common, target, err)) return 1;
  out << contactImportReport(outcome, positional[1]) << "\n";
  return 0;
}

}  // namespace tamberlin
