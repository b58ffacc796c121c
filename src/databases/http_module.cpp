/*
 * Opens the HTTP module at most once per process and caches its creation function, trying a fixed
 * list of candidate paths in order. OnDemandHttpClient waits until its first open() call to do
 * this. It then builds one client from the options it stored and forwards every request to that
 * client. A process-wide flag records whether the entry point was found; moduleLoaded() reads it.
 */
#include "databases/http_module.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "databases/internet_error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tamberlin {

namespace {

// Written only inside loadModule's call_once and read by moduleLoaded, which may run on another
// thread.
std::atomic<bool> gLoaded{false};

// On failure the result is empty: GetModuleFileNameW returns length 0, or read_symlink sets
// `error` and returns an empty path.
std::filesystem::path programDirectory() {
  std::error_code error;
#ifdef _WIN32
  wchar_t buffer[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return std::filesystem::path(std::wstring(buffer, length)).parent_path();
#else
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
#endif
}

// Beside the program (the build tree, a portable copy), where an install puts
// it, then wherever the system's loader looks.
std::vector<std::string> moduleCandidates() {
  const std::filesystem::path here = programDirectory();
  std::vector<std::string> candidates;
  // Without a program directory only the bare file name is tried, and the search is left to the
  // system's loader.
  if (!here.empty()) {
    candidates.push_back((here / kHttpModuleFile).string());
    // For example, a program in /opt/x/bin gives /opt/x/lib/tamberlin/ followed by the module's
    // file name.
    candidates.push_back((here.parent_path() / "lib" / "tamberlin" / kHttpModuleFile).string());
  }
  candidates.emplace_back(kHttpModuleFile);
  return candidates;
}

// The search runs once per process. Later calls get the cached pointer, and that includes a null
// pointer after a failed search, which is never retried.
CreateHttpClient loadModule() {
  static std::once_flag once;
  static CreateHttpClient create = nullptr;
  std::call_once(once, [] {
    for (const std::string& candidate : moduleCandidates()) {
#ifdef _WIN32
      HMODULE module = LoadLibraryA(candidate.c_str());
      if (module == nullptr) continue;
      create = reinterpret_cast<CreateHttpClient>(GetProcAddress(module, kHttpModuleEntry));
#else
      // Kept open for the life of the process: clients may run on any thread.
      void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (module == nullptr) continue;
      create = reinterpret_cast<CreateHttpClient>(dlsym(module, kHttpModuleEntry));
#endif
      // A library that opens but lacks the entry leaves `create` null, so the next candidate is
      // tried.
      if (create != nullptr) break;
    }
    gLoaded = create != nullptr;
  });
  return create;
}

}  // namespace

struct OnDemandHttpClient::Loaded {
  std::once_flag once;
  std::unique_ptr<HttpClient> client;
};

OnDemandHttpClient::OnDemandHttpClient(CurlHttpClientOptions options)
    : options_(std::move(options)), loaded_(std::make_unique<Loaded>()) {}

OnDemandHttpClient::~OnDemandHttpClient() = default;

int OnDemandHttpClient::open(const HttpRequest& request, const std::atomic<bool>* cancel,
                             std::unique_ptr<HttpResponse>& response) {
  // The call_once is per client. The first open() loads the module while concurrent callers wait,
  // and `create` receives a pointer to options_, which this object keeps alive.
  std::call_once(loaded_->once, [this] {
    if (const CreateHttpClient create = loadModule()) loaded_->client.reset(create(&options_));
  });
  // A missing module or a null client from `create` fails this request and every later one.
  if (!loaded_->client) return internet_error::kInternalError;
  return loaded_->client->open(request, cancel, response);
}

bool OnDemandHttpClient::moduleLoaded() { return gLoaded; }

}  // namespace tamberlin
