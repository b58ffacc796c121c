#pragma once

#include "codeplug/list_engine.h"

namespace tamberlin {

// The channels' scan list numbers (channel byte 11), kept pointing at the same
// lists when lists are inserted, moved or deleted.
ListReferences& scanListReferences();

}  // namespace tamberlin
