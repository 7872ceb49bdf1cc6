// What a tool call answers for each outcome of the dispatcher.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "server/mcp/tool_results.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

const MCPID kId = std::int64_t(4);

// The one text item and isError of a reply line.
std::pair<std::string, bool> replied(const std::string& line) {
  EXPECT_TRUE(line.ends_with("\n"));
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  foundation::JsonDocument document = foundation::parseJson(line);
  simdjson::dom::element result = document.root().element()["result"];
  std::string_view text = result["content"].at(0)["text"].get_string().value();
  return {std::string(text), result["isError"].get_bool().value()};
}

TEST(ToolResultsTest, PayloadsStandAlone) {
  EXPECT_EQ(toolResultText(ScenarioNames{}), "[]");
  EXPECT_EQ(toolResultText(Pong{"1.2"}), "{\"schemaVersion\":\"1.2\"}");
  EXPECT_EQ(toolResultText(ProbeActions{{{"p/1", {"tap"}}}}), "{\"p/1\":[\"tap\"]}");
  SemanticNode root;
  root.id = "root";
  root.children.resize(300);
  std::string tree = toolResultText(root);
  EXPECT_THAT(tree, ::testing::HasSubstr("\"truncated\":false"));
  EXPECT_EQ(CompactTree(root).nodeCount(), 301u);
}

TEST(ToolResultsTest, OutcomesOfTheDispatcher) {
  struct Case {
    DaemonResponse response;
    std::string text;
    bool isError;
  };
  const Case cases[] = {
      {{true, std::nullopt, DaemonResult(ScenarioNames{{"a"}}), std::string("ignored"), std::nullopt},
       "[\"a\"]",
       false},
      {DaemonResponse::failure(std::nullopt, "unknown method 'web_open'"), "unknown method 'web_open'", true},
      {{true, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, "the tool produced no result", true},
      {{false, std::nullopt, std::nullopt, std::string("no"), std::vector<Finding>{}},
       "{\"error\":\"no\",\"findings\":[],\"ok\":false}\n",
       true},
  };
  for (const Case& c : cases) {
    auto [text, isError] = replied(toolCallReply(kId, c.response));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(isError, c.isError) << c.text;
  }
}

TEST(ToolResultsTest, APayloadThatCannotBeWrittenIsAToolError) {
  SemanticNode root;
  root.frame.x = std::nan("");
  auto [text, isError] = replied(toolCallReply(kId, {true, std::nullopt, DaemonResult(root), {}, {}}));
  EXPECT_THAT(text, ::testing::StartsWith("could not encode result: "));
  EXPECT_TRUE(isError);
  EXPECT_EQ(replied(toolErrorReply(std::nullopt, "a\nb")), std::make_pair(std::string("a\nb"), true));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
