#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"

#include "kernel/lint/expectation.hpp"
#include "probe/scenario/probe_action_error.hpp"
#include "probe/tests/host/host_fixture.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace tb = quorbelui::testing;

namespace ui = platform::ui;
using testing::probed;

class OracleHostActions : public testing::HostFixture {};

// Sequences of settles, the ticker's timer, actions and takes, and whether the last take finds a late mutation.
TEST_F(OracleHostActions, LateMutationsAreFoundOnlyWithoutAnActionInBetween) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::vector<bool> takes;  // whether each "take" returns a finding
  };
  const std::vector<Case> cases = {
      {"settle, tick, take, take", {"settle", "tick", "take", "take"}, {true, false}},
      {"settle, act, tick, take", {"settle", "act", "tick", "take"}, {false}},
      {"settle, tick, settle, take", {"settle", "tick", "settle", "take", "take"}, {true, false}},
      {"tick without a settle", {"tick", "take"}, {false}},
      {"settle, take, tick, take", {"settle", "take", "tick", "take"}, {false, false}},
  };
  for (const Case& c : cases) {
    OracleHost host(std::make_shared<testing::Ticker>(loop), Size{390, 844}, 3, SettlePolicy::skipAnimations,
                    std::make_shared<QuorbelClock>(), std::nullopt, loop);
    std::vector<bool> takes;
    for (const std::string& step : c.steps) {
      if (step == "settle") {
        ASSERT_TRUE(host.settle(2).isSettled()) << c.name;
      } else if (step == "tick") {
        loop.runFor(std::chrono::milliseconds(300));
        host.currentTree();
      } else if (step == "act") {
        host.apply(ProbeAction::custom("noop", [](ScenarioState&) {}));
      } else {
        const auto finding = host.takeLateMutationFinding();
        takes.push_back(finding.has_value());
        if (finding) {
          EXPECT_EQ(finding->rule, "settle-late-mutation") << c.name;
        }
      }
    }
    EXPECT_EQ(takes, c.takes) << c.name;
  }
}

