#include "kernel/tree/schema_version.hpp"

#include <charconv>
#include <string>
#include <vector>

namespace quorbelui::SchemaVersion {
namespace {

// The standard integer reader: optional sign, one or more digits, nothing else.
std::optional<std::int64_t> readInteger(std::string_view piece) {
  std::string_view digits = piece;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  std::int64_t value = 0;
  std::string text = (negative ? "-" : "") + std::string(digits);
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> major(std::string_view version) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = version.find('.', start);
    pieces.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (pieces.size() > 2) return std::nullopt;
  std::optional<std::int64_t> first;
  for (std::string_view piece : pieces) {
    auto value = readInteger(piece);
    if (!value || *value < 0) return std::nullopt;
    if (!first) first = value;
  }
  return first;
}

bool isCompatible(std::string_view version) {
  auto value = major(version);
  return value && *value == currentMajor;
}

}  // namespace quorbelui::SchemaVersion
