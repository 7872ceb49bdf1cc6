#pragma once
// Reads every element of an application over the bus, depth first from the
// application element, with the attributes the tests look at.

#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility/client/bus_element_source.hpp"

namespace quorbelui::platform::accessibility::testing {

struct WalkedElement {
  AxElement element;
  std::string role;
  std::string subrole;
  std::string title;
  std::string description;
  std::string identifier;
  std::optional<AxValue> value;
  ui::Rect frame;
  std::optional<AxElementRef> parent;
  int depth = 0;

  std::string text() const {
    const std::string* v = value ? std::get_if<std::string>(&*value) : nullptr;
    return v != nullptr ? *v : !title.empty() ? title : description;
  }
  ui::Point center() const { return {frame.midX(), frame.midY()}; }
};

inline std::vector<WalkedElement> walkBus(AxElementSource& source, long pid) {
  static const AxTexts names{"AXRole",  "AXSubrole",  "AXTitle", "AXDescription", "AXIdentifier",
                             "AXValue", "AXPosition", "AXSize",  "AXParent",      "AXChildren"};
  auto text = [](const AxAnswer& a) {
    const std::string* s = a.value ? std::get_if<std::string>(&*a.value) : nullptr;
    return s != nullptr ? *s : std::string();
  };
  std::vector<WalkedElement> out;
  std::vector<std::pair<AxElement, int>> pending{{applicationElement(pid), 0}};
  while (!pending.empty() && out.size() < 20000) {
    auto [element, depth] = pending.back();
    pending.pop_back();
    AxResult<std::vector<AxAnswer>> answers = source.attributes(element, names);
    if (!answers.ok()) continue;
    const std::vector<AxAnswer>& a = *answers.value;
    WalkedElement walked;
    walked.element = element;
    walked.role = text(a[0]);
    walked.subrole = text(a[1]);
    walked.title = text(a[2]);
    walked.description = text(a[3]);
    walked.identifier = text(a[4]);
    walked.value = a[5].value;
    if (a[6].value && a[7].value) {
      ui::Point p = std::get<ui::Point>(*a[6].value);
      ui::Size s = std::get<ui::Size>(*a[7].value);
      walked.frame = {p, s};
    }
    if (a[8].value) walked.parent = std::get<AxElementRef>(*a[8].value);
    walked.depth = depth;
    out.push_back(walked);
    if (a[9].value) {
      const AxElementList& children = std::get<AxElementList>(*a[9].value);
      for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back({{pid, *it}, depth + 1});
    }
  }
  return out;
}

inline const WalkedElement* findElement(const std::vector<WalkedElement>& elements, const std::string& role,
                                        const std::string& text) {
  for (const WalkedElement& e : elements)
    if (e.role == role && e.text() == text) return &e;
  return nullptr;
}

}  // namespace quorbelui::platform::accessibility::testing
