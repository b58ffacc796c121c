#include "app/font_warm_up.h"

#ifdef TAMBERLIN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tamberlin {

FontWarmUp::FontWarmUp() {
#ifdef TAMBERLIN_HAVE_FONTCONFIG
  // FcInit sets the library's current configuration once; Qt's own call
  // afterwards finds it in place.
  thread_ = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp() { wait(); }

void FontWarmUp::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace tamberlin
