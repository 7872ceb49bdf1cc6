#include "platform/accessibility/shell/ax_projection.hpp"

namespace quorbelui::platform::accessibility {

const AxValue* ProjectedElement::attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes)
    if (key == name) return &value;
  return nullptr;
}

AxElementRef ElementRegistry::idFor(const std::string& key) {
  auto [at, made] = ids_.try_emplace(key, next_);
  if (made) ++next_;
  return {at->second};
}

void AxProjection::add(ProjectedElement element) {
  index_[element.ref.id] = elements_.size();
  elements_.push_back(std::move(element));
}

const ProjectedElement* AxProjection::find(AxElementRef ref) const {
  auto it = index_.find(ref.id);
  return it == index_.end() ? nullptr : &elements_[it->second];
}

ProjectedElement* AxProjection::find(AxElementRef ref) {
  auto it = index_.find(ref.id);
  return it == index_.end() ? nullptr : &elements_[it->second];
}

const AxTexts& commonAttributeNames() {
  static const AxTexts names{"AXRole", "AXSubrole", "AXRoleDescription", "AXTitle", "AXDescription", "AXValue",
                             "AXEnabled", "AXFocused", "AXPosition", "AXSize", "AXChildren", "AXParent", "AXWindow",
                             "AXIdentifier",
                             // The application's own, without a value while it has no such thing.
                             "AXFocusedUIElement", "AXFocusedWindow", "AXMainWindow", "AXMenuBar", "AXExtrasMenuBar"};
  return names;
}

}  // namespace quorbelui::platform::accessibility
