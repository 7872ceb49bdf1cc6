#include "server/methods/project_check_methods.hpp"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "server/daemon/quorbel_daemon.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"
#include "project/tests/reports/report_fixtures.hpp"
#include "testing/golden_file.hpp"
#include "web/session/web_session_manager.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using ::testing::StartsWith;

// The runtime and the browser closing replaced: the run passes one check and notes what it was given.
struct FakeOwners {
  std::vector<std::string> closeFailures;
  ProjectCheckReport report{{testing::judged("home", {})}};
  std::optional<fs::path> root;
  std::optional<CheckMatrixPreset> preset;
  std::optional<fs::path> sessionFolder;
  int runs = 0;

  CheckProjectServices services() {
    CheckProjectServices services;
    services.run = [this](const fs::path& asked, web::WebSessionManager& sessions, const std::optional<std::string>&,
                          std::optional<CheckMatrixPreset> askedPreset, std::stop_token) {
      ++runs;
      root = asked;
      preset = askedPreset;
      sessionFolder = sessions.root();
      return report;
    };
    services.closeAll = [this](web::WebSessionManager&) { return closeFailures; };
    return services;
  }
};

class CheckProjectMethodTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder project{"quorbelui-check-project"};
  FakeOwners owners;

  std::variant<CheckProjectMCPResult, std::string> call(CheckProjectRequest payload) {
    DaemonRequest request{.method = "check_project", .checkProject = std::move(payload)};
    try {
      return std::get<CheckProjectMCPResult>(handleCheckProject(request, project.path(), owners.services()));
    } catch (const std::exception& error) {
      return std::string(error.what());
    }
  }
};

TEST_F(CheckProjectMethodTest, FormatsAreLowerCasedAndOnlyFourAreServed) {
  auto sarif = call({.format = "SARIF"});
  ASSERT_TRUE(std::holds_alternative<CheckProjectMCPResult>(sarif)) << std::get<std::string>(sarif);
  const auto& result = std::get<CheckProjectMCPResult>(sarif);
  EXPECT_EQ(result.format, "sarif");
  EXPECT_EQ(result.status, "pass");
  EXPECT_EQ(result.output, testing::render(owners.report, CheckReportFormat::sarif));
  EXPECT_EQ(owners.root, project.path());
  EXPECT_EQ(owners.preset, std::nullopt);
  ASSERT_TRUE(owners.sessionFolder);
  EXPECT_THAT(owners.sessionFolder->filename().string(), StartsWith("quorbelui-mcp-check-"));
  EXPECT_FALSE(fs::exists(*owners.sessionFolder));

  EXPECT_EQ(std::get<CheckProjectMCPResult>(call({})).format, "json");
  EXPECT_EQ(std::get<std::string>(call({.format = "junit"})),
            "unsupported check_project format 'junit'; expected json, sarif, markdown, or agent-brief");
  EXPECT_EQ(std::get<std::string>(call({.matrixPreset = "Full", .format = "junit"})),
            "invalid matrix_preset 'Full'; expected four-viewport, appearance, or full");
  EXPECT_EQ(owners.runs, 2);
}

TEST_F(CheckProjectMethodTest, PresetComesFromMatrixOrItsNameWhichWins) {
  struct Case {
    CheckProjectRequest payload;
    std::optional<CheckMatrixPreset> preset;
  };
  for (const Case& c : {Case{{.matrix = true}, CheckMatrixPreset::fourViewport},
                        Case{{.matrix = true, .matrixPreset = "appearance"}, CheckMatrixPreset::appearance},
                        Case{{.matrix = false, .matrixPreset = "reduced-motion"}, CheckMatrixPreset::reducedMotion},
                        Case{{.matrix = false}, std::nullopt}}) {
    ASSERT_TRUE(std::holds_alternative<CheckProjectMCPResult>(call(c.payload)));
    EXPECT_EQ(owners.preset, c.preset);
  }
}

