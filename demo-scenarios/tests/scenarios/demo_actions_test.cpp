#include <map>
#include <optional>

#include "demo-scenarios/tests/demo_fixture.hpp"
#include "platform/ui/hosting_view.hpp"
#include "probe/modifiers/quorbel_root.hpp"
#include "probe/scenario/probe_action_error.hpp"

namespace quorbelui::demo::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace ui = platform::ui;
using Verbs = std::map<std::string, std::vector<std::string>>;

using DemoActions = DemoFixture;

TEST_F(DemoActions, OnlyTheTwoTapButtonsAndTheToggleAcceptActions) {
  Verbs all;
  for (const auto& entry : DemoScenarios::all()) {
    const auto host = entry.makeHost(std::nullopt, 3, loop);
    host->currentTree();
    for (const auto& [id, verbs] : host->actionableProbes()) all[id] = verbs;
  }
  EXPECT_EQ(all,
            (Verbs{{"apply-button", {"tap"}}, {"dismiss-button", {"tap"}}, {"advanced-toggle", {"tap", "toggle"}}}));
}

TEST_F(DemoActions, ToggleReplacesTheCollapsedSummaryAndASecondToggleRestoresIt) {
  const auto host = catalogued("demo-toggle-layout").makeHost(std::nullopt, 3, loop);
  const std::vector<std::string> collapsed{"advanced-toggle", "collapsed-summary"};
  EXPECT_EQ(probedIDs(host->currentTree()), collapsed);
  host->apply(probe::ProbeAction::toggle("advanced-toggle"));
  EXPECT_EQ(probedIDs(host->currentTree()),
            (std::vector<std::string>{"advanced-toggle", "advanced-detail", "clear-cache-button"}));
  EXPECT_THROW(host->apply(probe::ProbeAction::tap("clear-cache-button")), probe::ProbeActionError);
  host->apply(probe::ProbeAction::toggle("advanced-toggle"));
  EXPECT_EQ(probedIDs(host->currentTree()), collapsed);
}

TEST_F(DemoActions, TapsRunButChangeNothing) {
  for (const auto& [name, id] : std::vector<std::pair<std::string, std::string>>{
           {"demo-offscreen-button", "apply-button"}, {"demo-undersized-tap-target", "dismiss-button"}}) {
    const auto host = catalogued(name).makeHost(std::nullopt, 3, loop);
    const SemanticNode before = host->currentTree();
    host->apply(probe::ProbeAction::tap(id));
    EXPECT_EQ(host->currentTree(), before) << name;
  }
}

// A witness view shown in a window of its own, with the trees its probes report.
struct Window {
  explicit Window(const ui::View& witness)
      : host(
            witness.frame(360, 200).modifier(probe::quorbelRoot([this](const SemanticNode& tree) { latest = tree; }))) {
    host.setFrame({{0, 0}, {360, 200}});
    host.layoutSubtreeIfNeeded();
  }
  void tapToggle() {
    const Rect toggle = node(*latest, "advanced-toggle").frame;
    EXPECT_TRUE(host.tap({toggle.x + 5, toggle.y + toggle.height / 2}));
    host.layoutSubtreeIfNeeded();
  }
  ui::HostingView host;
  std::optional<SemanticNode> latest;
};

TEST_F(DemoActions, WitnessViewsKeepSeparateStates) {
  const DemoScenarioEntry entry = catalogued("demo-toggle-layout");
  Window first(entry.witnessBody());
  Window second(entry.witnessBody());
  ASSERT_TRUE(first.latest && second.latest);
  first.tapToggle();
  EXPECT_EQ(probedIDs(*first.latest),
            (std::vector<std::string>{"advanced-toggle", "advanced-detail", "clear-cache-button"}));
  second.host.layoutSubtreeIfNeeded();
  EXPECT_EQ(probedIDs(*second.latest), (std::vector<std::string>{"advanced-toggle", "collapsed-summary"}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::demo::testing
