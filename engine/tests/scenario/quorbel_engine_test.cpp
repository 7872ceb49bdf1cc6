#include "engine/scenario/quorbel_engine.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/tests/scenario/engine_fixture.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "platform/foundation/file_io.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kSkippedRule = "cross-validation-skipped";

std::vector<std::string> rulesOf(const std::vector<Finding>& findings) {
  std::vector<std::string> rules;
  for (const Finding& finding : findings) rules.push_back(finding.rule);
  return rules;
}

class NoTree : public probe::QuorbelScenario {
 public:
  std::string name() const override { return "no-tree"; }
  platform::ui::View body(probe::ScenarioState&) const override { return platform::ui::EmptyView(); }
};

// A rule that flags the root, so that its place among the findings shows.
class MarkerRule final : public LintRule {
 public:
  std::string_view id() const override { return "marker"; }
  std::vector<Finding> evaluate(const SemanticNode&, const LintContext&) const override {
    return {Finding{"marker", Finding::Severity::warning, "", "marked", std::nullopt}};
  }
};

using EngineTest = EngineFixture;

TEST_F(EngineTest, EveryOperationNamesTheUnknownScenarioAndTheSortedAlternatives) {
  QuorbelEngine empty = engineOver(probe::ScenarioRegistry({}));
  EXPECT_EQ(engineErrorOf([&] { empty.render("x", std::nullopt, 3); }),
            "no scenario named 'x' \u2014 the registry is empty");

  QuorbelEngine engine = this->engine();
  EXPECT_THAT(engine.scenarioNames(),
              ElementsAre("dark-empty", "expecting", "failing", "passing", "restless", "toggling"));
  const std::string expected =
      "no scenario named 'x' \u2014 available: dark-empty, expecting, failing, passing, restless, toggling";
  const std::vector<std::pair<const char*, std::function<void()>>> operations{
      {"render", [&] { engine.render("x", std::nullopt, 3); }},
      {"actionableProbes", [&] { engine.actionableProbes("x", std::nullopt, 3); }},
      {"act", [&] { engine.act("x", probe::ProbeAction::tap("p"), {}, std::nullopt, 3, false); }},
      {"verify", [&] { engine.verify("x", {}, true, std::nullopt, 3, false, false); }},
      {"baselineCandidate", [&] { engine.baselineCandidate("x"); }},
      {"baselineDiff", [&] { engine.baselineDiff("x"); }},
      {"updateBaseline", [&] { engine.updateBaseline("x", true); }},
  };
  for (const auto& [name, operation] : operations) EXPECT_EQ(engineErrorOf(operation), expected) << name;
}

TEST_F(EngineTest, ASettleTimeOutFailsARenderButIsTheVerdictOfAVerify) {
  QuorbelEngine engine = this->engine();
  EXPECT_THAT(engineErrorOf([&] { engine.render("restless", std::nullopt, 3); }),
              ::testing::Optional(StartsWith("could not render 'restless': settle timed out while the tree")));

  // No baseline is recorded: a comparison would have thrown.
  Quorbel quorbel = engine.verify("restless", RuleEngine::standardRules(), true, std::nullopt, 3, false, true);
  EXPECT_EQ(quorbel.status, Quorbel::Status::fail);
  EXPECT_THAT(rulesOf(quorbel.findings), ElementsAre("settle-timeout"));
  EXPECT_FALSE(quorbel.timing.crossValidateMs);
}

TEST_F(EngineTest, AHostThatGivesNoTreeIsARenderFailureWithItsText) {
  QuorbelEngine engine = engineOver(
      probe::ScenarioRegistry({probe::ScenarioEntry(kFixtureViewport, [] { return std::make_shared<NoTree>(); })}));
  const std::string lead = "could not render 'no-tree': scenario 'no-tree' at 320 x 240 pt after 3.0 s";
  const std::vector<std::pair<const char*, std::function<void()>>> operations{
      {"render", [&] { engine.render("no-tree", std::nullopt, 3); }},
      {"actionableProbes", [&] { engine.actionableProbes("no-tree", std::nullopt, 3); }},
      {"verify", [&] { engine.verify("no-tree", {}, false, std::nullopt, 3, false, false); }},
  };
  for (const auto& [name, operation] : operations)
    EXPECT_THAT(engineErrorOf(operation), ::testing::Optional(StartsWith(lead))) << name;
}

TEST_F(EngineTest, CrossValidationThatIsNotAllowedFailsBeforeTheLookUp) {
  QuorbelEngine engine = this->engine(false);
  for (const char* name : {"passing", "x"})
    EXPECT_EQ(engineErrorOf([&] { engine.verify(name, {}, false, std::nullopt, 3, false, true); }),
              "could not render '" + std::string(name) +
                  "': custom scenario has no external witness host; cross-validation is unavailable");
}

