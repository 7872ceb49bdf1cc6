#include "front_ends/web/web_request.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

WebRequest decoded(std::string_view text) {
  foundation::JsonDocument document = foundation::parseJson(text);
  return webRequestFromJson(document.root());
}

std::string encoded(const WebRequest& request) { return foundation::jsonDocument(request); }

TEST(WebRequestTest, ProfileAloneRoundTripsAsOneKey) {
  WebRequest request = decoded(R"({"profile":"p"})");
  EXPECT_EQ(request, WebRequest{"p"});
  EXPECT_EQ(encoded(request), "{\"profile\":\"p\"}\n");
}

TEST(WebRequestTest, EveryFieldRoundTripsInSortedKeyOrder) {
  WebRequest request{
      "p",     "u", "click", "n", "t", "c", "Enter", "shift", "e", "f", "d", "o.png", "b", "1+1", "ws://127.0.0.1:1/x",
      "/done", 2.5, true};
  std::string text = encoded(request);
  EXPECT_EQ(text,
            R"({"action":"click","baselinePath":"b","cdpURL":"ws://127.0.0.1:1/x","credential":"c","expectText":"e",)"
            R"("expectURL":"/done","expression":"1+1","files":"f","keepHeaded":true,"key":"Enter","modifiers":"shift",)"
            R"("node":"n","outputDir":"d","outputPath":"o.png","profile":"p","text":"t","timeout":2.5,"url":"u"})"
            "\n");
  EXPECT_EQ(decoded(text), request);
}

TEST(WebRequestTest, NullIsAbsentAndWrongTypesOrAMissingProfileFail) {
  EXPECT_EQ(decoded(R"({"profile":"p","url":null,"timeout":null,"keepHeaded":null,"other":1})"), WebRequest{"p"});
  for (std::string_view bad :
       {R"({})", R"({"url":"u"})", R"({"profile":null})", R"({"profile":1})", R"({"profile":"p","timeout":"3"})",
        R"({"profile":"p","keepHeaded":"yes"})", R"({"profile":"p","node":7})", R"([])"})
    EXPECT_THROW(decoded(bad), foundation::JsonError) << bad;
}

TEST(WebRequestTest, SupportedMethodsAreTheElevenWebMethods) {
  const auto& methods = WebRequest::supportedMethods();
  EXPECT_EQ(methods.size(), 11u);
  for (std::string_view name : {"web_list", "web_open", "web_render", "web_verify", "web_act", "web_close",
                                "web_upload", "web_download", "web_eval", "web_capture", "web_handoff"})
    EXPECT_TRUE(methods.count(name)) << name;
  EXPECT_FALSE(methods.count("web_bogus"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
