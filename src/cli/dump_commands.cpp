/*
 * Implements dump and diff by loading each codeplug file into its own CCommon and describing the
 * codeplug in the CLI slot. The description is then printed as text, or two descriptions are
 * compared record by record. If a file cannot be loaded, dump exits with 1 and diff with
 * kDiffLoadFailed. A wrong word count ends either command with 2.
 */
#include "cli/dump_commands.h"

#include <optional>
#include <ostream>

#include "cli/codeplug_slot.h"
#include "cli/stream_prompt.h"
#include "exchange/codeplug_description.h"
#include "exchange/codeplug_diff.h"
#include "exchange/codeplug_dump.h"
#include "session/ccommon.h"

namespace tamberlin {

const char* const kDumpUsage =
    "       tamberlin-cli dump CODEPLUG\n"
    "       tamberlin-cli diff A B    (exit 0 equal, 1 different, 3 a file could not be loaded)\n";

namespace {

// The description of a codeplug file loaded as the program's Open does;
// nothing, with the message on `err`, when it could not be loaded.
std::optional<std::vector<SectionDescription>> describeFile(const std::string& path, std::ostream& err) {
  // Each call uses a fresh CCommon, so the two files of a diff never share a slot.
  CCommon common;
  StreamPrompt prompt(err);
  if (!loadCodeplugFile(common, path, prompt, err)) return std::nullopt;
  return describeCodeplug(*common.slot(kCliSlot));
}

}  // namespace

int dumpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    err << "usage: tamberlin-cli dump CODEPLUG\n";
    return 2;
  }
  const auto sections = describeFile(args[1], err);
  if (!sections) return 1;
  out << dumpText(*sections);
  return 0;
}

int diffCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) {
    err << "usage: tamberlin-cli diff A B\n";
    return 2;
  }
  const auto before = describeFile(args[1], err);
  // When the first file fails to load, the second is never loaded, so only one load message
  // appears on err.
  if (!before) return kDiffLoadFailed;
  const auto after = describeFile(args[2], err);
  if (!after) return kDiffLoadFailed;
  const std::vector<RecordChange> changes = diffDescriptions(*before, *after);
  out << diffText(changes);
  // The change text is printed even when there are no changes; only whether the list is empty
  // decides the exit code.
  return changes.empty() ? kDiffEqual : kDiffDifferent;
}

}  // namespace tamberlin