TEST_F(EngineTest, WithoutAWitnessHostAPassStaysAPassWithOneSkippedWarning) {
  QuorbelEngine engine = this->engine();
  Quorbel quorbel = engine.verify("passing", RuleEngine::standardRules(), false, std::nullopt, 3, false, true);
  EXPECT_EQ(quorbel.status, Quorbel::Status::pass);
  ASSERT_THAT(rulesOf(quorbel.findings), ElementsAre(kSkippedRule));
  EXPECT_EQ(quorbel.findings[0].severity, Finding::Severity::warning);
  EXPECT_EQ(quorbel.findings[0].message,
            "cross-validation skipped: the quorbelui-witness-host executable was not found next to the quorbelui "
            "binary; build it with `make`");
  EXPECT_EQ(quorbel.timing.crossValidateMs, 0.0);
}

TEST_F(EngineTest, AWitnessHostIsReadOnceAndTimedOnTheInjectedClock) {
  const std::filesystem::path host = root / WitnessAccess::hostFileName;
  foundation::writeFileAtomically(host, "#!/bin/sh\n");
  std::filesystem::permissions(host, std::filesystem::perms::owner_all);
  int reads = 0;
  int ticks = 0;
  witness.now = [&ticks] {
    return std::chrono::steady_clock::time_point{} + std::chrono::milliseconds(2500) * ticks++;
  };

  witness.readTree = [&](const std::filesystem::path& path, const std::string& scenario) -> SemanticNode {
    ++reads;
    EXPECT_EQ(path, host);
    EXPECT_EQ(scenario, "passing");
    throw std::runtime_error("the host process never appeared");
  };
  Quorbel skipped = engine().verify("passing", RuleEngine::standardRules(), false, std::nullopt, 3, false, true);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(skipped.timing.crossValidateMs, 2500.0);
  ASSERT_THAT(rulesOf(skipped.findings), ElementsAre(kSkippedRule));
  EXPECT_EQ(skipped.findings[0].message, "cross-validation skipped: the host process never appeared");

  // A witness that reads the same tree agrees with it.
  QuorbelEngine agreeing = engine();
  witness.readTree = [&](const std::filesystem::path&, const std::string&) {
    return agreeing.render("passing", std::nullopt, 3);
  };
  Quorbel reconciled = engine().verify("passing", RuleEngine::standardRules(), false, std::nullopt, 3, false, true);
  EXPECT_EQ(reconciled.status, Quorbel::Status::pass);
  EXPECT_THAT(rulesOf(reconciled.findings), ::testing::Not(::testing::Contains(kSkippedRule)));
}

TEST_F(EngineTest, DeclaredExpectationsAreJudgedLastAndOnlyWhenThereAreAny) {
  QuorbelEngine engine = this->engine();
  const LintRuleList rules{std::make_shared<MarkerRule>()};
  EXPECT_THAT(rulesOf(engine.verify("passing", rules, false, std::nullopt, 3, false, false).findings),
              ElementsAre("marker"));
  Quorbel expecting = engine.verify("expecting", rules, false, std::nullopt, 3, false, false);
  EXPECT_THAT(rulesOf(expecting.findings), ElementsAre("marker", "expectation"));
  EXPECT_EQ(expecting.status, Quorbel::Status::fail);

  probe::StepResult step = engine.act("expecting", probe::ProbeAction::tap("save"), rules, std::nullopt, 3, false);
  EXPECT_THAT(rulesOf(step.quorbel.findings), ElementsAre("marker", "expectation"));
}

TEST_F(EngineTest, ActPerformsOneJudgedStepAndReportsItsOwnFailuresInside) {
  QuorbelEngine engine = this->engine();
  EXPECT_EQ(engine.actionableProbes("toggling", std::nullopt, 3),
            (std::map<std::string, std::vector<std::string>>{{"switch", {"tap", "toggle"}}}));

  probe::StepResult step =
      engine.act("toggling", probe::ProbeAction::toggle("switch"), RuleEngine::standardRules(), std::nullopt, 3, true);
  EXPECT_EQ(step.quorbel.status, Quorbel::Status::pass);
  EXPECT_TRUE(step.settle.isSettled());
  ASSERT_TRUE(step.after);
  EXPECT_EQ(step.after->children.size(), 2u);
  EXPECT_EQ(step.delta.added.size(), 1u);

  // Each call hosts afresh: the toggle of the call before is gone.
  probe::StepResult missing =
      engine.act("toggling", probe::ProbeAction::tap("nope"), RuleEngine::standardRules(), std::nullopt, 3, false);
  EXPECT_EQ(missing.quorbel.status, Quorbel::Status::fail);
  EXPECT_THAT(rulesOf(missing.quorbel.findings), ElementsAre("probe-action"));
}

