// Request lines as the server reads them and reply lines as it writes them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "server/mcp/mcp_request.hpp"
#include "server/mcp/mcp_response.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(MCPRequestTest, IdsKeepTheirTypeAndNullIsANotification) {
  struct Case {
    const char* line;
    std::optional<MCPID> id;
  };
  const Case cases[] = {
      {R"({"id":12,"method":"ping"})", MCPID(std::int64_t(12))},
      {R"({"id":"12","method":"ping"})", MCPID(std::string("12"))},
      {R"({"id":-9223372036854775808,"method":"ping"})", MCPID(INT64_MIN)},
      {R"({"id":null,"method":"ping"})", std::nullopt},
      {R"({"method":"ping"})", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(mcpRequestFromLine(c.line).id, c.id) << c.line;
  EXPECT_NE(MCPID(std::int64_t(12)), MCPID(std::string("12")));
}

TEST(MCPRequestTest, UndecodableLines) {
  for (const char* line : {"not json", "[{\"id\":1,\"method\":\"ping\"}]", "   ", R"({"id":1.5,"method":"ping"})",
                           R"({"id":true,"method":"ping"})", R"({"id":{},"method":"ping"})",
                           R"({"id":9223372036854775808,"method":"ping"})", R"({"id":1})", R"({"id":1,"method":7})",
                           R"({"id":1,"method":"ping","jsonrpc":2})"})
    EXPECT_THROW(mcpRequestFromLine(line), foundation::JsonError) << line;
}

TEST(MCPRequestTest, ParamsThatAreNoToolCallAreAbsentNotAnError) {
  EXPECT_FALSE(mcpRequestFromLine(R"({"id":1,"method":"tools/call","params":[]})").params);
  EXPECT_FALSE(mcpRequestFromLine(R"({"id":1,"method":"tools/call","params":{"arguments":{}}})").params);
  EXPECT_FALSE(mcpRequestFromLine(R"({"id":1,"method":"tools/call","params":{"name":"x","arguments":[]}})").params);
  MCPRequest request = mcpRequestFromLine(R"({"jsonrpc":"1.0","id":1,"method":"tools/call","params":{"name":"x"}})");
  EXPECT_EQ(request.jsonrpc, "1.0");
  ASSERT_TRUE(request.params);
  EXPECT_EQ(request.params->name, "x");
  EXPECT_FALSE(request.params->arguments);
}

TEST(MCPRequestTest, ArgumentValuesFallIntoFourKinds) {
  MCPRequest request = mcpRequestFromLine(R"({"id":1,"method":"tools/call","params":{"name":"t","arguments":)"
                                          R"({"a":true,"b":"s","c":3,"d":null,"e":[1],"f":{"x":1},"g":"12"}}})");
  const MCPArguments& arguments = *request.params->arguments;
  EXPECT_EQ(arguments.at("a"), MCPValue(true));
  EXPECT_EQ(arguments.at("b"), MCPValue("s"));
  EXPECT_EQ(arguments.at("c"), MCPValue(3.0));
  for (const char* other : {"d", "e", "f"}) EXPECT_TRUE(arguments.at(other).isOther()) << other;
  EXPECT_EQ(arguments.at("g").numberValue(), std::nullopt);
  EXPECT_EQ(arguments.at("c").stringValue(), std::nullopt);
  EXPECT_EQ(arguments.at("a").numberValue(), std::nullopt);
}

TEST(MCPRequestTest, InitializeEnvelopeReadsTheClientFacts) {
  auto envelope = initializeEnvelopeFromLine(
      R"({"id":1,"method":"initialize","params":{"protocolVersion":"p","clientInfo":{"name":"n","version":"v"}}})");
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->protocolVersion, "p");
  EXPECT_EQ(envelope->clientName, "n");
  EXPECT_EQ(envelope->clientVersion, "v");
  EXPECT_FALSE(initializeEnvelopeFromLine(R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":5}}})"));
  EXPECT_FALSE(initializeEnvelopeFromLine(R"({"id":1,"method":"initialize"})")->clientName);
}

TEST(EncodeReplyLineTest, ShapesOfTheReplyLines) {
  struct Case {
    MCPResponse response;
    std::string line;
  };
  const Case cases[] = {
      {MCPResponse(MCPID(std::int64_t(7)), MCPResult(MCPEmpty{}), std::nullopt),
       "{\"id\":7,\"jsonrpc\":\"2.0\",\"result\":{}}\n"},
      {MCPResponse(std::nullopt, std::nullopt, MCPError{-32700, "parse error: x"}),
       "{\"error\":{\"code\":-32700,\"message\":\"parse error: x\"},\"jsonrpc\":\"2.0\"}\n"},
      {MCPResponse(MCPID(std::string("a")), std::nullopt, MCPError{-32601, "unknown method 'm'"}),
       "{\"error\":{\"code\":-32601,\"message\":\"unknown method 'm'\"},\"id\":\"a\",\"jsonrpc\":\"2.0\"}\n"},
      {MCPResponse(MCPID(std::int64_t(1)), MCPResult(MCPToolList{}), std::nullopt),
       "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{\"tools\":[]}}\n"},
      {MCPResponse(MCPID(std::int64_t(2)), MCPResult(MCPToolResult{{MCPContent("a/b\n\"q\" \\")}, false}),
                   std::nullopt),
       "{\"id\":2,\"jsonrpc\":\"2.0\",\"result\":{\"content\":[{\"text\":\"a/b\\n\\\"q\\\" \\\\\",\"type\":\"text\"}],"
       "\"isError\":false}}\n"},
      {MCPResponse(MCPID(std::int64_t(3)),
                   MCPResult(MCPInitializeResult{"2024-11-05", {}, MCPServerInfo{"quorbelui", "1.9.0"}}), std::nullopt),
       "{\"id\":3,\"jsonrpc\":\"2.0\",\"result\":{\"capabilities\":{\"tools\":{}},\"protocolVersion\":"
       "\"2024-11-05\",\"serverInfo\":{\"name\":\"quorbelui\",\"version\":\"1.9.0\"}}}\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(encodeReplyLine(c.response), c.line);
}

TEST(EncodeReplyLineTest, TheFixedLineHasNoId) {
  EXPECT_EQ(kEncodeFailedLine, "{\"jsonrpc\":\"2.0\",\"error\":{\"code\":-32603,\"message\":\"encode failed\"}}\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
