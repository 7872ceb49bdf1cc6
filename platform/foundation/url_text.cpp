#include "platform/foundation/url_text.hpp"

#include <uriparser/Uri.h>

namespace quorbelui::foundation {
namespace {

// Owns the parsed form, which points into the text it was parsed from.
class ParsedUri {
 public:
  ParsedUri() = default;
  ParsedUri(const ParsedUri&) = delete;
  ParsedUri& operator=(const ParsedUri&) = delete;
  ~ParsedUri() {
    if (parsed_) uriFreeUriMembersA(&uri_);
  }
  bool parse(const std::string& text) {
    const char* errorPosition = nullptr;
    parsed_ = uriParseSingleUriExA(&uri_, text.data(), text.data() + text.size(), &errorPosition) == URI_SUCCESS;
    return parsed_;
  }
  UriUriA& uri() { return uri_; }

 private:
  UriUriA uri_{};
  bool parsed_ = false;
};

}  // namespace

std::optional<std::string> urlWithoutCredentialsQueryOrFragment(std::string_view text) {
  std::string owned(text);
  ParsedUri parsed;
  if (!parsed.parse(owned)) return std::nullopt;
  const UriUriA& uri = parsed.uri();
  if (uri.scheme.first == nullptr || uri.scheme.first == uri.scheme.afterLast) return std::nullopt;
  const char* end = owned.data() + owned.size();
  // The scheme and its colon, then the authority without user information, then the path up to the query or
  // fragment: each piece is copied from the text as written. The authority runs from "//" to the first "/",
  // "?" or "#"; the user information ends at its last "@".
  std::string out(uri.scheme.first, uri.scheme.afterLast);
  out.push_back(':');
  const char* pathStart = uri.scheme.afterLast + 1;
  if (uri.hostText.first != nullptr && end - pathStart >= 2 && pathStart[0] == '/' && pathStart[1] == '/') {
    const char* authority = pathStart + 2;
    const char* authorityEnd = authority;
    while (authorityEnd < end && *authorityEnd != '/' && *authorityEnd != '?' && *authorityEnd != '#') ++authorityEnd;
    std::string_view hostAndPort(authority, static_cast<std::size_t>(authorityEnd - authority));
    if (std::size_t at = hostAndPort.rfind('@'); at != std::string_view::npos) hostAndPort.remove_prefix(at + 1);
    out += "//";
    out += hostAndPort;
    pathStart = authorityEnd;
  }
  const char* pathEnd = end;
  if (uri.query.first != nullptr)
    pathEnd = uri.query.first - 1;
  else if (uri.fragment.first != nullptr)
    pathEnd = uri.fragment.first - 1;
  if (pathStart < pathEnd) out.append(pathStart, pathEnd);
  return out;
}

}  // namespace quorbelui::foundation