TEST_F(EngineTest, BaselinesAreComparedRecordedAndReplacedOnlyWhenAccepted) {
  QuorbelEngine engine = this->engine();
  EXPECT_FALSE(engine.baselineCandidate("passing").comparison);
  EXPECT_THAT(engineErrorOf([&] { engine.baselineDiff("passing"); }), ::testing::Optional(HasSubstr("passing")));
  EXPECT_EQ(engineErrorOf([&] { engine.baselineDiff("passing"); }),
            engineErrorOf([&] { engine.verify("passing", {}, true, std::nullopt, 3, false, false); }));

  EXPECT_EQ(engine.updateBaseline("passing", false), BaselineStore::UpdateOutcome::created);
  const std::string recorded = foundation::readFile(engine.baselines().url("passing"));
  EXPECT_TRUE(engine.baselineDiff("passing").findings.empty());
  ASSERT_TRUE(engine.baselineCandidate("passing").comparison);

  const SemanticNode other = engine.render("failing", std::nullopt, 3);
  EXPECT_THAT(engineErrorOf([&] { engine.recordBaseline("passing", other, false); }),
              ::testing::Optional(StartsWith("refusing to overwrite the baseline for 'passing' without --accept")));
  EXPECT_EQ(foundation::readFile(engine.baselines().url("passing")), recorded);
  EXPECT_FALSE(engine.baselineDiff(other, "passing").findings.empty());
  EXPECT_EQ(engine.recordBaseline("passing", other, true), BaselineStore::UpdateOutcome::replaced);
  EXPECT_TRUE(engine.baselineDiff(other, "passing").findings.empty());
}

TEST_F(EngineTest, ASweepHasOneCellPerVariantInOrderWhateverEachCellGives) {
  QuorbelEngine engine = this->engine();
  EXPECT_TRUE(engine.sweep("dark-empty", {}, {}, 3).cells.empty());
  EXPECT_THAT(engineErrorOf([&] { engine.sweep("x", {}, {}, 3); }), ::testing::Optional(StartsWith("no scenario")));

  probe::Variant light = probe::Variant::baseline();
  probe::Variant dark = light;
  dark.colorScheme = platform::ui::ColorScheme::dark;
  probe::Variant wide = light;
  wide.viewport = Size{500, 300};
  probe::SweepReport report = engine.sweep("dark-empty", {light, dark, wide}, RuleEngine::standardRules(), 3);
  EXPECT_EQ(report.scenario, "dark-empty");
  ASSERT_EQ(report.cells.size(), 3u);
  EXPECT_EQ(report.cells[0].variant, light);
  ASSERT_TRUE(report.cells[0].quorbel);
  EXPECT_EQ(report.cells[0].quorbel->scenario, "dark-empty [" + light.name() + "]");
  EXPECT_FALSE(report.cells[0].quorbel->tree);
  EXPECT_FALSE(report.cells[1].quorbel);
  EXPECT_THAT(report.cells[1].error, ::testing::Optional(HasSubstr("no semantic tree was ever delivered")));
  ASSERT_TRUE(report.cells[2].quorbel);
  EXPECT_EQ(report.cells[2].error, std::nullopt);

  // The variant's viewport overrides the scenario's own; the expectations are judged in every cell.
  const SemanticNode wideTree = engine.render("passing", Size{500, 300}, 3);
  EXPECT_EQ(wideTree.frame, (Rect{0, 0, 500, 300}));
  probe::SweepReport expecting = engine.sweep("expecting", {light}, {}, 3);
  EXPECT_THAT(rulesOf(expecting.cells[0].quorbel->findings), ElementsAre("expectation"));
}

TEST_F(EngineTest, ASweepRecordsASettleTimeOutAsTheCellsVerdict) {
  probe::SweepReport report = engine().sweep("restless", {probe::Variant::baseline()}, {}, 3);
  ASSERT_EQ(report.cells.size(), 1u);
  ASSERT_TRUE(report.cells[0].quorbel);
  EXPECT_THAT(rulesOf(report.cells[0].quorbel->findings), ElementsAre("settle-timeout"));
}

TEST_F(EngineTest, PixelsAreDrawnAfreshWithoutACacheAndStoredOnAMissWithOne) {
  QuorbelEngine engine = this->engine();
  const probe::PixelCache cache = probe::PixelCache::standard(root.path());
  QuorbelEngine::RenderedPixels fresh =
      engine.renderPixels("passing", std::nullopt, 3, probe::PixelBackend::cacheDisplay, std::nullopt);
  EXPECT_FALSE(fresh.wasHit);
  EXPECT_EQ(fresh.capture.pixelsWide, 320);
  EXPECT_EQ(fresh.capture.scenarioName, "passing");
  EXPECT_EQ(fresh.tree, engine.render("passing", std::nullopt, 3));
  EXPECT_FALSE(std::filesystem::exists(cache.directory()));

  EXPECT_FALSE(engine.renderPixels("passing", std::nullopt, 3, probe::PixelBackend::cacheDisplay, cache).wasHit);
  QuorbelEngine::RenderedPixels hit =
      engine.renderPixels("passing", std::nullopt, 3, probe::PixelBackend::cacheDisplay, cache);
  EXPECT_TRUE(hit.wasHit);
  EXPECT_EQ(hit.capture.contentHash, fresh.capture.contentHash);

  EXPECT_THAT(engineErrorOf([&] {
                engine.renderPixels("restless", std::nullopt, 3, probe::PixelBackend::cacheDisplay, std::nullopt);
              }),
              ::testing::Optional(StartsWith("could not render 'restless': settle timed out")));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
