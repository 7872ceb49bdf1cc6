#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/tests/frame_probe.hpp"

namespace ui = quorbelui::platform::ui;
using ui::testing::FrameHost;
using ui::testing::marked;

namespace {
namespace QUORBELUI_TEST_UNIT {

// A button that records whether the accessibility tree would see it.
ui::View reportingButton(const std::shared_ptr<std::vector<bool>>& seen) {
  return ui::DynamicView([seen](ui::ViewContext& context) {
    seen->push_back(context.environment(ui::Env::accessibilityHidden));
    return marked(ui::Button("Submit", [] {}).frame(120, 44).background(ui::ColorView(ui::Color::blue())), "submit");
  });
}

ui::View screen(const ui::View& control) {
  return ui::VStack(ui::HorizontalAlignment::leading, 8, {ui::Text("Confirm").font(ui::Font::headline()), control})
      .padding(16);
}


TEST(AccessibilityHidden, ChangesNeitherLayoutNorDrawing) {
  auto seen = std::make_shared<std::vector<bool>>();
  FrameHost plain(screen(reportingButton(seen)), {260, 140});
  FrameHost hidden(screen(reportingButton(seen).accessibilityHidden(true)), {260, 140});
  EXPECT_EQ(hidden.frame("submit"), plain.frame("submit"));
  EXPECT_EQ(hidden.host.draw(), plain.host.draw());
}

TEST(AccessibilityHidden, ReachesTheSubtreeAndCannotBeUndoneInside) {
  struct Case {
    const char* name;
    std::function<ui::View(const ui::View&)> wrap;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"unmarked", [](const ui::View& v) { return v; }, false},
      {"hidden", [](const ui::View& v) { return v.accessibilityHidden(); }, true},
      {"explicitly shown", [](const ui::View& v) { return v.accessibilityHidden(false); }, false},
      {"shown inside a hidden stack",
       [](const ui::View& v) { return ui::VStack({v.accessibilityHidden(false)}).accessibilityHidden(true); }, true},
  };
  for (const auto& c : cases) {
    auto seen = std::make_shared<std::vector<bool>>();
    FrameHost host(c.wrap(reportingButton(seen)), {200, 100});
    ASSERT_FALSE(seen->empty()) << c.name;
    EXPECT_EQ(seen->back(), c.expected) << c.name;
  }
}
}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
