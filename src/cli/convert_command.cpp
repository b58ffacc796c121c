/*
 * Implements the convert command. It loads IN, converts it to MODEL with that model's blank
 * template, places the result in the command line slot, saves it to OUT and prints what could not
 * be carried over. Argument errors exit with 2 and any later failure exits with 1.
 */
#include "cli/convert_command.h"

#include <ostream>

#include "cli/codeplug_slot.h"
#include "cli/stream_prompt.h"
#include "codeplug/radio_models.h"
#include "session/ccommon.h"
#include "session/convert_codeplug.h"

namespace tamberlin {

const char* const kConvertUsage =
    "       tamberlin-cli convert IN MODEL OUT    (what could not be carried on stdout)\n";

int convertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 4) {
    err << "usage:\n" << kConvertUsage;
    return 2;
  }
  const auto model = modelCodeForMenuItem(args[2]);
  if (!model) {
    err << "Unknown radio type.\nusage:\n" << kConvertUsage;
    return 2;
  }
  CCommon common;
  StreamPrompt prompt(err);
  if (!loadCodeplugFile(common, args[1], prompt, err)) return 1;
  // Receives the new model code, the bytes and the losses; it is read only when Converted is
  // returned.
  Conversion conversion;
  const ConvertResult result = convertCodeplug(
      *common.slot(kCliSlot), *model, common.blankTemplate(radioModel(*model)->blankTemplate), conversion);
  if (result != ConvertResult::Converted) {
    err << "Could not convert the code plug\n";
    return 1;
  }
  // Placing the converted bytes in the slot is what makes the save below write the converted
  // codeplug rather than IN.
  if (common.place(kCliSlot, conversion.modelCode, {}, conversion.bytes) != PlaceResult::Placed) {
    err << "Could not convert the code plug\n";
    return 1;
  }
  if (!saveCodeplugFile(common, args[3], err)) return 1;
  out << conversionReportText(conversion.losses);
  return 0;
}

}  // namespace tamberlin
