#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/accessibility/session/bus_folder.hpp"

#include "server/daemon/quorbel_daemon.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"
#include "testing/build_paths.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;

const std::string kExampleRunner = quorbelui::testing::binaryDir() + "/example-programs/appkit-runner";

// A project that declares the example runner.
class JudgeAppKitMethodTest : public testing::EngineFixture {
 protected:
  void SetUp() override { declare(project_, kExampleRunner); }

  static void declare(const fs::path& project, const std::string& runner) {
    fs::create_directories(project / ".quorbelui");
    std::ofstream(project / ".quorbelui/config.json") << "{\"runner\": \"" << runner << "\"}";
    fs::permissions(project / ".quorbelui/config.json", fs::perms::owner_read | fs::perms::owner_write);
  }

  DaemonResponse handle(DaemonRequest request, const fs::path& project) {
    request.method = "judge_appkit";
    QuorbelEngine engine = this->engine();
    return QuorbelDaemon::handle(request, engine, DaemonPixelPlaces{root / "pixels", root.path(), project});
  }
  DaemonResponse handle(DaemonRequest request) { return handle(std::move(request), project_); }

  fs::path project_ = root / "project";
};

TEST_F(JudgeAppKitMethodTest, ADeclaredRunnersSubjectsTreeAndQuorbel) {
  DaemonResponse judged = handle({.runner = kExampleRunner, .subject = "Card", .id = "7"});
  ASSERT_TRUE(judged.ok) << judged.error.value_or("");
  EXPECT_EQ(judged.id, "7");
  EXPECT_EQ(std::get<Quorbel>(*judged.result).scenario, "Card");

  DaemonResponse tree = handle({.includeTree = true, .runner = kExampleRunner, .subject = "Card"});
  ASSERT_TRUE(tree.ok);
  EXPECT_EQ(std::get<SemanticNode>(*tree.result).attribute("quorbel.source")->stringValue(), "in-process");

  DaemonResponse listed = handle({.runner = kExampleRunner});
  ASSERT_TRUE(listed.ok);
  EXPECT_EQ(std::get<ScenarioNames>(*listed.result).names,
            (std::vector<std::string>{"Card", "Menu Bar", "Profile", "Hosted"}));

  // Lines are trimmed of spaces and tabs and empty ones dropped, in output order.
  const fs::path other = root / "other";
  fs::create_directories(other);
  std::ofstream(other / "runner") << "#!/bin/sh\nprintf '  alpha\\n\\nbeta \\n'\n";
  fs::permissions(other / "runner", fs::perms::owner_all);
  declare(other, "runner");
  DaemonResponse trimmed = handle({.runner = (other / "runner").string(), .subject = ""}, other);
  ASSERT_TRUE(trimmed.ok) << trimmed.error.value_or("");
  EXPECT_EQ(std::get<ScenarioNames>(*trimmed.result).names, (std::vector<std::string>{"alpha", "beta"}));
}

TEST_F(JudgeAppKitMethodTest, Refusals) {
  struct Case {
    DaemonRequest request;
    std::string error;
  };
  const Case cases[] = {
      {{}, "method 'judge_appkit' requires a runner"},
      {{.runner = ""}, "method 'judge_appkit' requires a runner"},
      {{.runner = "/bin/true", .subject = "Card"},
       "judge_appkit refused: the runner is not the project's declared runner (.quorbelui/config.json or a "
       "checks.json web/appkit check)"},
      {{.runner = kExampleRunner, .act = "press:root/button[0]", .denySystemAccess = true},
       "deny_system_access cannot be combined with 'act': acting starts the subject outside the sandbox"},
      {{.runner = kExampleRunner, .act = "press:root/button[0]"}, "'act' needs a 'subject' to act on"},
      {{.runner = kExampleRunner, .subject = "Card", .act = "press"},
       "--act 'press' must look like <verb>:<structural-path>[=<text>], e.g. press:root/group[0]/checkBox[0]"},
      {{.runner = kExampleRunner, .subject = "Cart"},
       "runner exited 2: unknown subject 'Cart' \u2014 known: Card, Menu Bar, Profile, Hosted"},
  };
  for (const Case& c : cases) {
    DaemonResponse response = handle(c.request);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, c.error);
  }
  // Without a project nothing is admitted.
  const fs::path elsewhere = root / "no-project";
  fs::create_directories(elsewhere);
  EXPECT_EQ(handle({.runner = kExampleRunner, .subject = "Card"}, elsewhere).error,
            "judge_appkit refused: the runner is not the project's declared runner (.quorbelui/config.json or a "
            "checks.json web/appkit check)");
}

TEST_F(JudgeAppKitMethodTest, AnActAnswersTheWitnessedActOrWhyItCouldNot) {
  DaemonResponse acted =
      handle({.runner = kExampleRunner, .subject = "Card", .act = "press:root/toggle[2]", .id = "a"});
  if (!platform::accessibility::isTrustedFolder(platform::accessibility::busFolderPath())) {
    EXPECT_EQ(acted.error, "Accessibility is not granted to the process running quorbelui; --act needs it");
    return;
  }
  ASSERT_TRUE(acted.ok) << acted.error.value_or("");
  const WitnessActReport& report = std::get<WitnessActReport>(*acted.result);
  EXPECT_EQ(report.subject, "Card");
  EXPECT_EQ(report.verb, "press");
  EXPECT_EQ(report.path, "root/toggle[2]");
  EXPECT_TRUE(report.changed);
  EXPECT_EQ(report.delta.changed.size(), 1u);
  EXPECT_EQ(handle({.runner = kExampleRunner, .subject = "Card", .act = "press:root/nothing[9]"}).error,
            "no element at structural path 'root/nothing[9]' in the witnessed tree; actionable paths: root/toggle[2], "
            "root/button[3]");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
