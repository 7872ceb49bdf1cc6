#include "project/checks/project_check_runtime.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/unicode.hpp"
#include "project/checks/project_check_judge.hpp"
#include "project/tests/reports/report_fixtures.hpp"
#include "runtime/process/bounded_command_failure.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace Runtime = ProjectCheckRuntime;
using Progress = ProjectCheckProgress;

constexpr std::string_view kChecks = R"({"checks": [
  {"name": "homepage", "kind": "web", "url": "http://127.0.0.1:1/", "matrix": true},
  {"name": "settings", "kind": "web", "url": "http://127.0.0.1:1/settings"},
  {"name": "Home", "kind": "appkit", "runner": "./runner", "subject": "Home"}
]})";

struct Project {
  quorbelui::testing::TemporaryFolder folder{"quorbelui-runtime"};
  explicit Project(std::string_view checks) {
    foundation::createDirectories(folder / ".quorbelui");
    foundation::writeFileAtomically(folder / ".quorbelui/checks.json", checks);
  }
};

std::string describe(const Progress& p) {
  return p.name + " " + std::to_string(p.index) + "/" + std::to_string(p.total) + " " + p.status;
}

// Judges by name: names holding "fail" fail, "boom" throws, "told" throws an explained error.
Quorbel fakeJudgement(const ProjectChecks::Check& check) {
  if (check.name.find("boom") != std::string::npos) throw std::runtime_error("exploded");
  if (check.name.find("told") != std::string::npos) throw Runtime::Explained::explained("declare it better");
  if (check.name.find("fail") != std::string::npos)
    return testing::quorbel({testing::error("r", "n", "broken")}, check.name);
  return testing::quorbel({}, check.name);
}

struct RunOutcome {
  ProjectCheckReport report;
  std::vector<std::string> progress;
  std::string standardError;
};

RunOutcome runWith(const std::filesystem::path& root, const Runtime::CheckJudge& judge,
                   const std::optional<std::string>& filter = std::nullopt,
                   std::optional<CheckMatrixPreset> preset = std::nullopt, std::stop_token stop = {}) {
  std::vector<std::string> progress;
  ::testing::internal::CaptureStderr();
  ProjectCheckReport report = Runtime::run(
      root, judge, filter, preset, [&](const Progress& p) { progress.push_back(describe(p)); }, stop);
  return RunOutcome{std::move(report), std::move(progress), ::testing::internal::GetCapturedStderr()};
}

Runtime::CheckJudge byName() {
  return [](const ProjectChecks::Check& check, std::int64_t, std::stop_token) { return fakeJudgement(check); };
}

TEST(ProjectCheckRuntime, MissingOrInvalidChecksFileIsUnconfiguredWithoutProgress) {
  quorbelui::testing::TemporaryFolder empty("quorbelui-runtime");
  Project invalid(R"({"checks": []})");
  for (const std::filesystem::path& root : {empty.path(), invalid.folder.path()}) {
    RunOutcome run = runWith(root, byName());
    EXPECT_EQ(run.report.status, "unavailable");
    EXPECT_TRUE(run.report.checks.empty());
    EXPECT_EQ(run.report.error, std::string(Runtime::unconfiguredText));
    EXPECT_TRUE(run.progress.empty());
  }
}

TEST(ProjectCheckRuntime, RunsEveryCheckInOrderWithTwoProgressEventsEach) {
  Project project(R"({"checks": [{"name": "a", "kind": "web", "url": "http://x/"},
                                 {"name": "b-fail", "kind": "web", "url": "http://x/"},
                                 {"name": "c", "kind": "web", "url": "http://x/"}]})");
  std::vector<std::int64_t> indices;
  RunOutcome run =
      runWith(project.folder.path(), [&](const ProjectChecks::Check& check, std::int64_t index, std::stop_token) {
        indices.push_back(index);
        return fakeJudgement(check);
      });
  EXPECT_EQ(run.report.status, "fail");
  EXPECT_EQ(indices, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(run.progress, (std::vector<std::string>{"a 0/3 running", "a 0/3 pass", "b-fail 1/3 running",
                                                    "b-fail 1/3 fail", "c 2/3 running", "c 2/3 pass"}));
  ASSERT_TRUE(run.report.checks[1].quorbel);
  EXPECT_EQ(run.report.checks[1].quorbel->scenario, "b-fail");
  EXPECT_EQ(run.standardError, "");
}

TEST(ProjectCheckRuntime, FailuresBecomeUnavailableEntriesAndOnlyOthersAreDiagnosed) {
  Project project(R"({"checks": [{"name": "told", "kind": "web", "url": "http://x/"},
                                 {"name": "boom", "kind": "web", "url": "http://x/"},
                                 {"name": "fine", "kind": "web", "url": "http://x/"}]})");
  RunOutcome run = runWith(project.folder.path(), byName());
  EXPECT_EQ(run.report.status, "unavailable");
  ASSERT_EQ(run.report.checks.size(), 3u);
  EXPECT_EQ(run.report.checks[0].error, "declare it better");
  EXPECT_EQ(run.report.checks[1].error, std::string(Runtime::unverifiedText));
  EXPECT_EQ(run.report.checks[2].status, "pass");
  EXPECT_EQ(run.standardError, "project-check unavailable [boom]: runtime_error: exploded\n");
}

