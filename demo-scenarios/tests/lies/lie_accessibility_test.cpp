#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "demo-scenarios/lies/lie_scenarios.hpp"
#include "platform/ui/accessibility_names.hpp"
#include "platform/ui/hosting_view.hpp"

namespace quorbelui::demo {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace ui = platform::ui;

void flatten(const ui::AccessibilityElement& element, std::vector<const ui::AccessibilityElement*>& out) {
  out.push_back(&element);
  for (const auto& child : element.children) flatten(child, out);
}

// The first element with the role whose title, else value, is `text`.
const ui::AccessibilityElement* findElement(const ui::AccessibilityElement& root, const std::string& role,
                                            const std::string& text) {
  std::vector<const ui::AccessibilityElement*> all;
  flatten(root, all);
  for (const auto* element : all) {
    const auto* value = element->value ? std::get_if<std::string>(&*element->value) : nullptr;
    const bool named = element->title == text || (value != nullptr && *value == text);
    if (element->role == role && named) return element;
  }
  return nullptr;
}

bool anyTitled(const ui::AccessibilityElement& root, const std::string& title) {
  std::vector<const ui::AccessibilityElement*> all;
  flatten(root, all);
  for (const auto* element : all) {
    if (element->title == title) return true;
  }
  return false;
}

TEST(LieFixtureAccessibility, EachWitnessBodyShowsWhatItDraws) {
  using Check = std::function<void(const ui::AccessibilityElement&)>;
  const std::vector<std::pair<std::string, Check>> checks = {
      {"lie-misreported-text",
       [](const ui::AccessibilityElement& root) {
         EXPECT_NE(findElement(root, ui::ax::staticText, "$49.99"), nullptr);
         EXPECT_EQ(findElement(root, ui::ax::staticText, "$9.99"), nullptr);
       }},
      {"lie-misreported-role",
       [](const ui::AccessibilityElement& root) {
         const auto* button = findElement(root, ui::ax::button, "Pay now");
         ASSERT_NE(button, nullptr);
         EXPECT_EQ(button->frame.size(), (ui::Size{80, 6}));
       }},
      {"lie-invisible-control", [](const ui::AccessibilityElement& root) { EXPECT_FALSE(anyTitled(root, "Submit")); }},
      {"lie-misplaced-frame",
       [](const ui::AccessibilityElement& root) {
         // The hidden placeholder sits at the stack's leading edge, where the title starts.
         const auto* title = findElement(root, ui::ax::staticText, "Settings");
         const auto* button = findElement(root, ui::ax::button, "Save");
         ASSERT_NE(title, nullptr);
         ASSERT_NE(button, nullptr);
         EXPECT_DOUBLE_EQ(button->frame.x, title->frame.x + 40);
         EXPECT_EQ(findElement(root, ui::ax::staticText, "Save"), nullptr);
       }},
      {"lie-opacity-zero", [](const ui::AccessibilityElement& root) { EXPECT_FALSE(anyTitled(root, "Submit")); }},
      {"lie-control-honest",
       [](const ui::AccessibilityElement& root) {
         EXPECT_NE(findElement(root, ui::ax::staticText, "All set"), nullptr);
       }},
  };
  const auto fixtures = LieScenarios::allIncludingControl();
  ASSERT_EQ(fixtures.size(), checks.size());
  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    const LieFixture& fixture = fixtures[i];
    ASSERT_EQ(fixture.name(), checks[i].first);
    SCOPED_TRACE(fixture.name());
    ui::HostingView host(fixture.entry.witnessBody());
    host.setFrame({{0, 0}, {fixture.viewport().width, fixture.viewport().height}});
    const ui::AccessibilityElement root = host.accessibilityTree();
    EXPECT_EQ(root.role, ui::ax::group);
    EXPECT_EQ(root.subrole, ui::ax::hostingView);
    EXPECT_EQ(root.frame, (ui::Rect{0, 0, fixture.viewport().width, fixture.viewport().height}));
    checks[i].second(root);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::demo