TEST_F(OracleHostActions, ActionsAreCountedAndRunUnderThePolicy) {
  const auto hosted = host("toggle-layout");
  EXPECT_THROW(hosted->apply(ProbeAction::tap("missing")), ProbeActionError);
  EXPECT_EQ(hosted->stateChangeCount(), 0);

  struct Case {
    SettlePolicy policy;
    std::int64_t flushes;
  };
  for (const Case& c : {Case{SettlePolicy::skipAnimations, 0}, Case{SettlePolicy::runAnimations, 1}}) {
    hosted->setSettlePolicy(c.policy);
    const std::int64_t changes = hosted->stateChangeCount();
    const std::int64_t flushes = hosted->caTransactionFlushCount();
    hosted->apply(ProbeAction::toggle("advanced-toggle"));
    EXPECT_EQ(hosted->stateChangeCount(), changes + 1);
    EXPECT_EQ(hosted->caTransactionFlushCount(), flushes + c.flushes);
    int ran = 0;
    hosted->applyStateChange([&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(hosted->stateChangeCount(), changes + 2);
    EXPECT_EQ(hosted->caTransactionFlushCount(), flushes + 2 * c.flushes);
  }

  try {
    hosted->apply(ProbeAction::setText("advanced-toggle", "x"));
    FAIL() << "no error";
  } catch (const ProbeActionError& error) {
    EXPECT_EQ(error.errorCase(), ProbeActionError::Case::typeMismatch);
  }
  EXPECT_EQ(hosted->stateChangeCount(), 5);
  EXPECT_EQ(hosted->actionableProbes().count("advanced-toggle"), 1u);
}

TEST_F(OracleHostActions, ASettlePassOverUnchangedContentMeasuresNothingAgain) {
  const auto hosted = host("toggle-layout");
  hosted->currentTree();
  const auto measurement = hosted->recorder()->measurementGeneration();
  const auto placement = hosted->recorder()->placementGeneration();
  const ProgressToken first = Quiescence::progressToken(hosted->sink(), *hosted->clock());
  hosted->settleTarget().layoutPass();
  EXPECT_EQ(Quiescence::progressToken(hosted->sink(), *hosted->clock()), first);
  EXPECT_EQ(hosted->recorder()->measurementGeneration(), measurement);
  EXPECT_EQ(hosted->recorder()->placementGeneration(), placement);
}

// A badge that fades over one second when its cell changes.
class Fading : public QuorbelScenario {
 public:
  std::string name() const override { return "fading"; }
  ui::View body(ScenarioState& state) const override {
    const ui::Binding<bool> shown = state.boolBinding("shown");
    state.registerAction("badge", ProbeSiteAction::boolean(shown));
    return probed(ui::ColorView(ui::Color::red())
                      .frame(20, 20)
                      .opacity(shown.get() ? 1 : 0)
                      .animation(ui::Animation::linear(1), shown.get()),
                  "badge", Role::Kind::image);
  }
};

// Under skipAnimations a change lands at once; under runAnimations the view's own animation runs.
TEST_F(OracleHostActions, ThePolicyDecidesWhetherChangesAnimate) {
  struct Case {
    SettlePolicy policy;
    bool animating;
  };
  for (const Case& c : {Case{SettlePolicy::skipAnimations, false}, Case{SettlePolicy::runAnimations, true}}) {
    OracleHost host(std::make_shared<Fading>(), Size{50, 50}, 1, SettlePolicy::skipAnimations,
                    std::make_shared<QuorbelClock>(), std::nullopt, loop);
    host.setSettlePolicy(c.policy);
    host.apply(ProbeAction::toggle("badge"));
    host.hostingView().layoutSubtreeIfNeeded();
    EXPECT_EQ(host.hostingView().hasRunningAnimations(), c.animating);
  }
}

// Probes in the open, under an opaque sibling, in the colour behind them and without width.
class Layers : public QuorbelScenario {
 public:
  std::string name() const override { return "layers"; }
  ui::View body(ScenarioState&) const override {
    return ui::VStack(
        ui::HorizontalAlignment::leading, 0,
        {
            probed(ui::ColorView(ui::Color::red()).frame(20, 20), "open", Role::Kind::image),
            ui::ZStack(ui::Alignment::center(),
                       {probed(ui::ColorView(ui::Color::red()).frame(20, 20), "covered", Role::Kind::image),
                        ui::ColorView(ui::Color::blue()).frame(30, 30)}),
            ui::ZStack(ui::Alignment::center(),
                       {ui::ColorView(ui::Color::green()).frame(30, 30),
                        probed(ui::ColorView(ui::Color::green()).frame(20, 20), "camouflaged", Role::Kind::image)}),
            probed(ui::ColorView(ui::Color::red()).frame(0, 10), "thin", Role::Kind::image),
            probed(ui::ColorView(ui::Color::red()).frame(10, 10), "a", Role::Kind::image),
            probed(ui::ColorView(ui::Color::red()).frame(10, 10), "b", Role::Kind::image),
        });
  }
};

TEST_F(OracleHostActions, VisibilityIsResolvedByMaskedRenders) {
  OracleHost host(std::make_shared<Layers>(), Size{100, 200}, 1, SettlePolicy::skipAnimations,
                  std::make_shared<QuorbelClock>(), std::nullopt, loop);
  struct Case {
    std::set<std::string> requests;
    std::map<std::string, std::optional<bool>> visible;
    std::int64_t bitmaps;
  };
  const std::vector<Case> cases = {
      {{}, {{"open", std::nullopt}}, 0},
      {{"nowhere"}, {{"open", std::nullopt}}, 0},
      {{"open", "covered", "camouflaged"}, {{"open", true}, {"covered", false}, {"camouflaged", false}}, 4},
      {{"thin"}, {{"thin", false}, {"open", std::nullopt}}, 0},
      {{"b", "a"}, {{"a", true}, {"b", true}}, 3},
  };
  for (const Case& c : cases) {
    host.visibilityRequests = c.requests;
    const std::int64_t before = host.visibilityRenderCount();
    const SemanticNode tree = host.currentTree();
    for (const auto& [id, visible] : c.visible) EXPECT_EQ(tree.node(id)->isVisible, visible) << id;
    EXPECT_EQ(host.visibilityRenderCount() - before, c.bitmaps);
    EXPECT_TRUE(host.sink().visibilityMask()->hidden().empty());
  }
}

// A button whose probe id has an accent, counting its taps.
class Cafe : public QuorbelScenario {
 public:
  std::shared_ptr<int> taps = std::make_shared<int>(0);
  std::string name() const override { return "cafe"; }
  ui::View body(ScenarioState& state) const override {
    state.registerAction("caf\u00e9", ProbeSiteAction::tap([taps = taps] { ++*taps; }));
    return probed(ui::ColorView(ui::Color::red()).frame(20, 20), "caf\u00e9", Role::Kind::button);
  }
};

// An action and a visibility expectation written in decomposed form reach the
// probe that the tree and the state know in NFC.
TEST_F(OracleHostActions, DecomposedIdsReachTheirProbe) {
  const auto cafe = std::make_shared<Cafe>();
  OracleHost host(cafe, Size{50, 50}, 1, SettlePolicy::skipAnimations, std::make_shared<QuorbelClock>(), std::nullopt,
                  loop);
  host.currentTree();
  EXPECT_NO_THROW(host.apply(ProbeAction::tap("cafe\u0301")));
  EXPECT_EQ(*cafe->taps, 1);

  const ExpectationSet expectations("cafe", {Expectation("cafe\u0301").visible()});
  host.visibilityRequests = expectations.visibilityRequests();
  const std::int64_t before = host.visibilityRenderCount();
  const SemanticNode tree = host.currentTree();
  EXPECT_GT(host.visibilityRenderCount(), before) << "the expectation is measured";
  ASSERT_NE(tree.node("caf\u00e9"), nullptr);
  EXPECT_EQ(tree.node("caf\u00e9")->isVisible, true);
  EXPECT_TRUE(expectations.evaluate(tree, LintContext::macOS(Rect{0, 0, 50, 50}, "cafe")).empty());
}

TEST(PixelRegionCovering, CutsFramesToTheBitmapOrRefuses) {
  using Covering = std::variant<PixelRegion, PixelRegion::Refusal>;
  struct Case {
    Rect frame;
    int width;
    int height;
    Covering covering;
  };
  const double nan = std::nan("");
  const std::vector<Case> cases = {
      {{-10, 0, 30, 10}, 100, 100, PixelRegion{0, 0, 20, 10}},
      {{10.5, 0, 5.2, 10}, 100, 100, PixelRegion{10, 0, 16, 10}},
      {{100, 0, 10, 10}, 100, 100, PixelRegion::Refusal::unobservable},
      {{0, 0, 0, 10}, 100, 100, PixelRegion::Refusal::empty},
      {{nan, 0, 10, 10}, 100, 100, PixelRegion::Refusal::unobservable},
      {{0, 0, 10, 10}, 0, 0, PixelRegion::Refusal::unobservable},
      {{0, 0, 10, -1}, 0, 0, PixelRegion::Refusal::empty},
  };
  for (const Case& c : cases) EXPECT_EQ(PixelRegion::covering(c.frame, c.width, c.height), c.covering) << c.frame.x;
}

TEST(VisibilityAnnotation, MarksEveryNodeOfAResolvedId) {
  SemanticNode tree;
  tree.children = {tb::node("v"), tb::withVisibility(tb::node("h"), true), tb::withVisibility(tb::node("u"), true),
                   tb::node("v")};
  const SemanticNode marked = OracleHost::annotateVisibility(
      {{"v", VisibilityOutcome::visible}, {"h", VisibilityOutcome::hidden}, {"u", VisibilityOutcome::unobservable}},
      tree);
  EXPECT_EQ(marked.children[0].isVisible, true);
  EXPECT_EQ(marked.children[3].isVisible, true);
  EXPECT_EQ(marked.children[1].isVisible, false);
  EXPECT_EQ(marked.children[2].isVisible, true);
  EXPECT_EQ(marked.children[2].attribute("quorbel.visibility")->stringValue(), "unobservable");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
