// The lines of the bus: every value kind and message reads back as written,
// and lines over the limits or out of form are refused.

#include <gtest/gtest.h>

#include "platform/accessibility/protocol/bus_messages.hpp"
#include "platform/accessibility/protocol/bus_protocol_error.hpp"
#include "platform/accessibility/protocol/limits.hpp"
#include "platform/accessibility/protocol/line_buffer.hpp"
#include "platform/foundation/json_error.hpp"

namespace quorbelui::platform::accessibility {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(BusProtocol, EveryValueKindReadsBackAsWritten) {
  const std::vector<std::pair<AxValue, std::string>> cases{
      {std::string("Ada"), R"({"t":"s","v":"Ada"})"},
      {0.25, R"({"t":"n","v":0.25})"},
      {true, R"({"t":"b","v":true})"},
      {AxElementRef{1}, R"({"t":"e","v":1})"},
      {AxElementList{{2}, {3}}, R"({"t":"a","v":[2,3]})"},
      {ui::Point{10, 20.5}, R"({"t":"p","v":[10,20.5]})"},
      {ui::Size{480, 668}, R"({"t":"z","v":[480,668]})"},
      {AxTexts{"AXPress", "AXShowMenu"}, R"({"t":"l","v":["AXPress","AXShowMenu"]})"},
  };
  for (const auto& [value, text] : cases) {
    AxRequest request;
    request.id = 7;
    request.op = "set";
    request.element = AxElementRef{12};
    request.name = "AXValue";
    request.value = value;
    std::string line = encodeRequest(request);
    EXPECT_EQ(line, R"({"element":12,"id":7,"name":"AXValue","op":"set","value":)" + text + "}\n");
    EXPECT_EQ(decodeRequest(line), request) << line;
  }
}

TEST(BusProtocol, MessagesReadBackAsWritten) {
  AxRequest post;
  post.id = 3;
  post.op = "post";
  post.input = PostedInput{"leftDown", ui::Point{150, 200}, 4, 2, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(decodeRequest(encodeRequest(post)), post);

  AxReply reply;
  reply.id = 9;
  reply.hello = HelloInfo{42, "Fixture", "org.example", "/bin/fixture", "regular", 1};
  reply.windows = {{5, {100, 60, 480, 668}, 1, 0, true, "Fixture", 8}};
  reply.values = {{AxCode::success, std::string("AXButton")}, {AxCode::noValue, std::nullopt}};
  EXPECT_EQ(decodeReply(encodeReply(reply)), reply);

  BusEvent event{"AXValueChanged", AxElementRef{17}, std::nullopt, std::nullopt};
  EXPECT_EQ(encodeEvent(event), "{\"element\":17,\"event\":\"AXValueChanged\"}\n");
  EXPECT_EQ(decodeReply(encodeEvent(event)).event, event);
}

TEST(BusProtocol, RefusesLinesOutOfFormOrOverTheLimits) {
  std::string names = R"({"id":1,"op":"attributes","element":2,"names":[)";
  for (std::size_t i = 0; i <= BusLimits::list; ++i) names += (i ? ",\"a\"" : "\"a\"");
  std::string longText(BusLimits::text + 1, 'x');
  const std::vector<std::string> refused{
      names + "]}",
      R"({"id":1,"op":"set","element":2,"name":"AXValue","value":{"t":"s","v":")" + longText + "\"}}",
      R"({"id":1,"op":"set","element":2,"name":"AXValue","value":{"t":"q","v":1}})",
      R"({"id":1,"op":"perform","element":0,"name":"AXPress"})",
      R"({"id":1,"op":"elementAtPoint","point":[1]})",
      R"({"op":"hello"})",
      "not json",
  };
  for (const std::string& line : refused) {
    EXPECT_THROW(decodeRequest(line), Error) << line.substr(0, 80);
  }
  std::string atLimit = R"({"id":1,"op":"attributes","element":2,"names":[)";
  for (std::size_t i = 0; i < BusLimits::list; ++i) atLimit += (i ? ",\"a\"" : "\"a\"");
  EXPECT_EQ(decodeRequest(atLimit + "]}").names.size(), BusLimits::list);
}

TEST(BusProtocol, LineBufferCutsLinesAndBreachesPastItsLimit) {
  LineBuffer buffer(8);
  buffer.append("{\"a\"");
  EXPECT_EQ(buffer.takeLine(), std::nullopt);
  buffer.append(":1}\n{}\nabc");
  EXPECT_EQ(buffer.takeLine(), "{\"a\":1}");
  EXPECT_EQ(buffer.takeLine(), "{}");
  EXPECT_EQ(buffer.takeAtMost(5), "abc");
  buffer.append("123456789");
  EXPECT_EQ(buffer.takeLine(), std::nullopt);
  EXPECT_TRUE(buffer.breached());

  LineBuffer whole(8);
  whole.append("123456789\n");
  EXPECT_EQ(whole.takeLine(), std::nullopt);
  EXPECT_TRUE(whole.breached());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::platform::accessibility
