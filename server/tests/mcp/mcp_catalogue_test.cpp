// The tool catalogue, its annotations and the routing of tool names.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/mcp/mcp_response.hpp"
#include "server/mcp/mcp_server.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

const MCPTool& toolNamed(const std::vector<MCPTool>& tools, std::string_view name) {
  for (const MCPTool& tool : tools)
    if (tool.name == name) return tool;
  throw std::runtime_error("no tool " + std::string(name));
}

TEST(MCPCatalogueTest, ToolsComeInCatalogueOrderAndEveryToolIsRouted) {
  std::vector<MCPTool> tools = MCPServer::tools();
  std::vector<std::string> names;
  for (const MCPTool& tool : tools) names.push_back(tool.name);
  EXPECT_THAT(names, ::testing::ElementsAre(
                         "list_scenarios", "render", "verify", "focus", "actions", "act", "sweep", "judge_web",
                         "judge_appkit", "visualize", "baseline_diff", "live_query", "live_inspect", "live_verify",
                         "live_act", "live_capture", "live_vision_inspect", "live_vision_act", "live_script",
                         "web_list", "web_open", "web_render", "web_verify", "web_act", "web_upload", "web_download",
                         "web_eval", "web_capture", "web_handoff", "web_close", "simulator_list", "simulator_render",
                         "simulator_verify", "simulator_act", "check_project", "flow_run"));
  EXPECT_EQ(tools, MCPServer::tools());
  for (const MCPTool& tool : tools) {
    EXPECT_EQ(tool.title, tool.annotations.title);
    EXPECT_TRUE(MCPServer::daemonMethod(tool.name)) << tool.name;
    for (const std::string& required : tool.inputSchema.required)
      EXPECT_TRUE(tool.inputSchema.properties.count(required)) << tool.name << " " << required;
  }
}

TEST(MCPCatalogueTest, DaemonMethods) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"list_scenarios", "list"},         {"verify", "verify"},
      {"baseline_diff", "baseline_diff"}, {"live_query", "live_query"},
      {"web_handoff", "web_handoff"},     {"flow_run", "flow_run"},
      {"check_project", "check_project"}, {"judge_web", "judge_web"},
      {"simulator_act", "simulator_act"}, {"list", std::nullopt},
      {"Render", std::nullopt},           {"judge_appkit", "judge_appkit"},
      {"visualize", "visualize"},         {"", std::nullopt},
  };
  for (const auto& [tool, method] : cases) EXPECT_EQ(MCPServer::daemonMethod(tool), method) << tool;
}

TEST(MCPCatalogueTest, AnnotationsFollowTheTitleRuleAndTheExactNameSets) {
  struct Case {
    const char* name;
    MCPToolAnnotations annotations;
  };
  const Case cases[] = {
      {"judge_appkit", {"Judge AppKit", true, false, true, false}},
      {"web_close", {"Web Close", false, false, true, true}},
      {"web_open", {"Web Open", false, false, false, true}},
      {"__ui__panel", {"UI Panel", false, false, false, false}},
      {"", {"", false, false, false, false}},
      {"LIST_SCENARIOS", {"List Scenarios", false, false, false, false}},
      {"no_such_tool", {"No Such Tool", false, false, false, false}},
      {"list_scenarios", {"List Scenarios", true, false, true, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(MCPToolAnnotations::forTool(c.name), c.annotations) << c.name;
}

TEST(MCPCatalogueTest, SchemasOfTheSharedArgumentSets) {
  std::vector<MCPTool> tools = MCPServer::tools();
  for (const char* empty : {"list_scenarios", "web_list", "simulator_list"}) {
    EXPECT_TRUE(toolNamed(tools, empty).inputSchema.properties.empty()) << empty;
    EXPECT_TRUE(toolNamed(tools, empty).inputSchema.required.empty()) << empty;
  }
  for (const MCPTool& tool : tools) {
    std::size_t count = tool.inputSchema.properties.size();
    if (tool.name == "live_query") {
      EXPECT_EQ(count, 21u);
    } else if (tool.name.starts_with("live_") || (tool.name.starts_with("web_") && tool.name != "web_list")) {
      EXPECT_EQ(count, 18u) << tool.name;
    } else if (tool.name.starts_with("simulator_") && tool.name != "simulator_list") {
      EXPECT_EQ(count, 11u) << tool.name;
    }
  }
  EXPECT_THAT(toolNamed(tools, "simulator_act").inputSchema.required, ::testing::ElementsAre("action"));
  const MCPSchema& act = toolNamed(tools, "act").inputSchema;
  EXPECT_EQ(act.properties.at("action").description, "One of: tap, toggle, setText, setSlider.");
  EXPECT_THAT(act.required, ::testing::ElementsAre("scenario", "action", "probe"));
}

TEST(MCPCatalogueTest, ToolsListLineMatchesItsGoldenFile) {
  std::string line =
      encodeReplyLine(MCPResponse(MCPID(std::int64_t(1)), MCPResult(MCPToolList{MCPServer::tools()}), std::nullopt));
  auto mismatch = quorbelui::testing::goldenMismatch("cli/tests/fixtures/golden/mcp_tools_list.jsonl", line);
  EXPECT_FALSE(mismatch) << "actual text left at " << mismatch->string();
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
