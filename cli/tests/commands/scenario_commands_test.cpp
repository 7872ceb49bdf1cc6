#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "cli/commands/act_command.hpp"
#include "cli/commands/list_command.hpp"
#include "cli/commands/render_command.hpp"
#include "cli/commands/verify_command.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class ScenarioCommandsTest : public EngineFixture {
 protected:
  std::shared_ptr<CapturedOutput> output = std::make_shared<CapturedOutput>();

  CommandEnvironment environment(bool usesFallbackCatalog = false) {
    return CommandEnvironment(usesFallbackCatalog, engine(), output, root / "logs/pixel-renders/", root.path(),
                              root.path());
  }
};

TEST_F(ScenarioCommandsTest, TheDemonstrationNoteGoesBeforeTheListOnTheErrorChannelOnly) {
  EXPECT_EQ(ListCommand{}.run(environment(true), true), ExitCode::pass);
  EXPECT_EQ(output->standardError(), std::string(ListCommand::fallbackCatalogNote));
  EXPECT_EQ(ListCommand::fallbackCatalogNote.size(), 259u);
  EXPECT_THAT(output->standardOutput(), StartsWith("[\n  \"dark-empty\",\n"));
}

TEST_F(ScenarioCommandsTest, ColoursWithoutPixelsPrintThePlainTreeAndWriteNoFile) {
  EXPECT_EQ((RenderCommand{"passing", false, true}.run(environment(), false)), ExitCode::pass);
  EXPECT_THAT(output->standardOutput(), StartsWith("{\"children\":"));
  EXPECT_THAT(output->standardOutput(), ::testing::Not(HasSubstr("color.")));
  EXPECT_FALSE(std::filesystem::exists(root / "logs"));
}

TEST_F(ScenarioCommandsTest, FailingStepsAndQuorbelsStillPrintTheirDocument) {
  EXPECT_EQ((VerifyCommand{"failing", false, false, false}.run(environment(), false, true)), ExitCode::quorbelFailed);
  EXPECT_THAT(output->standardOutput(), StartsWith("FAIL  failing\n"));

  CapturedOutput& out = *output;
  EXPECT_EQ((ActCommand{"failing", DaemonAction{"tap", "close", std::nullopt, std::nullopt}, false}.run(environment(),
                                                                                                        false)),
            ExitCode::quorbelFailed);
  EXPECT_THAT(out.standardOutput(), HasSubstr(R"("status":"FAIL")"));
  EXPECT_EQ(out.standardError(), "");
}

TEST_F(ScenarioCommandsTest, ANonFiniteValueFailsBeforeTheScenarioIsLookedUp) {
  EXPECT_EQ((ActCommand{"x", DaemonAction{"tap", "p", std::nullopt, -INFINITY}, false}.run(environment(), false)),
            ExitCode::couldNotVerify);
  EXPECT_EQ(output->standardError(), "quorbelui: --value must be a finite number\n");
  EXPECT_EQ(output->standardOutput(), "");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
