#include "platform/accessibility/client/memory_element_source.hpp"

#include <algorithm>

namespace quorbelui::platform::accessibility {

const MemoryElementSource::Element* MemoryElementSource::find(const AxElement& element) const {
  auto it = elements_.find(key(element));
  return it == elements_.end() ? nullptr : &it->second;
}

AxResult<AxValue> MemoryElementSource::attribute(const AxElement& element, const std::string& name) {
  const Element* found = find(element);
  if (found == nullptr) return {AxCode::invalidElement, std::nullopt};
  auto it = found->attributes.find(name);
  if (it == found->attributes.end()) return {AxCode::attributeUnsupported, std::nullopt};
  return {it->second.code, it->second.value};
}

AxResult<std::vector<AxAnswer>> MemoryElementSource::attributes(const AxElement& element, const AxTexts& names) {
  if (find(element) == nullptr) return {AxCode::invalidElement, std::nullopt};
  std::vector<AxAnswer> answers;
  for (const std::string& name : names) {
    AxResult<AxValue> one = attribute(element, name);
    answers.push_back({one.code, std::move(one.value)});
  }
  return {AxCode::success, std::move(answers)};
}

AxResult<AxTexts> MemoryElementSource::attributeNames(const AxElement& element) {
  const Element* found = find(element);
  if (found == nullptr) return {AxCode::invalidElement, std::nullopt};
  AxTexts names;
  for (const auto& [name, answer] : found->attributes) names.push_back(name);
  return {AxCode::success, std::move(names)};
}

AxResult<AxTexts> MemoryElementSource::actionNames(const AxElement& element) {
  const Element* found = find(element);
  if (found == nullptr) return {AxCode::invalidElement, std::nullopt};
  return {AxCode::success, found->actions};
}

AxError MemoryElementSource::perform(const AxElement& element, const std::string& action) {
  const Element* found = find(element);
  if (found == nullptr) return AxCode::invalidElement;
  if (std::find(found->actions.begin(), found->actions.end(), action) == found->actions.end())
    return AxCode::actionUnsupported;
  if (found->actionCode == AxCode::success) performed_.emplace_back(element, action);
  return found->actionCode;
}

AxResult<bool> MemoryElementSource::isSettable(const AxElement& element, const std::string& name) {
  const Element* found = find(element);
  if (found == nullptr) return {AxCode::invalidElement, std::nullopt};
  return {AxCode::success, std::find(found->settable.begin(), found->settable.end(), name) != found->settable.end()};
}

AxError MemoryElementSource::set(const AxElement& element, const std::string& name, const AxValue& value) {
  Element* found = elements_.count(key(element)) ? &elements_[key(element)] : nullptr;
  if (found == nullptr) return AxCode::invalidElement;
  if (std::find(found->settable.begin(), found->settable.end(), name) == found->settable.end())
    return AxCode::attributeUnsupported;
  if (found->actionCode != AxCode::success) return found->actionCode;
  found->attributes[name] = {AxCode::success, value};
  written_.emplace_back(element, name);
  return AxCode::success;
}

AxResult<AxElement> MemoryElementSource::elementAtPoint(long pid, ui::Point) {
  auto it = hits_.find(pid);
  if (it == hits_.end()) return {AxCode::noValue, std::nullopt};
  return {AxCode::success, it->second};
}

}  // namespace quorbelui::platform::accessibility
