#include <gtest/gtest.h>

#include "server/methods/simulator_methods.hpp"
#include "server/daemon/quorbel_daemon.hpp"
#include "server/vocabulary/daemon_method_failure.hpp"
#include "simulator/tests/control/sim_standin_support.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

std::string written(const DaemonResult& result) {
  foundation::JsonWriter out;
  writeJson(out, result);
  return out.take();
}

SimulatorRequest readPayload(std::string_view text) {
  foundation::JsonDocument document = foundation::parseJson(text);
  return simulatorRequestFromJson(document.root());
}

TEST(SimulatorRequestJson, ReadsItsOwnKeysAndWritesPresentOnes) {
  EXPECT_EQ(readPayload("{}"), SimulatorRequest{});
  EXPECT_EQ(readPayload(R"({"bundle_id":"a.b"})"), SimulatorRequest{});
  EXPECT_EQ(readPayload(R"({"x":10})"), SimulatorRequest{.x = 10.0});
  EXPECT_EQ(readPayload(R"({"x":null,"device":"iPad"})"), SimulatorRequest{.device = "iPad"});
  EXPECT_THROW(readPayload(R"({"x":"10"})"), foundation::JsonError);

  const SimulatorRequest full{"d", "a.b", "dark", "large", "t", "tap", "v", 1, 2, 3, 4};
  DaemonRequest request{.method = "simulator_act", .simulator = full, .id = "9"};
  const std::string line = QuorbelDaemon::encode(request);
  EXPECT_EQ(line,
            R"({"id":"9","method":"simulator_act","simulator":{"action":"tap","appearance":"dark","bundleId":"a.b",)"
            R"("contentSize":"large","device":"d","endX":3,"endY":4,"expectText":"t","value":"v","x":1,"y":2}})"
            "\n");
  EXPECT_EQ(QuorbelDaemon::decode(line), request);
  EXPECT_EQ(QuorbelDaemon::encode(DaemonRequest{.method = "simulator_list", .simulator = SimulatorRequest{}}),
            "{\"method\":\"simulator_list\",\"simulator\":{}}\n");
}

TEST(SimulatorRequestJson, ResultsRoundTripUnderTheirKeys) {
  const SimulatorDevice device{"U", "iPhone 15 Pro", "Booted", "rt", true};
  const std::string devices = R"({"simulatorDevices":[{"isAvailable":true,"name":"iPhone 15 Pro",)"
                              R"("runtime":"rt","state":"Booted","udid":"U"}]})";
  foundation::JsonDocument document = foundation::parseJson(devices);
  DaemonResult read = daemonResultFromJson(document.root());
  ASSERT_TRUE(std::holds_alternative<SimulatorDeviceList>(read));
  EXPECT_EQ(std::get<SimulatorDeviceList>(read).devices, std::vector<SimulatorDevice>{device});
  EXPECT_EQ(written(read), devices);

  SimulatorActResult act{device, "open_url", CompactDelta{}, Quorbel("simulator:iPhone 15 Pro", {}, {})};
  const std::string text = written(DaemonResult(act));
  foundation::JsonDocument actDocument = foundation::parseJson(text);
  DaemonResult actRead = daemonResultFromJson(actDocument.root());
  ASSERT_TRUE(std::holds_alternative<SimulatorActResult>(actRead));
  EXPECT_EQ(std::get<SimulatorActResult>(actRead).action, "open_url");
  EXPECT_EQ(std::get<SimulatorActResult>(actRead).device, device);
  EXPECT_EQ(written(actRead), text);
}

class SimulatorMethodsTest : public ::testing::Test {
 protected:
  DaemonResponse handle(const std::string& method, std::optional<SimulatorRequest> payload) {
    DaemonRequest request{.method = method, .simulator = std::move(payload), .id = "s"};
    try {
      return {true, request.id, handleSimulator(request, [this] { return context(); }), std::nullopt, std::nullopt};
    } catch (const DaemonMethodFailure& failure) {
      return {false, request.id, std::nullopt, failure.what(), failure.responseFindings()};
    }
  }
  SimulatorRuntime::Context context() {
    SimulatorRuntime::Context made;
    made.tool = SimulatorTool{testing::kSimStandin, home.folder(), SimulatorTiming{}};
    made.host.pid = [] { return std::nullopt; };
    made.recognize = [](const std::filesystem::path&) { return std::vector<witness::RecognizedObservation>{}; };
    made.pause = [](std::chrono::milliseconds) {};
    return made;
  }
  testing::StandinHome home;
};

TEST_F(SimulatorMethodsTest, ParsesPresetsForEveryMethodAndAnswersItsResultCase) {
  DaemonResponse listed = handle("simulator_list", std::nullopt);
  ASSERT_TRUE(listed.ok) << listed.error.value_or("");
  EXPECT_EQ(std::get<SimulatorDeviceList>(*listed.result).devices.at(0).name, "iPhone 15 Pro");

  DaemonResponse refused = handle("simulator_list", SimulatorRequest{.appearance = "Dusk"});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "simulator-unavailable: invalid simulator appearance 'Dusk'; expected 'light' or 'dark'");
  ASSERT_TRUE(refused.findings && refused.findings->size() == 1);
  const Finding& finding = refused.findings->front();
  EXPECT_EQ(finding.rule, "simulator-unavailable");
  EXPECT_EQ(finding.severity, Finding::Severity::warning);
  EXPECT_EQ(finding.nodeID, "simulator-root");
  EXPECT_EQ(finding.message,
            "Simulator operation could not be completed: invalid simulator appearance 'Dusk'; expected 'light' or "
            "'dark'");
  EXPECT_EQ(handle("simulator_act", SimulatorRequest{.contentSize = "LARGE"}).error,
            "simulator-unavailable: invalid simulator content_size 'LARGE'");
  EXPECT_EQ(handle("simulator_act", SimulatorRequest{}).error,
            "simulator-unavailable: invalid simulator action: simulator_act requires action in: tap, swipe, scroll, "
            "appearance, content_size, open_url");
  EXPECT_EQ(home.calls().size(), 1u);  // refusals ran no tool

  DaemonResponse rendered = handle("simulator_render", SimulatorRequest{.appearance = "DARK"});
  ASSERT_TRUE(rendered.ok) << rendered.error.value_or("");
  EXPECT_EQ(*std::get<SemanticNode>(*rendered.result).attribute("simulator.appearance"), AttributeValue("dark"));

  DaemonResponse verified = handle("simulator_verify", SimulatorRequest{.expectText = "Nowhere"});
  ASSERT_TRUE(verified.ok);
  EXPECT_EQ(std::get<Quorbel>(*verified.result).status, Quorbel::Status::fail);

  DaemonResponse opened =
      handle("simulator_act", SimulatorRequest{.action = "Open_URL", .value = "https://example.com/"});
  ASSERT_TRUE(opened.ok) << opened.error.value_or("");
  EXPECT_EQ(std::get<SimulatorActResult>(*opened.result).action, "open_url");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
