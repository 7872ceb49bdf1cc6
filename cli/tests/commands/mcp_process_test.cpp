// The `mcp` subcommand as a client meets it: the built program started with
// request lines piped to its standard input.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/build_paths.hpp"
#include "server/mcp/mcp_server.hpp"
#include "testing/child_run.hpp"
#include "platform/foundation/json.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

ChildResult serve(const std::string& input) { return runChild(kProgram, {"mcp"}, input); }

TEST(MCPProcessTest, AClientSessionFromHandshakeToEndOfInput) {
  ChildResult result = serve(
      "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"initialize\",\"params\":{\"protocolVersion\":\"2025-06-18\","
      "\"capabilities\":{},\"clientInfo\":{\"name\":\"test\",\"version\":\"1\"}}}\n"
      "{\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}\n"
      "{\"jsonrpc\":\"2.0\",\"id\":2,\"method\":\"tools/list\"}\n"
      "{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"tools/call\",\"params\":{\"name\":\"verify\","
      "\"arguments\":{\"scenario\":\"demo-truncating-label\"}}}\n");
  EXPECT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines = linesOf(result.out);
  ASSERT_EQ(lines.size(), 3u) << result.out;
  EXPECT_EQ(lines[0],
            "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{\"capabilities\":{\"tools\":{}},\"protocolVersion\":"
            "\"2024-11-05\",\"serverInfo\":{\"name\":\"quorbelui\",\"version\":\"1.9.0\"}}}");
  foundation::JsonDocument tools = foundation::parseJson(lines[1]);
  simdjson::dom::array list = tools.root().element()["result"]["tools"].get_array().value();
  EXPECT_EQ(list.size(), MCPServer::tools().size());
  EXPECT_EQ(list.at(0)["name"].get_string().value(), "list_scenarios");
  EXPECT_EQ(list.at(list.size() - 1)["name"].get_string().value(), MCPServer::tools().back().name);
  foundation::JsonDocument verified = foundation::parseJson(lines[2]);
  simdjson::dom::element call = verified.root().element()["result"];
  EXPECT_FALSE(call["isError"].get_bool().value());
  std::string_view quorbel = call["content"].at(0)["text"].get_string().value();
  EXPECT_THAT(std::string(quorbel), HasSubstr("\"status\":\"FAIL\""));
  EXPECT_THAT(std::string(quorbel), HasSubstr("\"scenario\":\"demo-truncating-label\""));
}

TEST(MCPProcessTest, WireTable) {
  struct Case {
    std::string line;
    std::string reply;  // a prefix of the reply; empty for no reply at all
  };
  const Case cases[] = {
      {"{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"ping\"}", "{\"id\":7,\"jsonrpc\":\"2.0\",\"result\":{}}"},
      {"{\"id\":12,\"method\":\"ping\"}", "{\"id\":12,\"jsonrpc\":\"2.0\",\"result\":{}}"},
      {"{\"id\":\"12\",\"method\":\"ping\"}", "{\"id\":\"12\",\"jsonrpc\":\"2.0\",\"result\":{}}"},
      {"not json", "{\"error\":{\"code\":-32700,\"message\":\"parse error: "},
      {"[{\"id\":1,\"method\":\"ping\"}]", "{\"error\":{\"code\":-32700,\"message\":\"parse error: "},
      {"    ", "{\"error\":{\"code\":-32700,\"message\":\"parse error: "},
      {"{\"id\":1.5,\"method\":\"ping\"}", "{\"error\":{\"code\":-32700,\"message\":\"parse error: "},
      {"{\"id\":1,\"method\":\"resources/list\"}",
       "{\"error\":{\"code\":-32601,\"message\":\"unknown method 'resources/list'\"},\"id\":1,\"jsonrpc\":\"2.0\"}"},
      {"{\"method\":\"notifications/cancelled\"}", ""},
      {"{\"method\":\"tools/call\",\"params\":{\"name\":\"verify\",\"arguments\":{\"scenario\":\"x\"}}}", ""},
      {"{\"id\":2,\"method\":\"tools/call\",\"params\":{\"name\":\"no_such_tool\"}}",
       "{\"id\":2,\"jsonrpc\":\"2.0\",\"result\":{\"content\":[{\"text\":\"unknown tool 'no_such_tool'\""},
      {"{\"id\":3,\"method\":\"tools/call\",\"params\":{\"name\":\"act\",\"arguments\":{\"scenario\":\"s\"}}}",
       "{\"id\":3,\"jsonrpc\":\"2.0\",\"result\":{\"content\":[{\"text\":\"act requires an 'action' argument\""},
      {"{\"id\":4,\"method\":\"tools/call\",\"params\":{\"name\":\"web_handoff\",\"arguments\":{\"keep_headed\":1}}}",
       "{\"id\":4,\"jsonrpc\":\"2.0\",\"result\":{\"content\":[{\"text\":\"keep_headed must be boolean\""},
  };
  std::string input;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    input += c.line + "\n";
    if (!c.reply.empty()) expected.push_back(c.reply);
  }
  ChildResult result = serve(input);
  EXPECT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines = linesOf(result.out);
  ASSERT_EQ(lines.size(), expected.size()) << result.out;
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_THAT(lines[i], StartsWith(expected[i]));
  EXPECT_EQ(lines[3].find("\"id\""), std::string::npos);
}

TEST(MCPProcessTest, ClosedInputEndsAtOnceWithNothingWritten) {
  ChildResult result = serve("");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