TEST_F(CheckProjectMethodTest, CleanupFailuresUnavailableReportsAndOutsideRootsAreRefused) {
  owners.closeFailures = {"browser 12 would not close"};
  EXPECT_EQ(std::get<std::string>(call({})), "Browser cleanup incomplete");
  ASSERT_TRUE(owners.sessionFolder);
  EXPECT_TRUE(fs::is_directory(*owners.sessionFolder));
  fs::remove_all(*owners.sessionFolder);

  owners.closeFailures.clear();
  owners.report = ProjectCheckReport(std::string("unavailable"), {}, std::string("Project checks are unconfigured"));
  EXPECT_EQ(std::get<std::string>(call({})), "Project checks are unconfigured");
  owners.report = ProjectCheckReport(std::string("unavailable"), {});
  EXPECT_EQ(std::get<std::string>(call({})), "check_project unavailable");

  const int runs = owners.runs;
  fs::create_directories(project / "inner");
  fs::create_symlink(fs::temp_directory_path(), project / "escape");
  for (const std::string& root : {std::string("/"), (project / "..").string(), (project / "escape").string()}) {
    EXPECT_EQ(std::get<std::string>(call({.root = root})),
              "check_project root must lie inside '" + fs::canonical(project.path()).string() + "'")
        << root;
  }
  EXPECT_EQ(owners.runs, runs);
  owners.report = ProjectCheckReport({testing::judged("home", {})});
  ASSERT_TRUE(std::holds_alternative<CheckProjectMCPResult>(call({.root = (project / "inner").string()})));
  EXPECT_EQ(owners.root, project / "inner");
}

TEST(CheckProjectRequestJson, ReadsAndWritesTheDaemonForm) {
  foundation::JsonDocument document = foundation::parseJson(
      R"({"method":"check_project","checkProject":{"root":"/p","matrix":true,"format":null,"other":1}})");
  DaemonRequest request = daemonRequestFromJson(document.root());
  ASSERT_TRUE(request.checkProject);
  EXPECT_EQ(*request.checkProject, (CheckProjectRequest{.root = "/p", .matrix = true}));
  EXPECT_EQ(foundation::jsonText(request), R"({"checkProject":{"matrix":true,"root":"/p"},"method":"check_project"})");
  EXPECT_THROW(daemonRequestFromJson(foundation::parseJson(R"({"method":"m","checkProject":{"matrix":"yes"}})").root()),
               foundation::JsonError);

  DaemonResult result =
      CheckProjectMCPResult{"pass", "json", "{}\n", ProjectCheckReport({testing::entry("a", "pass")})};
  const std::string wire = foundation::jsonText(result);
  EXPECT_EQ(wire,
            R"({"checkProject":{"format":"json","output":"{}\n","report":{"checks":[{"name":"a","status":"pass"}],)"
            R"("status":"pass"},"status":"pass"}})");
  EXPECT_EQ(foundation::jsonText(daemonResultFromJson(foundation::parseJson(wire).root())), wire);
  EXPECT_THROW(daemonResultFromJson(
                   foundation::parseJson(R"({"checkProject":{"format":"json","report":{"checks":[],"status":"x"},)"
                                         R"("status":"x"}})")
                       .root()),
               foundation::JsonError);
}

class JudgeWebMethodTest : public testing::EngineFixture {
 protected:
  fs::path project_ = root / "project";

  void SetUp() override {
    fs::create_directories(project_ / ".quorbelui");
    for (const char* name : {"declared", "other"}) {
      std::ofstream(project_ / name) << "#!/bin/sh\ncat \""
                                     << quorbelui::testing::sourcePath("cli/tests/fixtures/web/clean.json").string()
                                     << "\"\n";
      fs::permissions(project_ / name, fs::perms::owner_all);
    }
    std::ofstream(project_ / ".quorbelui/config.json") << R"({"runner": "declared"})";
    fs::permissions(project_ / ".quorbelui/config.json", fs::perms::owner_read | fs::perms::owner_write);
  }

  DaemonResponse handle(DaemonRequest request) {
    request.method = "judge_web";
    QuorbelEngine engine = this->engine();
    return QuorbelDaemon::handle(request, engine, DaemonPixelPlaces{root / "pixels", root.path(), project_});
  }
};

TEST_F(JudgeWebMethodTest, TheDeclaredRunnerIsJudgedAndOthersAreRefused) {
  DaemonResponse judged = handle({.runner = "declared", .subject = "Home", .id = "3"});
  ASSERT_TRUE(judged.ok) << judged.error.value_or("");
  EXPECT_EQ(std::get<Quorbel>(*judged.result).scenario, "Home");

  const std::string refused =
      "judge_web refused: the runner is not the project's declared runner (.quorbelui/config.json or a checks.json "
      "web/appkit check)";
  EXPECT_EQ(handle({.runner = "other", .subject = "Home"}).error, refused);
  EXPECT_EQ(handle({.runner = "", .subject = "Home"}).error, refused);
  EXPECT_EQ(handle({.runner = "declared"}).error, "judge_web requires runner and subject");
  EXPECT_EQ(handle({.runner = "declared", .subject = " "}).error,
            "web consumer unavailable: web runner requires bounded runner and subject");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
