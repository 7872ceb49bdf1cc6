#include "web/rules/web_truncation_rule.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::withMetrics;
using testing::element;
using testing::page;
using testing::withAttributes;
using testing::withRect;

// A separator drawn by generated content: a 10 pt box whose one glyph needs 11.5 pt.
SemanticNode separator(const Attributes& attributes, std::int64_t rendered = 1, std::int64_t ideal = 1) {
  SemanticNode node = element("web/1", Role::Kind::container, {100, 20, 10, 18}, 4, "::before");
  node.text = "\u00bb";
  return withMetrics(withAttributes(std::move(node), attributes), 11.5, rendered, ideal);
}

std::vector<std::string> messages(SemanticNode content) {
  LintContext context;
  context.truncationTolerance = 0.5;
  std::vector<std::string> out;
  for (const Finding& finding : WebTruncationRule().evaluate(page({std::move(content)}), context))
    out.push_back(finding.message);
  return out;
}

TEST(WebTruncationRuleTest, TextRunningPastABoxThatDoesNotCutItIsDrawnWhole) {
  using Messages = std::vector<std::string>;
  const Messages cut{"'web/1' needs 11.5 pt of width on one line but was given 10 pt"};
  EXPECT_EQ(messages(separator({})), Messages{});
  EXPECT_EQ(messages(separator({{"web.overflowX", "auto"}, {"web.overflowY", "hidden"}})), Messages{});
  EXPECT_EQ(messages(separator({{"web.overflowX", "hidden"}})), cut);
  EXPECT_EQ(messages(separator({{"web.overflowX", "clip"}})), cut);
  EXPECT_EQ(messages(withRect(separator({}), "web.ellipsisBox", Rect{0, 20, 110, 18})), cut);
  EXPECT_EQ(messages(separator({}, 1, 2)), Messages{"'web/1' rendered 1 of 2 lines"});
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
