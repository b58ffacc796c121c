/*
 * Connects a conversion to the session's slots. It finds the first empty slot, converts the chosen
 * slot's codeplug, shows the loss report, and places the result only after the user answers Yes.
 */
#include "session/convert_slot.h"

#include <string>

#include "codeplug/radio_models.h"
#include "session/ccommon.h"
#include "session/convert_codeplug.h"
#include "support/prompt.h"

namespace tamberlin {

std::optional<int> firstFreeSlot(const CCommon& common) {
  for (int slot = 0; slot < CCommon::kSlotCount; ++slot) {
    // Slots are tried from 0 upwards, and the first without a codeplug is used.
    if (!common.slot(slot)->holdsCodeplug()) return slot;
  }
  return std::nullopt;
}

ConvertSlotOutcome convertIntoFreeSlot(CCommon& common, int sourceSlot, int targetModel, Prompt& prompt) {
  const c_codeplug* source = common.slot(sourceSlot);
  if (source == nullptr || !source->holdsCodeplug()) return {ConvertSlotResult::NoCodeplug};
  // The free slot is looked for before converting, so a full session stops without doing the
  // conversion work.
  const std::optional<int> free = firstFreeSlot(common);
  if (!free) {
    prompt.error(std::string(kNoFreeSlotText));
    return {ConvertSlotResult::NoFreeSlot};
  }
  const RadioModel* model = radioModel(targetModel);
  Conversion conversion;
  // An unknown model and any failed conversion give the same message and result.
  if (model == nullptr || convertCodeplug(*source, targetModel, common.blankTemplate(model->blankTemplate),
                                          conversion) != ConvertResult::Converted) {
    prompt.error(std::string(kConvertFailedText));
    return {ConvertSlotResult::Failed};
  }
  std::string text = "Converted to " + std::string(model->menuItem) + " .. \n\n";
  // A dash in front of each kind keeps the kinds apart where the box wraps a line.
  for (const std::string& line : conversionReportLines(conversion.losses)) text += "- " + line + "\n";
  text += "\nPut the new code plug into slot " + std::to_string(*free + 1) + " ? ";
  if (prompt.show(PromptIcon::Question, text, PromptButtons::YesNo, PromptAnswer::Yes) != PromptAnswer::Yes)
    return {ConvertSlotResult::Declined};
  // Placed with an empty name argument, so Save later needs Save As.
  if (common.place(*free, targetModel, {}, conversion.bytes) != PlaceResult::Placed) {
    prompt.error(std::string(kConvertFailedText));
    return {ConvertSlotResult::Failed};
  }
  return {ConvertSlotResult::Placed, *free};
}

}  // namespace tamberlin
