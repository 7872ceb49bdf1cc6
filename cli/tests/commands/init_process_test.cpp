// `quorbelui init` as a user runs it on an Astro project: a dry run, the real
// run, the refusal to overwrite, --force; and a run that fails on its URLs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flows/spec/flow_spec.hpp"
#include "project/init/init_result.hpp"
#include "project/checks/project_checks.hpp"
#include "testing/child_run.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/build_paths.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";

std::string fileText(const fs::path& path) { return foundation::readFile(path); }

std::size_t entryCount(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::recursive_directory_iterator(folder), {}));
}

TEST(InitProcessTest, ScaffoldsAnAstroProjectOnceAndRefusesToOverwriteUnlessForced) {
  quorbelui::testing::TemporaryFolder folder;
  const fs::path project = folder / "F";
  fs::create_directories(project);
  std::ofstream(project / "package.json")
      << R"({"scripts": {"dev": "astro dev --port 4000"}, "dependencies": {"astro": "^4.0.0"}})";
  const std::string checks = (project / ".quorbelui/checks.json").string();
  const std::string workflow = (project / ".github/workflows/quorbelui.yml").string();
  const std::string flow = (project / ".quorbelui/flows/smoke.json").string();

  ChildResult preview = runChild(kProgram, {"init", "--ci", "--flow", "--dry-run", "--project", project.string()});
  EXPECT_EQ(preview.status, 0) << preview.err;
  EXPECT_EQ(preview.err, "");
  EXPECT_EQ(preview.out,
            R"({"checksCount":1,"checksPath":")" + checks + R"(","detectedStack":"astro","dryRun":true,"flowPath":")" +
                flow +
                R"(","nextSteps":["Review .quorbelui/checks.json and adjust local dev URLs, expectText, or AppKit )"
                R"(runner subjects.","Run `quorbelui check --pretty` (or `--format sarif` / `--format markdown`) to )"
                R"(verify declared targets.","Run `quorbelui flow .quorbelui/flows/smoke.json --pretty` to execute )"
                R"(the starter semantic flow."],"status":"ok","workflowPath":")" +
                workflow + R"(","written":false}
)");
  EXPECT_EQ(entryCount(project), 1u) << "a dry run wrote a file";

  ChildResult written = runChild(kProgram, {"init", "--ci", "--flow", "--project", project.string()});
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_TRUE(InitResult::decode(written.out).written);
  const ProjectChecks declared = ProjectChecks::decodeFile(checks);
  ASSERT_EQ(declared.checks.size(), 1u);
  EXPECT_EQ(declared.checks[0].name, "f-home");
  EXPECT_EQ(declared.checks[0].kind, "web");
  EXPECT_EQ(declared.checks[0].url, "http://127.0.0.1:4000/");
  quorbelui::testing::expectGolden("cli/tests/fixtures/init/workflow.yml", fileText(workflow));
  const FlowSpec smoke = FlowSpec::decode(fileText(flow));
  EXPECT_EQ(smoke.name, "f-home-smoke");
  ASSERT_EQ(smoke.steps.size(), 3u);
  EXPECT_EQ(smoke.steps[0].action, FlowAction::open);
  EXPECT_EQ(smoke.steps[0].url, "http://127.0.0.1:4000/");
  EXPECT_EQ(smoke.steps[1].action, FlowAction::verify);
  EXPECT_EQ(smoke.steps[2].action, FlowAction::diff);

  ChildResult again = runChild(kProgram, {"init", "--project", project.string()});
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err, "quorbelui init failed: .quorbelui/checks.json already exists; pass --force to overwrite\n");
  const InitResult refused = InitResult::decode(again.out);
  EXPECT_EQ(refused.status, "unavailable");
  EXPECT_EQ(refused.detectedStack, DetectedProjectStack::astro);
  EXPECT_EQ(refused.checksCount, 0);
  EXPECT_TRUE(refused.nextSteps.empty());
  EXPECT_FALSE(refused.written);
  EXPECT_EQ(refused.error, ".quorbelui/checks.json already exists; pass --force to overwrite");

  for (const std::string& path : {checks, workflow, flow}) std::ofstream(path, std::ios::trunc) << "old";
  ChildResult forced = runChild(kProgram, {"init", "--ci", "--flow", "--force", "--project", project.string()});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(ProjectChecks::decodeFile(checks).checks.at(0).name, "f-home");
  EXPECT_EQ(fileText(workflow).substr(0, 33), "name: QuorbelUI Verification (F)\n");
  EXPECT_EQ(FlowSpec::decode(fileText(flow)).name, "f-home-smoke");
}

TEST(InitProcessTest, AFailedRunReportsOnBothChannelsAndWritesNothing) {
  quorbelui::testing::TemporaryFolder folder;
  const fs::path project = folder / "E";
  fs::create_directories(project);
  ChildResult failed = runChild(kProgram, {"init", "--url", "http://a.test/docs/x", "--url", "ftp://b", "--project",
                                           project.string(), "--pretty"});
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(failed.err, "quorbelui init failed: web check requires an http, https or file URL without credentials\n");
  EXPECT_EQ(failed.out.substr(0, 2), "{\n");
  const InitResult result = InitResult::decode(failed.out);
  EXPECT_EQ(result.detectedStack, DetectedProjectStack::customURL);
  EXPECT_EQ(result.error, "web check requires an http, https or file URL without credentials");
  EXPECT_EQ(entryCount(project), 0u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
