#pragma once

#include "exchange/codeplug_description.h"

namespace tamberlin {

class c_codeplug;

// The channel side of a codeplug description: the records built on channels.
SectionDescription zonesSection(c_codeplug& slot);
SectionDescription scanListsSection(c_codeplug& slot);
SectionDescription channelsSection(c_codeplug& slot);
// The two VFOs of the UV family.
SectionDescription vfoSection(c_codeplug& slot);

}  // namespace tamberlin
