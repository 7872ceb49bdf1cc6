#include "witness/acting/ax_action.hpp"

#include <locale.h>
#include <array>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace quorbelui::witness {
namespace {

using ActionKind = AXAction::Kind;

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kAliases{{
    {"press", "AXPress"},
    {"increment", "AXIncrement"},
    {"decrement", "AXDecrement"},
    {"show-menu", "AXShowMenu"},
    {"confirm", "AXConfirm"},
    {"cancel", "AXCancel"},
    {"raise", "AXRaise"},
    {"pick", "AXPick"},
    {"scroll-to-visible", "AXScrollToVisible"},
}};

AXAction simple(ActionKind kind, std::string text = {}) {
  AXAction action;
  action.kind = kind;
  action.text = std::move(text);
  return action;
}

std::optional<AXAction> parseDrag(std::string_view value) {
  std::size_t comma = value.find(',');
  if (comma == std::string_view::npos || value.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
  std::optional<double> x = parseCNumber(trimSpacesAndTabs(value.substr(0, comma)));
  std::optional<double> y = parseCNumber(trimSpacesAndTabs(value.substr(comma + 1)));
  if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
  AXAction action = simple(ActionKind::drag);
  action.to = {*x, *y};
  return action;
}

// The shortest text that reads back to the number; whole numbers end in ".0",
// very small ones use the exponent form.
std::string shortestDecimal(double value) {
  char buffer[64];
  bool tiny = value != 0 && std::fabs(value) < 1e-4;
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                              tiny ? std::chars_format::scientific : std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  if (!tiny && text.find('.') == std::string::npos && std::isfinite(value)) text += ".0";
  return text;
}

}  // namespace

std::optional<double> parseCNumber(std::string_view text) {
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  std::string owned(text);
  char* end = nullptr;
  double value = ::strtod_l(owned.c_str(), &end, cLocale);
  if (end != owned.c_str() + owned.size()) return std::nullopt;
  return value;
}

const std::vector<std::string>& AXAction::verbs() {
  static const std::vector<std::string> list{
      "press", "increment", "decrement", "show-menu", "confirm", "cancel", "raise", "pick",  "scroll-to-visible",
      "focus", "set-value", "scroll-to", "type",      "click",   "key",    "drag",  "hover", "ax:<AXName>"};
  return list;
}

std::optional<AXAction> AXAction::parse(std::string_view verb, std::optional<std::string_view> value) {
  for (const auto& [alias, name] : kAliases)
    if (verb == alias) return simple(ActionKind::perform, std::string(name));
  if (verb.size() >= 4 && verb.substr(0, 3) == "ax:") return simple(ActionKind::perform, std::string(verb.substr(3)));
  if (verb == "set-value") {
    if (!value) return std::nullopt;
    return simple(ActionKind::setValue, std::string(*value));
  }
  if (verb == "focus") return simple(ActionKind::focus);
  if (verb == "scroll-to") {
    std::optional<double> fraction = value ? parseCNumber(*value) : std::nullopt;
    if (!fraction || !(*fraction >= 0 && *fraction <= 1)) return std::nullopt;
    AXAction action = simple(ActionKind::scrollTo);
    action.fraction = *fraction;
    return action;
  }
  if (verb == "type") {
    if (!value || value->empty()) return std::nullopt;
    return simple(ActionKind::type, std::string(*value));
  }
  if (verb == "click") return simple(ActionKind::click);
  if (verb == "hover") return simple(ActionKind::hover);
  if (verb == "key") {
    if (!value) return std::nullopt;
    try {
      AXAction action = simple(ActionKind::key);
      action.chord = KeyChord::parse(*value);
      return action;
    } catch (const NativeInputFailure&) {
      return std::nullopt;
    }
  }
  if (verb == "drag") return value ? parseDrag(*value) : std::nullopt;
  return std::nullopt;
}

std::string AXAction::description() const {
  switch (kind) {
    case ActionKind::perform: return text;
    case ActionKind::setValue: return "set-value";
    case ActionKind::scrollTo: return "scroll-to " + shortestDecimal(fraction);
    case ActionKind::type: return "type";
    case ActionKind::key: return "key";
    case ActionKind::drag: return "drag";
    case ActionKind::focus: return "focus";
    case ActionKind::click: return "click";
    case ActionKind::hover: return "hover";
  }
  return {};
}

}  // namespace quorbelui::witness
