#include "kernel/rules/low_contrast_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(LowContrastRule, Examples) {
  auto label = [](AttributeValue ratio, std::optional<std::string> content = "Hi") {
    SemanticNode n = withAttribute(text("l", {0, 0, 10, 10}), "color.contrast", ratio);
    n.text = std::move(content);
    return screen({n});
  };
  check(LowContrastRule(),
        {
            {"4.499 prints as 4.50",
             label(4.499),
             {"l warning: 'l' text contrast is 4.50:1 (? on ?), below the 4.5:1 WCAG AA minimum"}},
            {"no text", label(1.0, std::nullopt), {}},
            {"empty text", label(1.0, ""), {}},
            {"ratio as a string", label("2.0"), {}},
            {"hidden", screen({hidden(withText(withAttribute(text("l", {}), "color.contrast", 2.0), "Hi"))}), {}},
        });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
