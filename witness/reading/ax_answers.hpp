#pragma once
// Reading one attribute answer as a value of the kind wanted: the answer must
// have succeeded, hold a value, and hold that kind; anything else is "not
// readable", never an error by itself.

#include <optional>
#include <string>
#include <vector>

#include "kernel/tree/geometry.hpp"
#include "platform/accessibility/client/ax_element_source.hpp"

namespace quorbelui::witness::answers {

namespace ax = platform::accessibility;

template <class T>
const T* as(const ax::AxAnswer& answer) {
  if (answer.code != ax::AxCode::success || !answer.value) return nullptr;
  return std::get_if<T>(&*answer.value);
}

inline ax::AxAnswer answerOf(const ax::AxResult<ax::AxValue>& result) { return {result.code, result.value}; }

std::optional<std::string> text(const ax::AxAnswer& answer);
// Non-empty text only.
std::optional<std::string> nonEmptyText(const ax::AxAnswer& answer);
std::optional<double> number(const ax::AxAnswer& answer);
std::optional<bool> boolean(const ax::AxAnswer& answer);
std::optional<ax::AxElement> element(long pid, const ax::AxAnswer& answer);
std::optional<std::vector<ax::AxElement>> elements(long pid, const ax::AxAnswer& answer);
// A point and a size, both readable and all four numbers finite.
std::optional<Rect> frame(const ax::AxAnswer& position, const ax::AxAnswer& size);

// An element's AXChildren; none when they cannot be read.
std::vector<ax::AxElement> children(ax::AxElementSource& source, const ax::AxElement& element);
// The children an answer lists; none when it cannot be read.
std::vector<ax::AxElement> childrenIn(long pid, const ax::AxAnswer& answer);

// The answers of one attributes request, one per name; a failed request
// leaves every answer with its code.
std::vector<ax::AxAnswer> read(ax::AxElementSource& source, const ax::AxElement& element, const ax::AxTexts& names);

}  // namespace quorbelui::witness::answers
