#include "live/runtime/live_request.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "live/tests/runtime/fake_live_services.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::thrownText;

LiveRequest request(std::optional<std::int32_t> pid, std::string surface = "window:0", double timeout = 5) {
  LiveRequest made;
  made.pid = pid;
  made.surface = std::move(surface);
  made.timeout = timeout;
  return made;
}

TEST(LiveRequestTest, ValidatesInOrderTimeoutFirstThenFieldsThenTarget) {
  const std::string timeout = "timeout must be in (0, 60] seconds";
  const std::string noTarget = "pass --pid <n> for a running app, or --app <path.app> to launch one";
  struct Case {
    std::function<void(LiveRequest&)> change;
    std::string problem;
  };
  std::vector<Case> cases{
      {[](LiveRequest&) {}, ""},
      {[](LiveRequest& r) { r.timeout = 60; }, ""},
      {[](LiveRequest& r) { r.timeout = 60.0000001; }, timeout},
      {[](LiveRequest& r) { r.timeout = 0; }, timeout},
      {[](LiveRequest& r) { r.timeout = -1; }, timeout},
      {[](LiveRequest& r) { r.timeout = std::nan(""); }, timeout},
      {[](LiveRequest& r) { r.timeout = std::numeric_limits<double>::infinity(); }, timeout},
      {[](LiveRequest& r) {
         r.timeout = 0;
         r.pid = -1;
         r.detail = "x";
       },
       timeout},
      {[](LiveRequest& r) {
         r.pid = 0;
         r.app = "/A.app";
       },
       "pid must be positive"},
      {[](LiveRequest& r) { r.expectText = ""; }, "expected text must not be empty"},
      {[](LiveRequest& r) { r.expectText = " "; }, ""},
      {[](LiveRequest& r) { r.detail = "Summary"; }, "detail must be summary, delta or full"},
      {[](LiveRequest& r) { r.detail = "full"; }, ""},
      {[](LiveRequest& r) { r.maxFindings = -1; }, "max_findings must not be negative"},
      {[](LiveRequest& r) { r.maxFindings = 0; }, ""},
      {[](LiveRequest& r) { r.surface = "ALL"; }, "select one surface, not all"},
      {[](LiveRequest& r) {
         r.pid.reset();
         r.surface = "all";
       },
       noTarget},
      {[](LiveRequest& r) { r.app = ""; }, "pass --pid OR --app, not both"},
  };
  for (std::size_t index = 0; index < cases.size(); ++index) {
    LiveRequest made = request(123);
    cases[index].change(made);
    EXPECT_EQ(thrownText([&] { made.validatedTarget(); }), cases[index].problem) << "case " << index;
  }
  LiveTarget target = request(123, "window:2").validatedTarget();
  EXPECT_EQ(target.surface, "window:2");
  EXPECT_EQ(target.pid, 123);
  EXPECT_TRUE(target.launchArguments.empty());
}

std::string written(const LiveRequest& made) { return foundation::jsonText(made); }

LiveRequest read(const std::string& text) {
  foundation::JsonDocument document = foundation::parseJson(text);
  return liveRequestFromJson(document.root());
}

TEST(LiveRequestTest, JsonNeedsSurfaceAndTimeoutAndWritesOnlyWhatIsPresent) {
  LiveRequest three = read(R"({"pid":12,"surface":"window:1","timeout":2.5,"other":[1],"app":null})");
  EXPECT_EQ(three, request(12, "window:1", 2.5));
  EXPECT_EQ(written(three), R"({"pid":12,"surface":"window:1","timeout":2.5})");
  EXPECT_FALSE(three.includeRectangles.has_value());
  for (std::string text :
       {R"({"surface":"window:0"})", R"({"timeout":5})", R"({"surface":"w","timeout":"5"})",
        R"({"surface":"w","timeout":5,"includeRectangles":"yes"})", R"({"surface":"w","timeout":5,"pid":4294967296})"})
    EXPECT_NE(thrownText([&] { read(text); }), "") << text;

  LiveRequest full = request(7);
  full.path = "root/button[0]";
  full.action = "press";
  full.expectText = "Saved";
  full.maxFindings = 3;
  full.includeRectangles = true;
  full.allowMenuActivate = false;
  full.navigateSurface = "toolbar:0";
  EXPECT_EQ(read(written(full)), full);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
