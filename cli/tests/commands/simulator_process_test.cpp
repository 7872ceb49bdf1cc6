// The built quorbelui's simulator commands against the stand-in tool and,
// for pointer input, the stand-in Simulator application on a private bus:
// one test per command path, with real text recognition.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/child_run.hpp"
#include "testing/json_inspection.hpp"
#include "simulator/tests/control/sim_standin_support.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "testing/build_paths.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::ChildResult;
using testing::InspectedJson;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";
constexpr const char* kSettings = "dev.quorbelui.sim.settings";

SemanticNode treeOf(const std::string& json) {
  foundation::JsonDocument document = foundation::parseJson(json);
  return semanticNodeFromJson(document.root());
}

Quorbel quorbelOf(const std::string& json) {
  foundation::JsonDocument document = foundation::parseJson(json);
  return quorbelFromJson(document.root());
}

const SemanticNode* nodeWithText(const SemanticNode& tree, const std::string& text) {
  for (const SemanticNode* node : tree.flattened())
    if (node->text && node->text->find(text) != std::string::npos && node != &tree) return node;
  return nullptr;
}

std::string number(double value) { return std::to_string(value); }

class SimulatorProcessTest : public ::testing::Test {
 protected:
  ChildResult run(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"simulator"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return testing::runChild(kProgram, all);
  }

  testing::StandinHome home;
  testing::ScopedVariable tool{"QUORBELUI_XCRUN", testing::kSimStandin};
  quorbelui::testing::TemporaryFolder scratch{"sim-bus"};
  std::filesystem::path bus = scratch / "bus";
  testing::ScopedVariable busVariable{"QUORBELUI_AX_DIR", bus.string()};
};