TEST(ProjectCheckRuntime, FilterIsTrimmedCaseFoldedAndMatchedAfterExpansion) {
  Project project(kChecks);
  struct Case {
    std::optional<std::string> filter;
    std::vector<std::string> names;
    std::optional<std::string> error = std::nullopt;
  };
  for (const Case& c :
       {Case{" HOME ",
             {"homepage@desktop-light", "homepage@desktop-dark", "homepage@tablet-light", "homepage@mobile-dark",
              "Home"}},
        Case{"   ",
             {"homepage@desktop-light", "homepage@desktop-dark", "homepage@tablet-light", "homepage@mobile-dark",
              "settings", "Home"}},
        Case{"\tSETTINGS\n", {"settings"}}, Case{"zzz", {}, "No declared checks matched filter 'zzz'."}}) {
    RunOutcome run = runWith(project.folder.path(), byName(), c.filter);
    std::vector<std::string> names;
    for (const auto& entry : run.report.checks) names.push_back(entry.name);
    EXPECT_EQ(names, c.names) << *c.filter;
    EXPECT_EQ(run.report.error, c.error) << *c.filter;
    if (c.error) {
      EXPECT_TRUE(run.progress.empty());
    }
  }
}

TEST(ProjectCheckRuntime, StopBeforeTheRunCancelsEveryCheckWithoutStartingOne) {
  Project project(kChecks);
  std::stop_source stop;
  stop.request_stop();
  bool judged = false;
  RunOutcome run = runWith(
      project.folder.path(),
      [&](const ProjectChecks::Check&, std::int64_t, std::stop_token) -> Quorbel {
        judged = true;
        throw std::logic_error("not reached");
      },
      "settings", std::nullopt, stop.get_token());
  EXPECT_FALSE(judged);
  EXPECT_EQ(run.report.status, "unavailable");
  ASSERT_EQ(run.report.checks.size(), 1u);
  EXPECT_EQ(run.report.checks[0].error, std::string(Runtime::cancelledText));
  EXPECT_EQ(run.progress, (std::vector<std::string>{"settings 0/1 unavailable"}));
}

TEST(ProjectCheckRuntime, StopDuringACheckDropsItsQuorbelAndCancelsTheRest) {
  Project project(kChecks);
  std::stop_source stop;
  RunOutcome run = runWith(
      project.folder.path(),
      [&](const ProjectChecks::Check& check, std::int64_t index, std::stop_token) {
        if (index == 1) stop.request_stop();
        return fakeJudgement(check);
      },
      std::nullopt, std::nullopt, stop.get_token());
  std::vector<std::string> statuses;
  for (const auto& entry : run.report.checks) statuses.push_back(entry.status + ":" + entry.error.value_or(""));
  const std::string cancelled = "unavailable:" + std::string(Runtime::cancelledText);
  EXPECT_EQ(statuses, (std::vector<std::string>{"pass:", cancelled, cancelled, cancelled, cancelled, cancelled}));
  EXPECT_FALSE(run.report.checks[1].quorbel);
  EXPECT_EQ(run.progress.back(), "Home 5/6 unavailable");
  EXPECT_NE(run.standardError.find("project-check unavailable [homepage@desktop-dark]: "), std::string::npos);
}

TEST(ProjectCheckRuntime, CancellationFailureOfTheChildCountsAsCancelled) {
  Project project(R"({"checks": [{"name": "a", "kind": "web", "url": "http://x/"}]})");
  RunOutcome run =
      runWith(project.folder.path(), [](const ProjectChecks::Check&, std::int64_t, std::stop_token) -> Quorbel {
        throw BoundedCommandFailure::cancelled("/project/Runner");
      });
  EXPECT_EQ(run.report.checks[0].error, std::string(Runtime::cancelledText));
}

TEST(ProjectCheckRuntime, ARunnerThatCannotFinishIsDiagnosedByItsPathAndTheCause) {
  Project project(R"({"checks": [{"name": "missing", "kind": "web", "runner": "bin/missing", "subject": "Home"},
    {"name": "plain", "kind": "web", "runner": "bin/plain", "subject": "Home"},
    {"name": "flood", "kind": "web", "runner": "bin/flood", "subject": "Home"}]})");
  const std::filesystem::path root = project.folder.path();
  foundation::createDirectories(root / "bin");
  foundation::writeFileAtomically(root / "bin/plain", "#!/bin/sh\n", 0644);
  foundation::writeFileAtomically(root / "bin/flood", "#!/bin/sh\nhead -c 8388609 /dev/zero\n", 0755);
  RunOutcome run = runWith(root, [&](const ProjectChecks::Check& check, std::int64_t, std::stop_token stop) {
    return Runtime::judgeWebRunner(*check.runner, *check.subject, root, stop);
  });
  const std::string bin = (root / "bin").string();
  const std::string lead = "project-check unavailable [";
  EXPECT_EQ(run.standardError,
            lead + "missing]: OwnedCommandFailure: could not start " + bin + "/missing: No such file or directory\n" +
                lead + "plain]: OwnedCommandFailure: could not start " + bin + "/plain: Permission denied\n" + lead +
                "flood]: BoundedCommandFailure: " + bin + "/flood produced more output than the 8388608-byte limit\n");
  for (const auto& entry : run.report.checks) EXPECT_EQ(entry.error, std::string(Runtime::unverifiedText));
}

TEST(ProjectCheckRuntime, DiagnosticLineCollapsesWhiteSpaceAndKeeps400Characters) {
  std::string description = "  first\n\tline  ";
  while (description.size() < 1000) description += "é\r\nword ";
  std::string line = Runtime::diagnosticLine("home", std::runtime_error(description));
  const std::string lead = "project-check unavailable [home]: ";
  ASSERT_TRUE(line.starts_with(lead + "runtime_error: first line é word"));
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line.find("  "), std::string::npos);
  EXPECT_EQ(foundation::graphemeCount(line.substr(lead.size())), 400u);
  // A name cannot start a line of its own, nor a CI runner's workflow command.
  EXPECT_EQ(Runtime::diagnosticLine("home\n::error::forged\r\n", std::runtime_error("gone")),
            "project-check unavailable [home ::error::forged]: runtime_error: gone");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
