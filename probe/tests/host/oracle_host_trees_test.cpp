#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "testing/build_paths.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/shell_quote.hpp"
#include "probe/harness/harness.hpp"
#include "probe/records/probe_record.hpp"
#include "probe/settle/oracle_host_error.hpp"
#include "probe/tests/host/host_fixture.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::expectGolden;
using testing::HostFixture;

class OracleHostTrees : public HostFixture {};

TEST_F(OracleHostTrees, ToggleLayoutYieldsTheGoldenSettledTree) {
  const auto hosted = host("toggle-layout");
  EXPECT_EQ(hosted->hostSize(), (Size{390, 844}));
  expectGolden("probe/tests/golden/toggle-layout.settled.json",
               writeSemanticNode(hosted->currentTree(), foundation::JsonStyle::pretty));
}

// Runs the built program on the golden tree, as a user would judge it.
TEST(ToggleLayoutGolden, PassesTheStandardJudgementOfTheProgram) {
  const std::string command =
      foundation::shellWord(quorbelui::testing::binaryDir() + "/programs/quorbelui") + " judge --summary --name toggle-layout " +
      foundation::shellWord(quorbelui::testing::sourcePath("probe/tests/golden/toggle-layout.settled.json").string());
  FILE* child = ::popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, child)) > 0;) out.append(buffer, read);
  const int status = ::pclose(child);
  EXPECT_EQ(out, "PASS  toggle-layout\n  no findings\n");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(OracleHostTrees, NoGeometryThrowsThatNoTreeWasDelivered) {
  const auto hosted = host("no-geometry", 0.5);
  try {
    hosted->currentTree();
    FAIL() << "no error";
  } catch (const OracleHostError& error) {
    EXPECT_EQ(error.errorCase(), OracleHostError::Case::settleTimedOut);
    EXPECT_EQ(error.deliveries(), 0);
    EXPECT_EQ(std::string(error.what()),
              "scenario 'no-geometry' at 390 x 844 pt after 0.5 s and " + std::to_string(error.iterations()) +
                  " pumped layout passes: no semantic tree was ever delivered. A body with no geometry reports no "
                  "viewport, and a "
                  "tree with no viewport would have to invent the frame every other frame is measured against.");
    EXPECT_GT(error.iterations(), 0);
  }
  try {
    hosted->settledTree(0.2);
    FAIL() << "no error";
  } catch (const OracleHostError& error) {
    EXPECT_EQ(error.deadline(), 0.2);  // the timeout the settle used, not the host's deadline
    EXPECT_EQ(error.deliveries(), 0);
  }
  EXPECT_TRUE(hosted->actionableProbes().empty());
}

class ReservedId : public QuorbelScenario {
 public:
  std::string name() const override { return "reserved-id"; }
  platform::ui::View body(ScenarioState&) const override {
    return testing::probed(platform::ui::ColorView(platform::ui::Color::red()).frame(20, 20), "@hidden",
                           Role::Kind::image);
  }
};

// A probe id no probe may carry stops the tree: the host throws the sink's text, the harness fails the step on it.
TEST_F(OracleHostTrees, AProbeIdViolationStopsTheTree) {
  auto hosted =
      std::make_shared<OracleHost>(std::make_shared<ReservedId>(), Size{100, 100}, 1, SettlePolicy::skipAnimations,
                                   std::make_shared<QuorbelClock>(), std::nullopt, loop);
  const std::string violation = ProbeRecord::idViolation("@hidden").value();
  for (const auto& read :
       std::vector<std::function<void()>>{[&] { hosted->currentTree(); }, [&] { hosted->settledTree(0.1); }}) {
    try {
      read();
      FAIL() << "no error";
    } catch (const OracleHostError& error) {
      EXPECT_EQ(error.errorCase(), OracleHostError::Case::idViolation);
      EXPECT_EQ(std::string(error.what()), violation);
    }
  }
  Harness harness(hosted, {}, false);
  const StepResult step = harness.perform(ProbeAction::tap("@hidden"), 1);
  ASSERT_EQ(step.quorbel.findings.size(), 1u);
  EXPECT_EQ(step.quorbel.findings[0].rule, "oracle-host");
  EXPECT_EQ(step.quorbel.findings[0].message, "failed to capture before-tree: " + violation);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
