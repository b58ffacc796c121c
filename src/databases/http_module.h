#pragma once

#include <memory>

#include "databases/curl_http_client.h"

// libcurl and the thirty libraries behind it are loaded only when a download
// starts: the HTTP backend is a module of its own that the program opens
// then, so every other command and the window start without it.
namespace tamberlin {

// The module's one entry point, looked up by this name.
inline constexpr const char* kHttpModuleEntry = "tamberlinCreateHttpClient";
inline constexpr const char* kHttpModuleFile = "libtamberlin_http.so";
using CreateHttpClient = HttpClient* (*)(const CurlHttpClientOptions* options);

// An HttpClient that opens the module on its first request. When the module
// cannot be found or opened, every request fails with the internal-error code
// (nothing else changes).
class OnDemandHttpClient final : public HttpClient {
 public:
  explicit OnDemandHttpClient(CurlHttpClientOptions options = {});
  ~OnDemandHttpClient() override;
  int open(const HttpRequest& request, const std::atomic<bool>* cancel,
           std::unique_ptr<HttpResponse>& response) override;
  // Whether the module is loaded (tests: a command that does not download leaves it unloaded).
  static bool moduleLoaded();

 private:
  struct Loaded;
  CurlHttpClientOptions options_;
  std::unique_ptr<Loaded> loaded_;
};

}  // namespace tamberlin
