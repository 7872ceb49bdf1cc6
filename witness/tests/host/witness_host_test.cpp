// The witness host's window, and what the host process decides before it
// starts anything: its arguments, its refusals and its error texts.

#include <gtest/gtest.h>

#include "platform/ui/ui.hpp"
#include "testing/tree_builder.hpp"
#include "witness/cross_validation/cross_validation.hpp"
#include "witness/host/witness_host.hpp"
#include "witness/host/witness_host_error.hpp"
#include "witness/host/witness_host_process.hpp"
#include "witness/tests/failure_text.hpp"
#include "witness/tests/host/bus_scratch.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace ui = platform::ui;
using witness::testing::failureText;

const ui::AccessibilityElement* labelled(const ui::AccessibilityElement& element, const std::string& title) {
  if (element.title == title || (element.value && std::holds_alternative<std::string>(*element.value) &&
                                 std::get<std::string>(*element.value) == title))
    return &element;
  for (const ui::AccessibilityElement& child : element.children)
    if (const ui::AccessibilityElement* found = labelled(child, title)) return found;
  return nullptr;
}

TEST(WitnessHostWindow, ShowsTheViewCentredInAContentAreaOfExactlyTheSize) {
  testing::BusScratch bus;
  foundation::MainLoop loop{std::make_shared<foundation::ManualTimeSource>()};
  WitnessHost host(ui::Text("Hi").frame(100, 20), {260, 120}, {"host"}, loop);
  platform::accessibility::Window& window = host.window();
  EXPECT_EQ(window.options().title, "QuorbelUI Witness");
  EXPECT_EQ(window.contentFrame().width, 260);
  EXPECT_EQ(window.contentFrame().height, 120);
  EXPECT_EQ(window.frame().height, 148);
  EXPECT_TRUE(window.isKey());
  window.update();
  const ui::AccessibilityElement tree = window.content().accessibilityTree();
  const ui::AccessibilityElement* text = labelled(tree, "Hi");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->frame.x + text->frame.width / 2, 130);
  EXPECT_EQ(text->frame.y + text->frame.height / 2, 60);
}

TEST(WitnessHostProcessPlan, TheLifetimeCoversTheReadyWaitAndItsMargin) {
  struct Case {
    double configured, ready, effective;
    std::string text;
  };
  for (const Case& c :
       std::vector<Case>{{30, 20, 30, "30.0"}, {30, 25, 35, "35.0"}, {31.5, 20, 31.5, "31.5"}, {0, 0, 10, "10.0"}}) {
    EXPECT_EQ(WitnessHostProcess::effectiveLifetime(c.configured, c.ready), c.effective);
    EXPECT_EQ((WitnessHostProcess{"x", c.configured, {}}.arguments("card", c.ready)),
              (std::vector<std::string>{"card", c.text}));
  }
  EXPECT_EQ((WitnessHostProcess{"x", 30.0, {"witness"}}.arguments("card", 25)),
            (std::vector<std::string>{"witness", "card", "35.0"}));
}

TEST(WitnessHostProcessPlan, ActionableTargetsAreTheInteractiveNodesPaths) {
  using namespace quorbelui::testing;
  const SemanticNode tree = screen(
      {box("group", Rect{0, 0, 200, 100}, {button("ok", Rect{0, 0, 50, 20}), text("note", Rect{0, 30, 50, 20})})});
  EXPECT_EQ(WitnessHostProcess::actionableTargets(tree), (std::vector<std::string>{"root/container[0]/button[0]"}));
}

TEST(WitnessHostProcessPlan, RefusesBeforeLaunchingAndSaysWhyInItsOwnWords) {
  testing::BusScratch bus;
  const std::string lead = "the witness host process is unavailable: ";
  const WitnessHostProcess missing{"/nonexistent/quorbelui-witness-host", 30.0, {}};
  EXPECT_EQ(failureText([&] { missing.readTree("card", 20); }),
            lead + "no host executable at /nonexistent/quorbelui-witness-host");
  const WitnessHostProcess host{testing::testHostProgram(), 30.0, {"witness"}};
  EXPECT_EQ(failureText([&] { host.readTree("--help", 20); }), lead + "invalid scenario name '--help'");
  EXPECT_EQ(failureText([&] { host.runsAsForegroundApp("-x", 20); }), lead + "invalid scenario name '-x'");

  EXPECT_EQ(WitnessHostError::launchFailed("Permission denied").description(),
            lead + "could not launch host: Permission denied");
  EXPECT_EQ(WitnessHostError::neverAppeared().description(), lead + "the host process never appeared");
  EXPECT_EQ(WitnessHostError::neverAppeared().errorCase(), WitnessHostError::Case::neverAppeared);

  // Through cross-validation the refusal is the one skipped finding.
  const SemanticNode tree = quorbelui::testing::screen({quorbelui::testing::button("save", Rect{0, 0, 96, 32})});
  EXPECT_EQ(
      CrossValidation::findings(tree, "card", missing, Reconcile::Tolerance::standard),
      std::vector<Finding>{Reconcile::unavailable(lead + "no host executable at /nonexistent/quorbelui-witness-host")});
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
