#include <gtest/gtest.h>

#include "probe/records/quorbel_probe_key.hpp"
#include "probe/scenario/probe_action.hpp"
#include "probe/tests/modifiers/probed_settings_view.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace ui = platform::ui;
using testing::probed;

ui::View box(double width, double height) { return ui::ColorView(ui::Color::red()).frame(width, height); }

// A 400 x 300 host around a 200 x 100 root, so the root's content sits at (100, 100) in the host.
class RootTest : public ::testing::Test {
 protected:
  std::shared_ptr<QuorbelTreeSink> sink = std::make_shared<QuorbelTreeSink>(std::make_shared<ProbeRecorder>());
  std::vector<ProbeSnapshot> snapshots;
  std::optional<ui::HostingView> host;

  void show(const ui::View& content) {
    host.emplace(content.frame(200, 100, ui::Alignment::topLeading())
                     .modifier(quorbelRoot(sink))
                     .onPreferenceChange(QuorbelProbeKey, std::function<void(const ProbeSnapshot&)>(
                                                              [this](const ProbeSnapshot& snapshot) {
                                                                snapshots.push_back(snapshot);
                                                              })));
    host->setFrame({0, 0, 400, 300});
    host->layoutSubtreeIfNeeded();
  }
  SemanticNode tree() { return sink->latestTree().value(); }
};

TEST_F(RootTest, ARootWithoutProbesHoldsTheSyntheticRootOverItsViewport) {
  show(ui::ColorView(ui::Color::clear()));
  ASSERT_FALSE(snapshots.empty());
  EXPECT_EQ(snapshots.back(), (ProbeSnapshot{Rect{0, 0, 200, 100}, {}}));
  EXPECT_EQ(tree().frame, (Rect{0, 0, 200, 100}));
  EXPECT_EQ(tree().id, "");
  EXPECT_TRUE(tree().children.empty());
}

// Modifiers over an empty view yield nothing, so the root reports no viewport and no tree is stored.
TEST_F(RootTest, AnEmptyBodyReportsNoViewport) {
  show(ui::EmptyView());
  EXPECT_TRUE(sink->isEmpty());
  EXPECT_EQ(sink->updateCount(), 0);
}

TEST_F(RootTest, ProbesMeasureInTheRootsSpaceAndReportContentBeforeTheirOwnRecord) {
  show(ui::VStack(ui::HorizontalAlignment::leading, 0,
                  {box(10, 20), probed(ui::HStack(ui::VerticalAlignment::top, 0,
                                                  {box(10, 1), probed(box(30, 30), "twin", Role::Kind::image),
                                                   probed(box(30, 30), "twin", Role::Kind::image)}),
                                       "row", Role::Kind::container)}));
  std::vector<std::string> order;
  for (const auto& record : snapshots.back().records) order.push_back(record.id);
  EXPECT_EQ(order, (std::vector<std::string>{"twin", "twin", "row"}));
  EXPECT_EQ(snapshots.back().records[0].frame, (Rect{10, 20, 30, 30}));
  EXPECT_EQ(snapshots.back().records[2].frame, (Rect{0, 20, 70, 30}));

  const SemanticNode root = tree();
  ASSERT_EQ(root.children.size(), 1u);
  const SemanticNode& row = root.children[0];
  EXPECT_EQ(row.structuralPath, "root/container[0]");
  ASSERT_EQ(row.children.size(), 2u);
  EXPECT_EQ(row.children[0].id, "twin");
  EXPECT_EQ(row.children[1].frame.x, 40);
  EXPECT_EQ(row.children[1].structuralPath, "root/container[0]/image[1]");
}

TEST_F(RootTest, ARejectedIdDrawsItsContentReportsNoRecordAndTellsTheSink) {
  show(ui::HStack(ui::VerticalAlignment::top, 0,
                  {probed(box(40, 40), "@x", Role::Kind::image), probed(box(10, 10), "", Role::Kind::image),
                   probed(box(10, 10), "kept", Role::Kind::image)}));
  EXPECT_EQ(sink->idViolations(),
            (std::vector<std::string>{"probe id '@x' starts with '@', which is reserved for structural-path identity",
                                      "a probe id must be non-empty \u2014 an empty id is an unprobed node"}));
  ASSERT_EQ(tree().children.size(), 1u);
  EXPECT_EQ(tree().children[0].id, "kept");
  EXPECT_EQ(tree().children[0].frame.x, 50);  // the rejected views still take their places
  const ui::RgbaRaster pixels = host->draw();
  EXPECT_EQ(pixels.pixel(120, 120)[3], 255);  // and draws
}

