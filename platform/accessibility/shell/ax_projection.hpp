#pragma once
// The application as accessibility elements: the application (element 1),
// its windows (each holding its toolbar, then its content's root), its menu
// bar and extras menu bar with their menus, and an open pop-up menu. Built
// from what is laid out, once per layout pass; ids stay with what they stand
// for across passes. Closed menus and their items have empty frames.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/accessibility/protocol/bus_messages.hpp"
#include "platform/ui/accessibility_element.hpp"

namespace quorbelui::platform::accessibility {

class Window;

// What an element stands for, so that actions and writes reach it.
struct ElementTarget {
  enum class Kind { application, window, toolbar, content, titleBar, menuBar, menuBarItem, menu, menuItem };
  Kind kind = Kind::application;
  Window* window = nullptr;
  ui::AccessibilityId hostElement = 0;
  // For menus: which bar (0 the menu bar, 1 the extras, 2 the pop-up), which menu, which item.
  int bar = 0;
  int menu = 0;
  int item = 0;
};

struct ProjectedElement {
  AxElementRef ref;
  ElementTarget target;
  // Attribute values in a fixed order; absent attributes are not listed.
  std::vector<std::pair<std::string, AxValue>> attributes;
  AxTexts actions;
  AxTexts settable;
  ui::Rect frame;

  const AxValue* attribute(std::string_view name) const;
};

// Ids for the things elements stand for, drawn once and kept for the process.
class ElementRegistry {
 public:
  AxElementRef idFor(const std::string& key);

 private:
  std::unordered_map<std::string, std::uint64_t> ids_;
  std::uint64_t next_ = 2;
};

class AxProjection {
 public:
  void add(ProjectedElement element);
  const ProjectedElement* find(AxElementRef ref) const;
  ProjectedElement* find(AxElementRef ref);
  const std::vector<ProjectedElement>& elements() const { return elements_; }

 private:
  std::vector<ProjectedElement> elements_;
  std::unordered_map<std::uint64_t, std::size_t> index_;
};

// The attribute names answered with noValue where an element has no value for them.
const AxTexts& commonAttributeNames();

}  // namespace quorbelui::platform::accessibility
