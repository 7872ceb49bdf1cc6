#include "web/web_redaction.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include <unicode/uchar.h>

#include "platform/foundation/case_folding.hpp"
#include "platform/foundation/unicode.hpp"
#include "platform/foundation/url_text.hpp"

namespace quorbelui::web::WebRedaction {
namespace {

constexpr std::array<std::string_view, 3> kURLSchemes = {"http://", "https://", "file://"};
constexpr std::string_view kUnreservedMarks = "-._~";

struct CodePointAt {
  char32_t codePoint;
  std::size_t offset;
  std::size_t length;
};

std::vector<CodePointAt> decode(std::string_view text) {
  std::vector<CodePointAt> out;
  for (std::size_t i = 0; i < text.size();) {
    foundation::Utf8Sequence sequence = foundation::utf8SequenceAt(text, i);
    std::vector<char32_t> one = foundation::codePoints(text.substr(i, sequence.length));
    out.push_back({one.empty() ? U'\uFFFD' : one.front(), i, sequence.length});
    i += sequence.length;
  }
  return out;
}

void replaceAll(std::string& text, std::string_view target) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(target); at != std::string::npos; at = text.find(target, from)) {
    out.append(text, from, at - from);
    out.append(kRedactedMarker);
    from = at + target.size();
  }
  if (from == 0) return;
  out.append(text, from);
  text = std::move(out);
}

void replaceAllIgnoringCase(std::string& text, std::string_view target) {
  std::vector<CodePointAt> haystack = decode(text);
  std::vector<char32_t> needle;
  for (char32_t c : foundation::codePoints(target)) needle.push_back(foundation::caseFolded(c));
  if (needle.empty() || haystack.size() < needle.size()) return;
  std::string out;
  std::size_t copiedTo = 0;
  for (std::size_t i = 0; i + needle.size() <= haystack.size();) {
    bool equal = true;
    for (std::size_t k = 0; k < needle.size() && equal; ++k)
      equal = foundation::caseFolded(haystack[i + k].codePoint) == needle[k];
    if (!equal) {
      ++i;
      continue;
    }
    out.append(text, copiedTo, haystack[i].offset - copiedTo);
    out.append(kRedactedMarker);
    const CodePointAt& last = haystack[i + needle.size() - 1];
    copiedTo = last.offset + last.length;
    i += needle.size();
  }
  if (copiedTo == 0) return;
  out.append(text, copiedTo);
  text = std::move(out);
}

bool keptByPercentEncoding(char32_t c) {
  int category = foundation::generalCategory(c);
  bool letterMarkOrNumber = category >= U_UPPERCASE_LETTER && category <= U_OTHER_NUMBER;
  return letterMarkOrNumber || (c < 0x80 && kUnreservedMarks.find(static_cast<char>(c)) != std::string_view::npos);
}

std::string percentEncoded(std::string_view secret) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const CodePointAt& at : decode(secret)) {
    std::string_view bytes = secret.substr(at.offset, at.length);
    if (keptByPercentEncoding(at.codePoint)) {
      out.append(bytes);
      continue;
    }
    for (char byte : bytes) {
      auto b = static_cast<std::uint8_t>(byte);
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0x0f]);
    }
  }
  return out;
}

// The secrets that count, longest (in user-perceived characters) first; equal lengths keep their order.
std::vector<std::string_view> orderedSecrets(const std::vector<std::string>& secrets) {
  std::vector<std::pair<std::size_t, std::string_view>> sized;
  for (const std::string& secret : secrets)
    if (!secret.empty()) sized.emplace_back(foundation::graphemeCount(secret), secret);
  std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string_view> out;
  for (const auto& [length, secret] : sized) out.push_back(secret);
  return out;
}

bool endsURL(char32_t c) {
  if (c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == '<' || c == '>' || c == '"' || c == '\'') return true;
  int category = foundation::generalCategory(c);
  return category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR;
}

struct Span {
  std::size_t begin;
  std::size_t end;
};

// The URLs of the text, left to right, without overlap.
std::vector<Span> findURLs(std::string_view text) {
  std::vector<Span> found;
  std::size_t at = 0;
  while (at < text.size()) {
    std::optional<std::size_t> schemeLength;
    for (std::string_view scheme : kURLSchemes)
      if (text.substr(at, scheme.size()) == scheme) schemeLength = scheme.size();
    if (!schemeLength) {
      ++at;
      continue;
    }
    std::size_t end = at + *schemeLength;
    while (end < text.size()) {
      foundation::Utf8Sequence sequence = foundation::utf8SequenceAt(text, end);
      std::vector<char32_t> one = foundation::codePoints(text.substr(end, sequence.length));
      if (!one.empty() && endsURL(one.front())) break;
      end += sequence.length;
    }
    if (end == at + *schemeLength) {
      ++at;
      continue;
    }
    found.push_back({at, end});
    at = end;
  }
  return found;
}

}  // namespace

std::string safeURL(std::string_view url) {
  std::optional<std::string> stripped = foundation::urlWithoutCredentialsQueryOrFragment(url);
  return stripped ? *stripped : std::string(kURLMarker);
}

std::string clean(std::string_view text, const std::vector<std::string>& secrets) {
  std::string out(text);
  for (std::string_view secret : orderedSecrets(secrets)) {
    replaceAll(out, secret);
    std::string encoded = percentEncoded(secret);
    if (encoded != secret) replaceAllIgnoringCase(out, encoded);
  }
  std::vector<Span> urls = findURLs(out);
  for (auto url = urls.rbegin(); url != urls.rend(); ++url)
    out.replace(url->begin, url->end - url->begin,
                safeURL(std::string_view(out).substr(url->begin, url->end - url->begin)));
  return out;
}

}  // namespace quorbelui::web::WebRedaction
