// The HTTP module's entry point: the only code of the module besides the
// libcurl backend itself.
#include "databases/http_module.h"

#ifdef _WIN32
#define TAMBERLIN_EXPORT __declspec(dllexport)
#else
#define TAMBERLIN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" TAMBERLIN_EXPORT tamberlin::HttpClient* tamberlinCreateHttpClient(
    const tamberlin::CurlHttpClientOptions* options) {
  return new tamberlin::CurlHttpClient(options != nullptr ? *options : tamberlin::CurlHttpClientOptions{});
}