TEST_F(SimulatorProcessTest, ListsRendersAndVerifiesTheBootedDevice) {
  ChildResult listed = run({"list"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_THAT(listed.out, StartsWith(R"({"devices":[{"isAvailable":true,"name":"iPhone 15 Pro",)"));

  ChildResult passed = run({"--bundle-id", kSettings, "--expect-text", "Settings"});  // verify is the default
  ASSERT_EQ(passed.status, 0) << passed.err << passed.out;
  EXPECT_EQ(passed.err, "");
  Quorbel pass = quorbelOf(passed.out);
  EXPECT_EQ(pass.scenario, "simulator:iPhone 15 Pro");
  EXPECT_EQ(pass.status, Quorbel::Status::pass);


  const std::size_t before = home.calls().size();
  ChildResult rendered = run({"render", "--appearance", "dark", "--content-size", "extra-large", "--pretty"});
  ASSERT_EQ(rendered.status, 0) << rendered.err;
  const SemanticNode tree = treeOf(rendered.out);
  EXPECT_EQ(tree.frame, (Rect{0, 0, 393, 852}));
  EXPECT_EQ(*tree.attribute("simulator.appearance"), AttributeValue("dark"));
  EXPECT_EQ(*tree.attribute("simulator.contentSize"), AttributeValue("extra-large"));
  EXPECT_NE(nodeWithText(tree, "Dark"), nullptr) << rendered.out;  // text recognition read the screen
  const std::vector<std::string> calls = home.calls();
  ASSERT_EQ(calls.size(), before + 4);
  const std::string udid = *tree.attribute("simulator.udid")->stringValue();
  EXPECT_EQ(calls[before], R"(["simctl","list","devices","booted","-j"])");
  EXPECT_EQ(calls[before + 1], R"(["simctl","ui",")" + udid + R"(","appearance","dark"])");
  EXPECT_EQ(calls[before + 2], R"(["simctl","ui",")" + udid + R"(","content_size","extra-large"])");
  EXPECT_THAT(calls[before + 3], StartsWith(R"(["simctl","io",")" + udid + R"(","screenshot","--type=png",")"));
}

TEST_F(SimulatorProcessTest, ActsThroughTheSimulatorApplicationWindow) {
  testing::SimulatorAppProcess app(bus);
  ASSERT_TRUE(app.ready()) << app.output();
  ChildResult rendered = run({"render", "--bundle-id", kSettings});
  ASSERT_EQ(rendered.status, 0) << rendered.err;
  const SemanticNode before = treeOf(rendered.out);
  const AttributeValue* fusion = before.attribute("simulator.axFusion");
  ASSERT_NE(fusion, nullptr) << rendered.out;
  EXPECT_EQ(*fusion, AttributeValue(true));
  const SemanticNode* toggle = nodeWithText(before, "Dark");
  ASSERT_NE(toggle, nullptr) << rendered.out;
  EXPECT_NE(toggle->attribute("simulator.axFused"), nullptr);
  EXPECT_EQ(toggle->role, Role::Kind::toggle);
  const SemanticNode* signIn = nodeWithText(before, "Sign in");
  ASSERT_NE(signIn, nullptr) << rendered.out;
  EXPECT_NE(signIn->attribute("simulator.axFused"), nullptr) << rendered.out;

  ChildResult tapped = run({"act", "--action", "tap", "--x", number(signIn->frame.x + signIn->frame.width / 2),
                            "--y", number(signIn->frame.y + signIn->frame.height / 2)});
  ASSERT_EQ(tapped.status, 0) << tapped.err;
  InspectedJson tap(tapped.out);
  EXPECT_EQ(tap.text("/action"), "\"tap\"");
  EXPECT_THAT(tap.text("/delta"), HasSubstr("Welcome")) << tapped.out;
}

TEST_F(SimulatorProcessTest, FailuresWriteOneLineAndNothingElse) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> tool;
    std::string faults;
    std::string line;
  };
  const std::string prefix = "xcrun simctl is unavailable or returned malformed JSON: ";
  const Case cases[] = {
      {{"act", "--action", "tap", "--x", "10", "--y", "10"}, testing::kSimStandin, "{}",
       "simulator act unavailable: invalid simulator action: Simulator.app is not running; open Simulator.app to "
       "dispatch pointer events"},
      {{"list"}, "sim_standin", "{}", "simulator list unavailable: " + prefix + "QUORBELUI_XCRUN is not an absolute path"},
      {{"verify"}, testing::kSimStandin, R"({"list":"malformed"})",
       "simulator verify unavailable: " + prefix + "could not decode simctl JSON ("},
      {{"render"}, testing::kSimStandin, R"({"screenshot":"uniform"})",
       "simulator render unavailable: simulator 'iPhone 15 Pro' produced a single uniform-colour framebuffer with no "
       "UI content"},
  };
  for (const Case& c : cases) {
    home.writeFaults(c.faults);
    testing::ScopedVariable named("QUORBELUI_XCRUN", c.tool);
    ChildResult result = run(c.arguments);
    EXPECT_EQ(result.status, 2) << c.line;
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, StartsWith(c.line));
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
  home.writeFaults("{}");

  testing::ScopedVariable unset("QUORBELUI_XCRUN", std::nullopt);
  ChildResult standard = run({"list"});
  EXPECT_EQ(standard.status, 2);
  EXPECT_EQ(standard.out, "");
  EXPECT_THAT(standard.err, StartsWith("simulator list unavailable: "));
  EXPECT_THAT(standard.err, HasSubstr("/usr/bin/xcrun"));
  EXPECT_EQ(std::count(standard.err.begin(), standard.err.end(), '\n'), 1) << standard.err;

  testing::ScopedVariable restored("QUORBELUI_XCRUN", testing::kSimStandin);
  const std::string udid = InspectedJson(run({"list"}).out).text("/devices/0/udid");
  ChildResult shutdown = testing::runChild(testing::kSimStandin, {"simctl", "shutdown", udid.substr(1, udid.size() - 2)});
  ASSERT_EQ(shutdown.status, 0) << shutdown.err;
  EXPECT_EQ(run({"list"}).out, "{\"devices\":[]}\n");
  ChildResult none = run({"render"});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err,
            "simulator render unavailable: no booted iOS/visionOS simulator matched 'booted'; boot one with `xcrun "
            "simctl boot <device>`\n");
  const std::size_t calls = home.calls().size();
  for (const std::vector<std::string>& refused :
       {std::vector<std::string>{"act"}, std::vector<std::string>{"render", "--appearance", "Dark"}}) {
    ChildResult usage = run(refused);
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
  }
  EXPECT_EQ(home.calls().size(), calls);  // usage errors run no tool
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
