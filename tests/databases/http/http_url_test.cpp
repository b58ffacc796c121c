#include "databases/http_url.h"

#include <gtest/gtest.h>

#include "databases/internet_error.h"

namespace tamberlin {
namespace {

using namespace internet_error;

struct UrlCase {
  std::string url;
  int code;
  bool secure = false;
  std::string host = {};
  int port = 0;
  std::string requestTarget = {};
};

TEST(CrackUrl, SplitsUrlsIntoWhereTheRequestGoes) {
  const std::string longLabel(63, 'a');
  const std::string host255 = longLabel + "." + longLabel + "." + longLabel + "." + longLabel;  // 255 bytes
  const std::vector<UrlCase> cases = {
      {"http://www.radioid.net/static/users.csv", 0, false, "www.radioid.net", 80, "/static/users.csv"},
      {"https://ham-digital.org/user_by_lh.php?id=5&n=1000#top", 0, true, "ham-digital.org", 443,
       "/user_by_lh.php?id=5&n=1000"},
      // The port comes from the scheme alone.
      {"HTTPS://Host.Example:8443/x", 0, true, "Host.Example", 443, "/x"},
      {"hTtP://host:8080", 0, false, "host", 80, "/"},
      {"http://host?x=1", 0, false, "host", 80, "/?x=1"},
      {"xhttpsy://host/", 0, true, "host", 443, "/"},
      {"ftp://host/file", 0, false, "host", 80, "/file"},
      // Credentials are never sent.
      {"http://user:secret@host/x", 0, false, "host", 80, "/x"},
      {"http://[::1]:99/x", 0, false, "[::1]", 80, "/x"},
      // What may not stand in a request line is escaped; escapes already there stay.
      {"http://host/a b\"<>\x7f?q=\xc3\xa4", 0, false, "host", 80, "/a%20b%22%3C%3E%7F?q=%C3%A4"},
      {"http://host/%41%2f", 0, false, "host", 80, "/%41%2f"},
      {"http://" + host255 + "/", 0, false, host255, 80, "/"},
      {"host/path", kUnrecognizedScheme},
      {"://host/path", kUnrecognizedScheme},
      {"1http://host/", kUnrecognizedScheme},
      {"http:///path", kInvalidUrl},
      {"http://user@/path", kInvalidUrl},
      {"http://bad host/", kInvalidUrl},
      {"http://host\r\nX: y/", kInvalidUrl},
      {"http://host:99999/", kInvalidUrl},
      {"http://host:8a/", kInvalidUrl},
      {"http://[::1/", kInvalidUrl},
      {"http://[zz]/", kInvalidUrl},
      {"http://" + host255 + "a/", kInsufficientBuffer},
      {std::string(32, 'h') + "://host/", kInsufficientBuffer},
      {"http://" + std::string(128, 'u') + "@host/", kInsufficientBuffer},
      {"http://u:" + std::string(128, 'p') + "@host/", kInsufficientBuffer},
      {"http://host/" + std::string(2046, 'p'), 0, false, "host", 80, "/" + std::string(2046, 'p')},
      {"http://host/" + std::string(2047, 'p'), kInsufficientBuffer},
      {"http://host/?" + std::string(1022, 'q'), 0, false, "host", 80, "/?" + std::string(1022, 'q')},
      {"http://host/?" + std::string(1023, 'q'), kInsufficientBuffer},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 80));
    HttpTarget target;
    ASSERT_EQ(crackUrl(c.url, target), c.code);
    if (c.code != 0) continue;
    EXPECT_EQ(target.secure, c.secure);
    EXPECT_EQ(target.host, c.host);
    EXPECT_EQ(target.port, c.port);
    EXPECT_EQ(target.requestTarget, c.requestTarget);
  }
}

TEST(InternetErrorText, NumberAndMessageOrUnknown) {
  EXPECT_EQ(internetErrorText(30), "[30] The system cannot read from the specified device.");
  EXPECT_EQ(internetErrorText(12029), "[12029] A connection with the server could not be established");
  EXPECT_EQ(internetErrorText(0), "unknown error");
  EXPECT_EQ(internetErrorText(-4), "unknown error");
}

}  // namespace
}  // namespace tamberlin
