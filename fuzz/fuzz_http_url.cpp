// The address splitter under every download: the servers come from the
// settings file, so the address is outside data. A split address must carry a
// host and a request target that may stand in a request line as it is.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "databases/http_client.h"
#include "databases/http_url.h"
#include "fuzz_invariant.h"

namespace {

using tamberlin::fuzz::fault;

bool mayStandInRequestLine(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte < 0x7F && std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tamberlin;
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  HttpTarget target;
  if (crackUrl(url, target) != 0) return 0;
  if (target.host.empty() || target.host.size() >= 256) fault("host empty or longer than its buffer");
  if (target.port != (target.secure ? 443 : 80)) fault("port does not follow the scheme");
  if (target.requestTarget.empty() || target.requestTarget.front() != '/') fault("request target not rooted");
  for (const char c : target.requestTarget) {
    if (!mayStandInRequestLine(c)) fault("request target holds a byte a request line may not");
  }
  for (const char c : target.host) {
    if (!mayStandInRequestLine(c) || c == '/' || c == '@' || c == '?' || c == '#')
      fault("host holds a stray byte");
  }
  // The host cannot smuggle a port or credentials into the connection.
  if (target.host.front() != '[' && target.host.find(':') != std::string_view::npos)
    fault("port left in the host");
  return 0;
}
