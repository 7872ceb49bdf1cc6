#include <gtest/gtest.h>

#include <csignal>

#include "appkit/tests/runner_process.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/bus_tree_walk.hpp"
#include "platform/foundation/file_io.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::appkit {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::RunnerOptions;
using testing::RunnerProcess;
using testing::runRunner;
namespace ax = platform::accessibility;

std::string background(const std::string& json) {
  return readSemanticNode(json).attribute("color.background")->stringValue().value_or("");
}

TEST(AppKitRunnerEndToEnd, ListRenderAndPlaceholders) {
  auto list = runRunner({"list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.output, "Card\nMenu Bar\nProfile\nHosted\n");

  auto card = runRunner({"render", "Card"});
  EXPECT_EQ(card.status, 0);
  EXPECT_THAT(card.output, quorbelui::testing::MatchesGolden("appkit/tests/golden/card.tree.json"));

  auto cart = runRunner({"render", "Cart"});
  EXPECT_EQ(cart.status, 2);
  EXPECT_EQ(cart.output, "");
  EXPECT_EQ(cart.error, "unknown subject 'Cart' \u2014 known: Card, Menu Bar, Profile, Hosted\n");

  auto placeholders = runRunner({"placeholders", "Profile"});
  EXPECT_EQ(placeholders.status, 0);
  EXPECT_EQ(placeholders.output, "[\"title\",\"count\"]\n");

  auto menu = runRunner({"render", "Menu Bar"});
  SemanticNode tree = readSemanticNode(menu.output);
  ASSERT_EQ(tree.children.size(), 2u);
  EXPECT_EQ(tree.children[0].id, "ak:menu/root/item[0]");
  EXPECT_EQ(tree.children[1].id, "ak:menu/root/item[2]");
  EXPECT_EQ(tree.children[0].structuralPath, "root/button[0]");
  EXPECT_EQ(tree.children[1].structuralPath, "root/button[1]");
  EXPECT_EQ(tree.children[0].attribute("menu.keyEquivalent")->stringValue(), "\u2318N");

  auto profile = readSemanticNode(runRunner({"render", "Profile"}).output);
  EXPECT_EQ(profile.attribute("quorbel.placeholders")->stringValue(), "title,count");
  auto hosted = readSemanticNode(runRunner({"render", "Hosted"}).output);
  EXPECT_EQ(hosted.role.identifier(), "NSHostingView");
  EXPECT_TRUE(hosted.children.empty());
}

TEST(AppKitRunnerEndToEnd, ColoursViewportsAndAClosedOutput) {
  RunnerOptions dark;
  dark.environment = {{"QUORBELUI_APPEARANCE", " DARK\n"}};
  EXPECT_EQ(background(runRunner({"render", "Card", "--colors"}, dark).output), "#1E1E1E");
  RunnerOptions light;
  light.environment = {{"QUORBELUI_APPEARANCE", std::nullopt}};
  EXPECT_EQ(background(runRunner({"render", "Card", "--colors"}, light).output), "#FFFFFF");

  quorbelui::testing::TemporaryFolder project("appkit-viewports");
  foundation::createDirectories(project / ".quorbelui");
  foundation::writeFileAtomically(project / ".quorbelui/viewports.json", R"({"Card":"390x844"})");
  RunnerOptions here;
  here.folder = project.path();
  EXPECT_EQ(readSemanticNode(runRunner({"render", "Card"}, here).output).frame, (Rect{0, 0, 390, 844}));
  foundation::writeFileAtomically(project / ".quorbelui/viewports.json", R"({"Card":"390X844"})");
  const std::string invalid = ".quorbelui/viewports.json: \"Card\" must be \"WIDTHxHEIGHT\" in positive points\n";
  for (std::vector<std::string> verb : {std::vector<std::string>{"list"}, std::vector<std::string>{"render", "Card"},
                                        std::vector<std::string>{"placeholders", "Card"},
                                        std::vector<std::string>{"witness", "Card"}}) {
    auto run = runRunner(verb, here);
    EXPECT_EQ(run.status, 2) << verb[0];
    EXPECT_EQ(run.output, "") << verb[0];
    EXPECT_EQ(run.error, invalid) << verb[0];
  }

  // Standard output that refuses the text: one line and status 2.
  RunnerOptions full;
  full.outputFile = "/dev/full";
  auto refused = runRunner({"list"}, full);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.error, "could not write standard output: No space left on device\n");
}

TEST(AppKitRunnerEndToEnd, WitnessIsReadAndActedOnOverTheBusAndEndsWithItsLifetime) {
  quorbelui::testing::TemporaryFolder scratch("appkit-witness");
  std::filesystem::path bus = scratch / "bus";
  RunnerOptions options;
  options.environment = {{"QUORBELUI_AX_DIR", bus.string()},
                         {"QUORBELUI_WITNESS_PARENT_PID", std::to_string(::getpid())}};
  RunnerProcess witness({"witness", "Card", "2.5"}, options);
  ASSERT_GT(witness.pid(), 0);
  const std::string readyLine = "WITNESS-READY " + std::to_string(witness.pid()) + "\n";
  EXPECT_EQ(witness.firstLine(), readyLine);
  auto ready = std::chrono::steady_clock::now();

  ax::BusElementSource source(bus);
  std::vector<ax::testing::WalkedElement> elements = ax::testing::walkBus(source, witness.pid());
  auto find = [&](const std::string& role, const std::string& title) -> const ax::testing::WalkedElement* {
    for (const auto& e : elements)
      if (e.role == role && e.title == title) return &e;
    return nullptr;
  };
  ASSERT_NE(find("AXWindow", "QuorbelUI Witness"), nullptr);
  EXPECT_NE(find("AXButton", "Save"), nullptr);
  const ax::testing::WalkedElement* checkbox = find("AXCheckBox", "Remind me");
  ASSERT_NE(checkbox, nullptr);
  EXPECT_EQ(source.perform(checkbox->element, "AXPress"), ax::AxCode::success);
  ax::AxResult<ax::AxValue> value = source.attribute(checkbox->element, "AXValue");
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(std::get<double>(*value.value), 1);

  EXPECT_EQ(witness.finish(), 0);
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - ready).count();
  EXPECT_GT(elapsed, 2.0);
  EXPECT_EQ(witness.output(), readyLine);
}

TEST(AppKitRunnerEndToEnd, WitnessEndsWithItsParent) {
  quorbelui::testing::TemporaryFolder scratch("appkit-witness");
  // A stand-in parent that the test ends.
  pid_t parent = ::fork();
  if (parent == 0) {
    ::pause();
    ::_exit(0);
  }
  RunnerOptions options;
  options.environment = {{"QUORBELUI_AX_DIR", (scratch / "bus").string()},
                         {"QUORBELUI_WITNESS_PARENT_PID", std::to_string(parent)}};
  RunnerProcess witness({"witness", "Card", "600"}, options);
  EXPECT_EQ(witness.firstLine(), "WITNESS-READY " + std::to_string(witness.pid()) + "\n");
  auto killed = std::chrono::steady_clock::now();
  ::kill(parent, SIGKILL);
  ::waitpid(parent, nullptr, 0);
  EXPECT_EQ(witness.finish(), 0);
  // Far below the lifetime: the parent's exit ended it.
  EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(60));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::appkit
