#include "witness/reading/ax_answers.hpp"

#include <cmath>

namespace quorbelui::witness::answers {

std::optional<std::string> text(const ax::AxAnswer& answer) {
  if (const auto* value = as<std::string>(answer)) return *value;
  return std::nullopt;
}

std::optional<std::string> nonEmptyText(const ax::AxAnswer& answer) {
  const auto* value = as<std::string>(answer);
  if (value == nullptr || value->empty()) return std::nullopt;
  return *value;
}

std::optional<double> number(const ax::AxAnswer& answer) {
  if (const auto* value = as<double>(answer)) return *value;
  return std::nullopt;
}

std::optional<bool> boolean(const ax::AxAnswer& answer) {
  if (const auto* value = as<bool>(answer)) return *value;
  return std::nullopt;
}

std::optional<ax::AxElement> element(long pid, const ax::AxAnswer& answer) {
  if (const auto* value = as<ax::AxElementRef>(answer)) return ax::AxElement{pid, *value};
  return std::nullopt;
}

std::optional<std::vector<ax::AxElement>> elements(long pid, const ax::AxAnswer& answer) {
  const auto* value = as<ax::AxElementList>(answer);
  if (value == nullptr) return std::nullopt;
  std::vector<ax::AxElement> out;
  out.reserve(value->size());
  for (const ax::AxElementRef& ref : *value) out.push_back({pid, ref});
  return out;
}

std::vector<ax::AxElement> childrenIn(long pid, const ax::AxAnswer& answer) {
  return elements(pid, answer).value_or(std::vector<ax::AxElement>{});
}

std::vector<ax::AxElement> children(ax::AxElementSource& source, const ax::AxElement& element) {
  return childrenIn(element.pid, answerOf(source.attribute(element, "AXChildren")));
}

std::optional<Rect> frame(const ax::AxAnswer& position, const ax::AxAnswer& size) {
  const auto* origin = as<platform::ui::Point>(position);
  const auto* extent = as<platform::ui::Size>(size);
  if (origin == nullptr || extent == nullptr) return std::nullopt;
  Rect rect{origin->x, origin->y, extent->width, extent->height};
  if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
    return std::nullopt;
  return rect;
}

std::vector<ax::AxAnswer> read(ax::AxElementSource& source, const ax::AxElement& element, const ax::AxTexts& names) {
  ax::AxResult<std::vector<ax::AxAnswer>> result = source.attributes(element, names);
  if (result.ok() && result.value->size() == names.size()) return std::move(*result.value);
  ax::AxError code = result.code != ax::AxCode::success ? result.code : ax::AxCode::failure;
  return std::vector<ax::AxAnswer>(names.size(), ax::AxAnswer{code, std::nullopt});
}

}  // namespace quorbelui::witness::answers
