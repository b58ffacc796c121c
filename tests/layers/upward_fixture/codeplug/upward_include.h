#pragma once

// A deliberately wrong include, for the test of the include check.
#include "session/ccommon.h"
