#include "witness/reading/surface.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quorbelui::witness {
namespace {

// A decimal integer, optionally signed, that is not negative; nothing else.
std::optional<long long> nonNegativeInteger(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

std::string Surface::description() const {
  switch (kind) {
    case Kind::window: return "window:" + std::to_string(index);
    case Kind::windowToolbar: return "toolbar:" + std::to_string(index);
    case Kind::menuBar: return "menubar";
    case Kind::extrasMenuBar: return "extras";
  }
  return {};
}

std::optional<Surface> Surface::fromArgument(std::string_view argument) {
  std::string lower = lowered(argument);
  constexpr std::string_view toolbarPrefix = "toolbar:";
  if (lower.rfind(toolbarPrefix, 0) == 0) {
    std::optional<long long> index = nonNegativeInteger(std::string_view(lower).substr(toolbarPrefix.size()));
    if (!index) return std::nullopt;
    return windowToolbar(*index);
  }
  if (lower == "menubar" || lower == "menu-bar") return menuBar();
  if (lower == "extras" || lower == "extras-menubar" || lower == "status") return extrasMenuBar();
  constexpr std::string_view windowPrefix = "window:";
  if (argument.substr(0, windowPrefix.size()) == windowPrefix) argument.remove_prefix(windowPrefix.size());
  std::optional<long long> index = nonNegativeInteger(argument);
  if (!index) return std::nullopt;
  return window(*index);
}

}  // namespace quorbelui::witness
