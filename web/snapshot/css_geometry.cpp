#include "web/snapshot/css_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "web/parse_double.hpp"
#include "web/snapshot/snapshot_readers.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kInvalidScrollGeometry = "invalid web scroll geometry";
constexpr std::array<std::string_view, 4> kRectSuffixes = {"X", "Y", "Width", "Height"};
constexpr std::array<std::string_view, 4> kContainingContain = {"layout", "paint", "strict", "content"};
constexpr std::array<std::string_view, 7> kContainingWillChange = {"transform", "filter", "perspective", "contain",
                                                                   "translate", "rotate", "scale"};

bool isCssSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::vector<std::string> splitDropEmpty(std::string_view text, bool (*isSeparator)(char)) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (isSeparator(c)) {
      if (!piece.empty()) pieces.push_back(std::move(piece));
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

std::string_view trimmedSpace(std::string_view text) {
  while (!text.empty() && isCssSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isCssSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<double> numberBefore(std::string_view piece, std::string_view suffix) {
  if (piece.size() < suffix.size() || piece.substr(piece.size() - suffix.size()) != suffix) return std::nullopt;
  return parseDouble(piece.substr(0, piece.size() - suffix.size()));
}

std::optional<double> clipLength(std::string_view piece) {
  if (piece == "0") return 0.0;
  return numberBefore(piece, "px");
}

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::array<std::string, 4> rectAttributeKeys(std::string_view prefix) {
  std::array<std::string, 4> keys;
  for (std::size_t k = 0; k < 4; ++k) keys[k] = std::string(prefix) + std::string(kRectSuffixes[k]);
  return keys;
}

std::optional<Rect> rectAttribute(std::string_view prefix, AttributesView attributes) {
  std::array<double, 4> members{};
  std::array<std::string, 4> keys = rectAttributeKeys(prefix);
  for (std::size_t k = 0; k < 4; ++k) {
    auto it = attributes.find(keys[k]);
    if (it == attributes.end()) return std::nullopt;
    std::optional<double> number = it->second.numberValue();
    if (!number) return std::nullopt;
    members[k] = *number;
  }
  return Rect{members[0], members[1], members[2], members[3]};
}

void setRectAttribute(std::string_view prefix, const Rect& rect, Attributes& attributes) {
  const std::array<double, 4> members = {rect.x, rect.y, rect.width, rect.height};
  std::array<std::string, 4> keys = rectAttributeKeys(prefix);
  for (std::size_t k = 0; k < 4; ++k) attributes.insert_or_assign(std::move(keys[k]), AttributeValue(members[k]));
}

WebBrowserError invalidScrollGeometry() { return snapshotFailure(kInvalidScrollGeometry); }

Rect validatedScrollRect(double x, double y, double width, double height) {
  bool valid = std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height) && width >= 0 &&
               height >= 0 && std::isfinite(x + width) && std::isfinite(y + height);
  if (!valid) throw invalidScrollGeometry();
  return Rect{x, y, width, height};
}

std::optional<std::vector<std::string>> cssFunctionArguments(std::string_view value, std::string_view prefix) {
  if (value.size() < prefix.size() + 1 || value.substr(0, prefix.size()) != prefix || value.back() != ')')
    return std::nullopt;
  std::string_view inner = value.substr(prefix.size(), value.size() - prefix.size() - 1);
  return splitDropEmpty(inner, [](char c) { return c == ',' || isCssSpace(c); });
}

bool isClippedAway(std::string_view position, std::string_view clip, std::string_view clipPath) {
  if (position == "absolute" || position == "fixed") {
    std::optional<std::vector<std::string>> pieces = cssFunctionArguments(clip, "rect(");
    if (pieces && pieces->size() == 4) {
      std::array<std::optional<double>, 4> sides;
      for (std::size_t k = 0; k < 4; ++k) sides[k] = clipLength((*pieces)[k]);
      bool allFinite = std::all_of(sides.begin(), sides.end(), [](const auto& s) { return s && std::isfinite(*s); });
      if (allFinite && (*sides[0] >= *sides[2] || *sides[3] >= *sides[1])) return true;
    }
  }
  std::optional<std::vector<std::string>> inset = cssFunctionArguments(clipPath, "inset(");
  if (!inset || inset->empty() || inset->size() > 4) return false;
  std::vector<double> values;
  for (const std::string& piece : *inset) {
    std::optional<double> percent = numberBefore(piece, "%");
    if (!percent) return false;
    values.push_back(*percent / 100 * 100);
  }
  // top, right, bottom, left as the CSS shorthand expands one to four values.
  std::array<double, 4> side{};
  switch (values.size()) {
    case 1: side = {values[0], values[0], values[0], values[0]}; break;
    case 2: side = {values[0], values[1], values[0], values[1]}; break;
    case 3: side = {values[0], values[1], values[2], values[1]}; break;
    default: side = {values[0], values[1], values[2], values[3]}; break;
  }
  double vertical = side[0] + side[2], horizontal = side[1] + side[3];
  if (!std::all_of(side.begin(), side.end(), [](double v) { return std::isfinite(v); }) || !std::isfinite(vertical) ||
      !std::isfinite(horizontal))
    return false;
  return vertical >= 100 || horizontal >= 100;
}

bool establishesFixedContainingBlock(const StyleRow& row) {
  if (row[style::transform] != "none" || row[style::filter] != "none" || row[style::perspective] != "none") return true;
  for (const std::string& piece : splitDropEmpty(row[style::contain], [](char c) { return c == ' '; }))
    if (contains(kContainingContain, piece)) return true;
  for (std::size_t position : {style::translate, style::rotate, style::scale})
    if (position < row.size() && row[position] != "none") return true;
  for (const std::string& piece : splitDropEmpty(row[style::willChange], [](char c) { return c == ','; }))
    if (contains(kContainingWillChange, trimmedSpace(piece))) return true;
  return false;
}

void appendRect(std::vector<Rect>& rectangles, double x, double y, double width, double height) {
  rectangles.push_back(Rect{x, y, width, height});
}

}  // namespace quorbelui::web
