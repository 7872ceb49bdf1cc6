#pragma once
// A URL text parsed by liburiparser. The parsed form points into the text, so
// an instance owns its copy of the text and is neither copied nor moved.
//
//   ParsedUrl url("ws://127.0.0.1:9222/devtools/browser/x");
//   if (url.isValid()) host = url.component(url.uri().hostText);  // "127.0.0.1"

#include <string>
#include <string_view>

#include <uriparser/Uri.h>

namespace quorbelui::foundation {

class ParsedUrl {
 public:
  explicit ParsedUrl(std::string_view text);
  ~ParsedUrl();
  ParsedUrl(const ParsedUrl&) = delete;
  ParsedUrl& operator=(const ParsedUrl&) = delete;

  // Whether the whole text is a URI reference; the other members are
  // meaningful only when it is.
  bool isValid() const { return valid_; }
  const UriUriA& uri() const { return uri_; }
  std::string_view text() const { return text_; }
  // The text of one component range; empty when the URL lacks it.
  static std::string_view component(const UriTextRangeA& range);

 private:
  std::string text_;
  UriUriA uri_{};
  bool valid_ = false;
};

}  // namespace quorbelui::foundation
