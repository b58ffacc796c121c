/*
 * Reports the version macros and this file's compile date and time.
 */
#include "session/build_info.h"

namespace tamberlin {

BuildInfo buildInfo() {
  return {TAMBERLIN_VERSION_MAJOR, TAMBERLIN_VERSION_MINOR, TAMBERLIN_VERSION_PATCH, __DATE__, __TIME__};
}

}  // namespace tamberlin
