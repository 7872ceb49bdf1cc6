#include "web/session/web_selector_target.hpp"

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::box;
using quorbelui::testing::hidden;
using quorbelui::testing::withAttribute;
using testing::failureText;

SemanticNode tagged(std::string id, std::string elementID) {
  return withAttribute(box(std::move(id), Rect{0, 0, 10, 10}), "web.id", AttributeValue(std::move(elementID)));
}

SemanticNode withText(SemanticNode node, const char* key, std::string value) {
  return withAttribute(std::move(node), key, AttributeValue(std::move(value)));
}

// root > [a (web.id "save"), hidden h (web.id "h"), disabled d, b (web.id "#x"), string-"false" s,
//         e (web.id "a b"), n (web.id "1x"), t (test id x"y), two spans u and v; a is a button]
SemanticNode tree() {
  SemanticNode root =
      box("root", Rect{0, 0, 100, 100},
          {withText(tagged("a", "save"), "web.tag", "button"), hidden(tagged("h", "h")),
           withAttribute(box("d", Rect{0, 0, 10, 10}), "web.enabled", AttributeValue(false)), tagged("b", "#x"),
           withAttribute(box("s", Rect{0, 0, 10, 10}), "web.enabled", AttributeValue("false")), tagged("e", "a b"),
           tagged("n", "1x"), withText(box("t", Rect{0, 0, 10, 10}), "web.testID", "x\"y"),
           withText(box("u", Rect{0, 0, 10, 10}), "web.tag", "span"),
           withText(box("v", Rect{0, 0, 10, 10}), "web.tag", "span")});
  return root.withAssignedStructuralPaths("root");
}

TEST(ResolveSelectorTarget, FindsByIdPathOrElementIdAndRefusesBadTargets) {
  const std::string prefix = "web operation unavailable: ";
  const std::vector<std::tuple<std::string, bool, std::string>> cases = {
      {"a", true, "a"},
      {"root/container[1]", false, "h"},
      {"#save", true, "a"},
      {"save", true, "a"},
      {"##x", true, "b"},
      {"s", true, "s"},
      {"#", true, prefix + "target is missing; render again"},
      {"root", true, prefix + "target is missing; render again"},
      {"#root", true, prefix + "target is missing; render again"},
      {"", false, prefix + "target node selector must not be empty"},
      {"nothing", true, prefix + "target is missing; render again"},
      {"#h", true, prefix + "target is hidden; render again"},
      {"#h", false, "h"},
      {"d", false, prefix + "target is disabled; render again"},
      // The forms the live recorder writes: CSS-escaped ids and test ids, tag names.
      {R"(#a\ b)", true, "e"},
      {"#a b", true, "e"},
      {R"(#\31 x)", true, "n"},
      {R"([data-testid="x\"y"])", true, "t"},
      {R"([data-testid="x"])", true, prefix + "target is missing; render again"},
      {"span", true, "u"},
      {"button", true, "a"},
      {"p", true, prefix + "target is missing; render again"},
  };
  const SemanticNode root = tree();
  for (const auto& [selector, requireVisible, expected] : cases) {
    // Named copies: clang 14 cannot capture structured bindings.
    const std::string& text = selector;
    const bool visible = requireVisible;
    std::string found;
    const std::string failure = failureText([&] { found = resolveSelectorTarget(text, root, visible).id; });
    EXPECT_EQ(failure == "passes" ? found : failure, expected) << selector;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
