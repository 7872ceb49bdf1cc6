#include "web/web_redaction.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

struct Cleaning {
  const char* title;
  std::string text;
  std::vector<std::string> secrets;
  std::string cleaned;
};

TEST(WebRedactionTest, CleansSecretsPlainAndPercentEncodedAndTheURLsOfAText) {
  const Cleaning cleanings[] = {
      {"the longer secret goes first", "x password1 y pass", {"pass", "password1"}, "x [REDACTED] y [REDACTED]"},
      {"length counts user-perceived characters", "abcde\u0301", {"cde\u0301", "abcd"}, "[REDACTED]e\u0301"},
      {"percent-encoded forms in any case, the plain form only as written",
       "q=a%20b%2Fc and A%20B%2fC and a b/c and A B/C",
       {"a b/c"},
       "q=[REDACTED] and [REDACTED] and [REDACTED] and A B/C"},
      {"non-ASCII letters stay in the encoded form and match in any case",
       "k=\u00dcBER%20ma\u00df",
       {"\u00fcber Ma\u00df"},
       "k=[REDACTED]"},
      {"unreserved-only secrets have no encoded pass",
       "ABC-1.2_3~ abc-1.2_3~",
       {"abc-1.2_3~"},
       "ABC-1.2_3~ [REDACTED]"},
      {"markers are not protected", "secret-value", {"secret-value", "DACT"}, "[RE[REDACTED]ED]"},
      {"a secret listed twice is harmless", "a tok b", {"tok", "tok", ""}, "a [REDACTED] b"},
      {"no secrets leave text alone", "nothing here", {"", ""}, "nothing here"},
      {"credentials, query and fragment leave a URL",
       "see https://user:pw@host.test:8080/a/b?q=1#frag now",
       {},
       "see https://host.test:8080/a/b now"},
      {"a file URL keeps its path", "at file:///tmp/report.txt?x=1", {}, "at file:///tmp/report.txt"},
      {"an upper-case scheme is not a URL", "HTTPS://host.test/?q=1", {}, "HTTPS://host.test/?q=1"},
      {"punctuation after a URL belongs to its path", "(https://host.test/a).", {}, "(https://host.test/a)."},
      {"quotes and angle brackets end a URL",
       "'https://h.test/p?x' <http://h.test/#f>",
       {},
       "'https://h.test/p' <http://h.test/>"},
      {"every URL is replaced",
       "http://a.test/?1 http://b.test/#2\thttps://c.test/x?3",
       {},
       "http://a.test/ http://b.test/\thttps://c.test/x"},
      {"a URL that does not parse becomes the marker", "go http://exa{mple}.test/?q", {}, "go [URL]"},
      {"a scheme with nothing after it is not a URL", "http:// alone", {}, "http:// alone"},
      {"a secret inside a URL goes first, and its marker keeps the URL from parsing",
       "https://h.test/p?token=s3cr3t&x=1",
       {"s3cr3t"},
       "[URL]"},
  };
  for (const Cleaning& cleaning : cleanings) {
    SCOPED_TRACE(cleaning.title);
    EXPECT_EQ(WebRedaction::clean(cleaning.text, cleaning.secrets), cleaning.cleaned);
  }
}

TEST(WebRedactionTest, SafeURLKeepsSchemeHostPortAndPathOnly) {
  const std::pair<std::string, std::string> urls[] = {
      {"https://u:p@example.test:8443/a%20b/c?d=1#e", "https://example.test:8443/a%20b/c"},
      {"http://[::1]:9222/json?x", "http://[::1]:9222/json"},
      {"file:///home/me/x.html#top", "file:///home/me/x.html"},
      {"mailto:someone@example.test?subject=x", "mailto:someone@example.test"},
      {"not a url", "[URL]"},
      {"/relative/path", "[URL]"},
  };
  for (const auto& [url, safe] : urls) EXPECT_EQ(WebRedaction::safeURL(url), safe) << url;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
