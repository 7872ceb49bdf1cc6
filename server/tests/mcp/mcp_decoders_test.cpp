// The argument decoders of the live, web, simulator, project-check and flow
// tools: kinds checked in a fixed order, defaults, and the flow's steps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "server/mcp/mcp_request.hpp"
#include "server/mcp/mcp_server.hpp"
#include "runtime/environment/live_runtime_failure.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

template <class Decode>
std::string refusal(Decode decode, const MCPArguments& arguments) {
  try {
    decode(arguments);
  } catch (const LiveRuntimeFailure& failure) {
    return failure.what();
  }
  return "accepted";
}

struct RefusalCase {
  MCPArguments arguments;
  std::string text;
};

TEST(MCPDecodersTest, LiveArguments) {
  LiveRequest request = liveRequestFromArguments({{"pid", 123}});
  EXPECT_EQ(request.pid, 123);
  EXPECT_EQ(request.surface, "window:0");
  EXPECT_EQ(request.timeout, 5.0);
  LiveRequest expected;
  expected.pid = 123;
  EXPECT_EQ(request, expected);
  EXPECT_EQ(liveRequestFromArguments({}), LiveRequest{});
  EXPECT_EQ(liveRequestFromArguments({{"pid", -2147483648.0}}).pid, INT32_MIN);
  EXPECT_EQ(liveRequestFromArguments({{"max_findings", 3.0}}).maxFindings, 3);
  EXPECT_EQ(liveRequestFromArguments({{"timeout", 500}}).timeout, 500.0);

  const RefusalCase cases[] = {
      {{{"pid", 12.5}}, "pid must be an integer"},
      {{{"pid", "12"}}, "pid must be an integer"},
      {{{"pid", 2147483648.0}}, "pid must be an integer"},
      {{{"pid", MCPValue::other()}}, "pid must be an integer"},
      {{{"app", 1}, {"pid", "1"}}, "pid must be an integer"},
      {{{"app", 1}, {"timeout", "1"}}, "timeout must be numeric"},
      {{{"max_findings", 3.5}}, "max_findings must be an integer"},
      {{{"activate", "true"}}, "activate must be boolean"},
      {{{"language", 1}, {"max_findings", "x"}}, "language must be a string"},
  };
  for (const RefusalCase& c : cases) EXPECT_EQ(refusal(liveRequestFromArguments, c.arguments), c.text);
}

// A whole number as a request line writes it is taken exactly over its whole
// 64-bit range, as the daemon's request takes it; a double would round it.
TEST(MCPDecodersTest, IntegersAreReadExactlyAsTheLineWritesThem) {
  auto maxFindings = [](std::string_view json) {
    MCPRequest request = mcpRequestFromLine(R"({"id":1,"method":"tools/call","params":{"name":"live_verify",)"
                                            R"("arguments":{"max_findings":)" +
                                            std::string(json) + "}}}");
    try {
      return std::to_string(liveRequestFromArguments(*request.params->arguments).maxFindings.value_or(-1));
    } catch (const LiveRuntimeFailure& failure) {
      return std::string(failure.what());
    }
  };
  struct Case {
    std::string json;
    std::string read;
  };
  const std::vector<Case> cases = {
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"9007199254740993", "9007199254740993"},
      {"4294967296", "4294967296"},
      {"3.0", "3"},
      {"9223372036854775808", "max_findings must be an integer"},
      {"1e300", "max_findings must be an integer"},
      {"2.5", "max_findings must be an integer"},
  };
  for (const Case& c : cases) EXPECT_EQ(maxFindings(c.json), c.read) << c.json;
}

TEST(MCPDecodersTest, WebArguments) {
  WebRequest empty = webRequestFromArguments({});
  EXPECT_EQ(empty.profile, "default");
  EXPECT_FALSE(empty.timeout);
  EXPECT_EQ(webRequestFromArguments({{"profile", ""}}).profile, "");
  EXPECT_EQ(webRequestFromArguments({{"cdp_url", "ws://127.0.0.1:1"}, {"keep_headed", true}}).cdpURL,
            "ws://127.0.0.1:1");
  const RefusalCase cases[] = {
      {{{"keep_headed", 1}}, "keep_headed must be boolean"},
      {{{"files", MCPValue::other()}}, "files must be a string"},
      {{{"timeout", "5"}, {"expect_url", 1}}, "expect_url must be a string"},
      {{{"timeout", "5"}}, "timeout must be numeric"},
  };
  for (const RefusalCase& c : cases) EXPECT_EQ(refusal(webRequestFromArguments, c.arguments), c.text);
}

TEST(MCPDecodersTest, SimulatorAndProjectArguments) {
  SimulatorRequest simulator = simulatorRequestFromArguments({{"x", 10}});
  EXPECT_EQ(simulator.x, 10.0);
  EXPECT_FALSE(simulator.device);
  const RefusalCase simulatorCases[] = {
      {{{"device", 1}, {"x", "1"}}, "device must be a string"},
      {{{"x", "10"}}, "x must be numeric"},
  };
  for (const RefusalCase& c : simulatorCases) EXPECT_EQ(refusal(simulatorRequestFromArguments, c.arguments), c.text);
  const RefusalCase checkCases[] = {
      {{{"format", 1}, {"matrix", 1}}, "format must be a string"},
      {{{"matrix", "true"}}, "matrix must be boolean"},
  };
  for (const RefusalCase& c : checkCases) EXPECT_EQ(refusal(checkProjectRequestFromArguments, c.arguments), c.text);
  EXPECT_EQ(refusal(flowRunRequestFromArguments, {{"actions", MCPValue::other()}}), "actions must be a string");
}

TEST(MCPDecodersTest, FlowActions) {
  using Steps = std::optional<std::vector<std::string>>;
  const std::pair<const char*, Steps> cases[] = {
      {" open:a , tap:b ,verify ", Steps({"open:a", "tap:b", "verify"})},
      {"a,,b", Steps({"a", "b"})},
      {",a,", Steps({"a"})},
      {"a,  ,b", Steps({"a", "", "b"})},
      {"  \n ", std::nullopt},
      {"[]", Steps(std::vector<std::string>{})},
      {"[\" a \",\"b\"]", Steps({" a ", "b"})},
      {"[not json", Steps({"[not json"})},
  };
  for (const auto& [text, steps] : cases) EXPECT_EQ(flowActions(text), steps) << text;
  EXPECT_EQ(flowRunRequestFromArguments({{"actions", "a, b"}}).actions, Steps({"a", "b"}));
}

TEST(MCPDecodersTest, PayloadsFollowTheMethod) {
  MCPPayloads both = MCPServer::decodePayloads("visualize", {{"pid", 1}, {"profile", "p"}});
  EXPECT_TRUE(both.live);
  EXPECT_TRUE(both.web);
  MCPPayloads none = MCPServer::decodePayloads("visualize", {{"scenario", "s"}});
  EXPECT_FALSE(none.live || none.web);
  EXPECT_TRUE(MCPServer::decodePayloads("simulator_list", {}).simulator);
  EXPECT_TRUE(MCPServer::decodePayloads("check_project", {}).checkProject);
  EXPECT_TRUE(MCPServer::decodePayloads("flow_run", {}).flowRun);
  EXPECT_FALSE(MCPServer::decodePayloads("verify", {{"pid", "x"}}).live);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
