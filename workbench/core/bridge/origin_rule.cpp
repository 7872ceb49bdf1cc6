#include "workbench/core/bridge/origin_rule.hpp"

#include <uriparser/Uri.h>

#include "platform/foundation/parsed_url.hpp"

namespace quorbelui::workbench {

namespace {

bool present(const UriTextRangeA& range) { return range.first != nullptr; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decodes a path segment; none for a broken escape or an encoded
// "/" or NUL, which would name another path than the one shown.
std::optional<std::string> decodedSegment(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    int high = hexDigit(text[i + 1]);
    int low = hexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    char c = char(high * 16 + low);
    if (c == '/' || c == '\0') return std::nullopt;
    out.push_back(c);
    i += 2;
  }
  return out;
}

}  // namespace

std::optional<std::filesystem::path> plainFileURIPath(std::string_view uri) {
  foundation::ParsedUrl url(uri);
  if (!url.isValid()) return std::nullopt;
  const UriUriA& parts = url.uri();
  if (!equalsIgnoringCase(foundation::ParsedUrl::component(parts.scheme), "file")) return std::nullopt;
  if (present(parts.query) || present(parts.fragment)) return std::nullopt;
  std::string_view host = foundation::ParsedUrl::component(parts.hostText);
  if (!host.empty() && host != "localhost") return std::nullopt;
  if (present(parts.portText) || present(parts.userInfo)) return std::nullopt;
  std::string path;
  for (const UriPathSegmentA* segment = parts.pathHead; segment != nullptr; segment = segment->next) {
    auto decoded = decodedSegment(foundation::ParsedUrl::component(segment->text));
    if (!decoded) return std::nullopt;
    path += "/";
    path += *decoded;
  }
  if (path.empty()) return std::nullopt;
  return std::filesystem::path(path).lexically_normal();
}

bool isTrustedPageURI(const std::optional<std::string>& uri, bool mainFrame, const std::filesystem::path& page) {
  if (!mainFrame || !uri) return false;
  auto path = plainFileURIPath(*uri);
  return path && *path == page.lexically_normal();
}

}  // namespace quorbelui::workbench
