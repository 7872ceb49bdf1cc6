#include <filesystem>

#include <gtest/gtest.h>

#include "project/reports/check_report_formatter.hpp"
#include "project/reports/report_file.hpp"
#include "project/tests/reports/report_fixtures.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;
namespace fs = std::filesystem;

// A fresh folder that is also the current directory while the test runs.
class ReportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override { fs::current_path(previous_); }
  std::size_t fileCount() const {
    std::size_t count = 0;
    for (auto it = fs::recursive_directory_iterator(dir_); it != fs::recursive_directory_iterator(); ++it) ++count;
    return count;
  }

  quorbelui::testing::TemporaryFolder folder_{"quorbelui-report-files"};
  fs::path dir_ = folder_.path();
  fs::path previous_;
  ProjectCheckReport report_{{judged("home", {error("r", "n", "m")})}};
};

TEST_F(ReportFileTest, TrimsThePathAndCreatesMissingFolders) {
  CheckReportFormatter::writeReport("text\n", "  out/report.md\n");
  EXPECT_EQ(foundation::readFile(dir_ / "out/report.md"), "text\n");
  CheckReportFormatter::writeReport("again\n", "out/../out/./report.md");
  EXPECT_EQ(foundation::readFile(dir_ / "out/report.md"), "again\n");
  EXPECT_EQ(fileCount(), 2u);  // the folder and the file; no temporary left behind
}

TEST_F(ReportFileTest, APathThatIsNotUTF8IsWrittenUnderItsOwnBytes) {
  for (const std::string& name : {std::string("\xff.sarif"), std::string("\xc3("), std::string("a\xe2\x80")}) {
    CheckReportFormatter::writeReport("x", " \u00a0rep/" + name + "\n");
    EXPECT_TRUE(fs::exists(dir_ / "rep" / name)) << name;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "rep"), fs::directory_iterator()), 3);
}

TEST_F(ReportFileTest, RefusesEmptyAndNulPathsWithoutCreatingAnything) {
  for (std::string path : {std::string(), std::string("   \n\t"), std::string("a\0b", 3)}) {
    try {
      CheckReportFormatter::writeReport("x", path);
      ADD_FAILURE() << "no failure for '" << path << "'";
    } catch (const LiveRuntimeFailure& failure) {
      EXPECT_STREQ(failure.what(), "output path must be non-empty and valid");
      EXPECT_EQ(failure.errorCase(), LiveRuntimeFailure::Case::invalidRequest);
    }
  }
  EXPECT_EQ(fileCount(), 0u);
}

TEST_F(ReportFileTest, RequestedOutputsWithoutOutputPathReturnThePrimaryFormatOnly) {
  EXPECT_EQ(CheckReportFormatter::writeRequestedOutputs(report_, CheckReportFormat::markdown, std::nullopt,
                                                        std::nullopt, std::nullopt, false),
            CheckReportFormatter::format(report_, CheckReportFormat::markdown, false));
  EXPECT_EQ(fileCount(), 0u);
}

TEST_F(ReportFileTest, RequestedOutputsWriteEveryFileAndReturnJson) {
  std::string out =
      CheckReportFormatter::writeRequestedOutputs(report_, CheckReportFormat::markdown, std::string("r/out.md"),
                                                  std::string("r/out.sarif"), std::string("r/out.xml"), true);
  EXPECT_EQ(out, CheckReportFormatter::format(report_, CheckReportFormat::json, true));
  EXPECT_EQ(foundation::readFile(dir_ / "r/out.md"),
            CheckReportFormatter::format(report_, CheckReportFormat::markdown, true));
  EXPECT_EQ(foundation::readFile(dir_ / "r/out.sarif"),
            CheckReportFormatter::format(report_, CheckReportFormat::sarif, true));
  EXPECT_EQ(foundation::readFile(dir_ / "r/out.xml"),
            CheckReportFormatter::format(report_, CheckReportFormat::junit, true));
}

TEST_F(ReportFileTest, AFailedStepStopsLaterOnesAndKeepsEarlierFiles) {
  foundation::writeFileAtomically(dir_ / "blocker", "a file where a folder is needed");
  EXPECT_ANY_THROW(CheckReportFormatter::writeRequestedOutputs(report_, CheckReportFormat::json,
                                                               std::string("out.json"), std::string("out.sarif"),
                                                               std::string("blocker/junit.xml"), false));
  EXPECT_TRUE(fs::exists(dir_ / "out.sarif"));
  EXPECT_FALSE(fs::exists(dir_ / "out.json"));
}

TEST_F(ReportFileTest, TheSameFileNamedTwiceKeepsTheLaterText) {
  CheckReportFormatter::writeRequestedOutputs(report_, CheckReportFormat::github, std::string("same.txt"),
                                              std::string("same.txt"), std::nullopt, false);
  EXPECT_EQ(foundation::readFile(dir_ / "same.txt"),
            CheckReportFormatter::format(report_, CheckReportFormat::github, false));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
