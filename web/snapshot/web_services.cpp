#include "web/snapshot/web_services.hpp"

#include <sys/random.h>

#include <locale.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::web::snapshot_services {
namespace {

constexpr std::string_view kRedacted = "[REDACTED]";

locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

bool isLeadingSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\0';
}

// ICU's letter, mark and number categories are the values 1 to 11.
bool isUnreserved(char32_t codePoint) {
  int category = foundation::generalCategory(codePoint);
  if (category >= 1 && category <= 11) return true;
  return codePoint == '-' || codePoint == '.' || codePoint == '_' || codePoint == '~';
}

std::string percentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char32_t codePoint : foundation::codePoints(text)) {
    std::string bytes;
    foundation::appendUtf8(bytes, codePoint);
    if (isUnreserved(codePoint)) {
      out += bytes;
      continue;
    }
    for (unsigned char byte : bytes) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool matchesAt(std::string_view text, std::size_t at, std::string_view pattern, bool ignoreCase) {
  if (text.size() - at < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char a = text[at + i], b = pattern[i];
    if (ignoreCase ? asciiLower(a) != asciiLower(b) : a != b) return false;
  }
  return true;
}

std::string replacedAll(std::string_view text, std::string_view pattern, bool ignoreCase) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (matchesAt(text, i, pattern, ignoreCase)) {
      out += kRedacted;
      i += pattern.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) {
  if (text.empty() || isLeadingSpace(text.front())) return std::nullopt;
  std::string terminated(text);
  char* end = nullptr;
  double value = strtod_l(terminated.c_str(), &end, cLocale());
  if (end != terminated.c_str() + terminated.size()) return std::nullopt;
  return value;
}

double webTimeoutScale() {
  static const double scale = [] {
    const char* raw = std::getenv("QUORBELUI_WEB_TIMEOUT_SCALE");
    std::optional<double> value = raw ? parseDouble(raw) : std::nullopt;
    if (!value || std::isnan(*value) || std::isinf(*value) || *value < 1) return 1.0;
    return std::min(*value, 10.0);
  }();
  return scale;
}

std::string clean(std::string_view text, const std::vector<std::string>& secrets) {
  std::vector<std::pair<std::size_t, std::string_view>> ordered;
  for (const std::string& secret : secrets)
    if (!secret.empty()) ordered.emplace_back(foundation::graphemeCount(secret), secret);
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string out(text);
  for (const auto& [length, secret] : ordered) {
    out = replacedAll(out, secret, false);
    std::string encoded = percentEncoded(secret);
    if (encoded != secret) out = replacedAll(out, encoded, true);
  }
  return out;
}

std::string randomUUID() {
  std::array<unsigned char, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got > 0)
      filled += static_cast<std::size_t>(got);
    else if (errno != EINTR)
      std::abort();
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
  }
  return out;
}

}  // namespace quorbelui::web::snapshot_services
