#include "web/rules/web_excessive_wrap_rule.hpp"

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

SemanticNode wrapped(std::string id, double width, std::string tag, std::vector<SemanticNode> children = {}) {
  return withMetrics(
      element(std::move(id), Role::Kind::text, {0, 0, width, 120}, 2, std::move(tag), std::move(children)), width * 6,
      6, 6);
}

std::vector<std::string> reported(SemanticNode content) {
  LintContext context;
  std::vector<std::string> ids;
  for (const Finding& finding : WebExcessiveWrapRule().evaluate(page({std::move(content)}), context))
    ids.push_back(finding.nodeID);
  return ids;
}

TEST(WebExcessiveWrapRuleTest, WideRunningTextBlocksAreNotJudged) {
  using Ids = std::vector<std::string>;
  EXPECT_EQ(reported(wrapped("web/1", 200, "p")), Ids{});
  EXPECT_EQ(reported(wrapped("web/1", 199.5, "p")), Ids{"web/1"});
  EXPECT_EQ(reported(wrapped("web/1", 400, "LI")), Ids{});
  EXPECT_EQ(reported(wrapped("web/1", 400, "div")), Ids{"web/1"});
  EXPECT_EQ(reported(wrapped("web/1", 400, "h2")), Ids{"web/1"});
  SemanticNode untagged = wrapped("web/1", 400, "p");
  untagged.attributes.insert_or_assign("web.tag", 7.0);
  EXPECT_EQ(reported(untagged), Ids{"web/1"});
  EXPECT_EQ(reported(wrapped("web/1", 400, "li", {wrapped("web/2", 300, "a")})), Ids{"web/2"});
  EXPECT_EQ(reported(withAttributes(wrapped("web/1", 100, "p"), {{"quorbel.suppress", "excessive-wrap"}})), Ids{});
}

TEST(WebExcessiveWrapRuleTest, LooseTextFillingAWideBoxIsRunningText) {
  using Ids = std::vector<std::string>;
  auto box = [](double width, std::vector<SemanticNode> children, bool inlined = false) {
    SemanticNode node = element("", Role::Kind::container, {0, 0, width, 120}, 2, inlined ? "span" : "div",
                                std::move(children));
    return inlined ? withAttributes(std::move(node), {{"web.inlineCandidate", true}}) : node;
  };
  EXPECT_EQ(reported(box(400, {wrapped("web/1", 400, "#text")})), Ids{});
  EXPECT_EQ(reported(box(400, {box(300, {wrapped("web/1", 300, "#text")}, true)})), Ids{});
  EXPECT_EQ(reported(box(150, {wrapped("web/1", 150, "#text")})), Ids{"web/1"});
  EXPECT_EQ(reported(box(400, {box(150, {wrapped("web/1", 150, "#text")})})), Ids{"web/1"});
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