TEST_F(RootTest, AHiddenProbeTurnsTransparentKeepsItsRecordAndAcknowledges) {
  show(ui::HStack(ui::VerticalAlignment::top, 0,
                  {probed(box(40, 40), "a", Role::Kind::image), probed(box(40, 40), "b", Role::Kind::image)}));
  const auto mask = sink->visibilityMask();
  EXPECT_TRUE(mask->hasAcknowledged({"a", "b", std::string(maskSentinelKey)}));
  const SemanticNode before = tree();

  mask->setGeneration(1);
  EXPECT_FALSE(mask->hasAcknowledged({"a"}));
  mask->setHidden({"a"});
  host->layoutSubtreeIfNeeded();
  EXPECT_TRUE(mask->hasAcknowledged({"a", "b", std::string(maskSentinelKey)}));
  const ui::RgbaRaster pixels = host->draw();
  EXPECT_EQ(pixels.pixel(120, 120)[3], 0);
  EXPECT_EQ(pixels.pixel(160, 120)[3], 255);
  EXPECT_EQ(tree(), before);
}

TEST(QuorbelProbe, OutsideAnyRootAProbeReportsIntoNothingAndLaysOutAsBefore) {
  ui::HostingView plain(ui::HStack(ui::VerticalAlignment::top, 4, {box(10, 40), box(30, 20)}));
  ui::HostingView probedHost(
      ui::HStack(ui::VerticalAlignment::top, 4, {probed(box(10, 40), "a", Role::Kind::image), box(30, 20)}));
  EXPECT_EQ(probedHost.sizeThatFits(ui::ProposedSize::unspecified()),
            plain.sizeThatFits(ui::ProposedSize::unspecified()));
  probedHost.setFrame({0, 0, 100, 100});
  probedHost.layoutSubtreeIfNeeded();
  EXPECT_EQ(probedHost.draw(), [&] {
    plain.setFrame({0, 0, 100, 100});
    plain.layoutSubtreeIfNeeded();
    return plain.draw();
  }());
}

TEST(QuorbelRoot, OwnSinkPersistsAcrossRerendersAndEveryChangedSnapshotReachesOnTree) {
  auto state = ScenarioState::create();
  auto wide = state->boolBinding("wide");
  std::vector<SemanticNode> trees;
  ui::HostingView host(ui::DynamicView([state, wide](ui::ViewContext& context) {
                         context.observe(*state);
                         return probed(box(wide.get() ? 60 : 30, 20), "bar", Role::Kind::image);
                       })
                           .frame(100, 50)
                           .modifier(quorbelRoot([&trees](const SemanticNode& tree) { trees.push_back(tree); })));
  host.setFrame({0, 0, 100, 50});
  host.layoutSubtreeIfNeeded();
  ASSERT_EQ(trees.size(), 1u);
  host.setNeedsLayout();
  host.layoutSubtreeIfNeeded();
  EXPECT_EQ(trees.size(), 1u);  // an unchanged snapshot is not delivered again
  wide.set(true);
  host.layoutSubtreeIfNeeded();
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_EQ(trees.back().children.at(0).frame.width, 60);
}

TEST(QuorbelProbe, ActionSitesFollowTheViewThroughABranchSwitch) {
  auto state = ScenarioState::create();
  auto branch = state->boolBinding("branch", true);
  auto first = state->boolBinding("first");
  auto second = state->boolBinding("second");
  const auto site = [](const ui::Binding<bool>& binding) {
    return ui::Toggle("Option", binding)
        .modifier(quorbelProbe("option", Role::Kind::toggle, "Option", {}, ProbeSiteAction::boolean(binding)));
  };
  ui::HostingView host(ui::DynamicView([&](ui::ViewContext& context) {
                         context.observe(*state);
                         return ui::If(branch.get(), site(first), site(second));
                       })
                           .frame(200, 100)
                           .modifier(quorbelRoot(TreeCallback()))
                           .environment(quorbelScenarioState, state));
  host.setFrame({0, 0, 200, 100});
  host.layoutSubtreeIfNeeded();
  ProbeAction::toggle("option").apply(*state);
  EXPECT_TRUE(first.get());

  branch.set(false);
  host.layoutSubtreeIfNeeded();
  ProbeAction::toggle("option").apply(*state);
  EXPECT_TRUE(second.get());
  EXPECT_TRUE(first.get());

  // Without a state in the environment the site is reported and admitted nowhere.
  auto bystander = ScenarioState::create();
  ui::HostingView alone(site(bystander->boolBinding("x")).modifier(quorbelRoot(TreeCallback())));
  alone.setFrame({0, 0, 200, 100});
  alone.layoutSubtreeIfNeeded();
  EXPECT_EQ(bystander->actionableProbes().count("option"), 0u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
