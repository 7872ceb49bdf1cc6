#include "web/rules/rect_attribute.hpp"

#include <cmath>

#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kInvalidScrollGeometry = "invalid web scroll geometry";
constexpr std::array<std::string_view, 4> kSuffixes = {"X", "Y", "Width", "Height"};

}  // namespace

std::array<std::string, 4> rectAttributeKeys(std::string_view prefix) {
  std::array<std::string, 4> keys;
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = std::string(prefix) + std::string(kSuffixes[i]);
  return keys;
}

std::optional<Rect> rectAttribute(std::string_view prefix, const Attributes& attributes) {
  std::array<double, 4> values{};
  std::array<std::string, 4> keys = rectAttributeKeys(prefix);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    auto found = attributes.find(keys[i]);
    if (found == attributes.end() || found->second.kind() != AttributeValue::Kind::number) return std::nullopt;
    values[i] = *found->second.numberValue();
  }
  return Rect{values[0], values[1], values[2], values[3]};
}

void setRectAttribute(std::string_view prefix, const Rect& rect, Attributes& attributes) {
  std::array<std::string, 4> keys = rectAttributeKeys(prefix);
  const std::array<double, 4> values = {rect.x, rect.y, rect.width, rect.height};
  for (std::size_t i = 0; i < keys.size(); ++i) attributes.insert_or_assign(std::move(keys[i]), values[i]);
}

Rect validatedScrollRect(double x, double y, double width, double height) {
  bool valid = std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height) && width >= 0 &&
               height >= 0 && std::isfinite(x + width) && std::isfinite(y + height);
  if (!valid) throw WebBrowserError::invalidCDPResponse(std::string(kInvalidScrollGeometry));
  return Rect{x, y, width, height};
}

}  // namespace quorbelui::web
