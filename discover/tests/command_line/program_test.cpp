#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "discover/census/census_report.hpp"
#include "discover/tests/command_line/program_run.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using testing::runDiscover;

std::string const kUsage =
    "usage: quorbelui-discover census <path> [--uncovered-only] [--summary] [--pretty]\n"
    "       quorbelui-discover emit-subjects <path> --output <file> [--import <Module>]...\n"
    "           [--testable-import <Module>]... [--summary] [--pretty]\n"
    "       quorbelui-discover --version | --help\n";

TEST(DiscoverProgram, AnswersEveryMalformedCommandLineWithOneMessageAndStatusTwo) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  std::vector<Case> const cases{
      {{}, "no command given\n" + kUsage},
      {{"census"}, "census needs a path\n"},
      {{"census", "a", "b"}, "census takes one path, got 2\n"},
      {{"census", "x", "-v"}, "census takes one path, got 2\n"},
      {{"census", "x", "--output", "y"}, "unknown option --output for census\n"},
      {{"emit-subjects", "x", "--uncovered-only", "--output", "y"},
       "unknown option --uncovered-only for emit-subjects\n"},
      {{"emit-subjects", "x"}, "emit-subjects needs --output <file>\n"},
      {{"emit-subjects", "x", "--output"}, "--output needs a value\n"},
      {{"emit-subjects", "x", "--output", "--pretty"}, "--output needs a value\n"},
      {{"emit-subjects", "x", "--output", "y", "--import"}, "--import needs a value\n"},
      {{"frobnicate"}, "frobnicate needs a path\n"},
      {{"frobnicate", "x"}, "unknown command frobnicate\n" + kUsage},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front() + " ... " + c.arguments.back());
    testing::ProgramRun run = runDiscover(c.arguments, fs::current_path().string());
    EXPECT_EQ(run.err, "quorbelui-discover: " + c.err);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
  }
}

TEST(DiscoverProgram, PrintsHelpAndItsProtocolVersion) {
  for (std::vector<std::string> arguments :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help", "census", "x"}}) {
    testing::ProgramRun run = runDiscover(arguments, "/");
    EXPECT_EQ(run.out, kUsage);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
  testing::ProgramRun version = runDiscover({"--version"}, "/");
  EXPECT_EQ(version.out, "quorbelui-discover protocol 1\n");
  EXPECT_EQ(version.status, 0);
}

TEST(DiscoverProgram, RefusesARootThatIsNotAFolderNamingItsStandardizedPath) {
  quorbelui::testing::TemporaryFolder folder;
  foundation::writeFileAtomically(folder / "file.swift", "struct A: View {}");
  fs::create_directories(folder / "empty");
  std::string base = folder.path().string();
  for (auto [given, named] : std::vector<std::pair<std::string, std::string>>{
           {"file.swift", base + "/file.swift"}, {"./gone/../missing/", base + "/missing"}}) {
    testing::ProgramRun run = runDiscover({"census", given, "--summary"}, base);
    EXPECT_EQ(run.err, "quorbelui-discover: cannot read directory " + named + ": no such directory\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
  }
  testing::ProgramRun empty = runDiscover({"census", "empty"}, base);
  EXPECT_EQ(empty.out, R"({"covered":0,"diagnostics":[],"heuristic":false,"root":")" + base +
                           R"(/empty","screens":[],"total":0,"uncovered":0})"
                           "\n");
  EXPECT_EQ(empty.status, 0);
}

// The shop package copied into a temporary folder, with what a real checkout
// also holds: dependency and build folders, hidden and misnamed files, a file
// that is not UTF-8 and a link to a file outside the project.
class ShopCensus : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::canonical(folder_.path()).string();
    fs::path shop = folder_ / "shop";
    fs::copy(quorbelui::testing::sourcePath("discover/tests/fixtures/shop"), shop,
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    std::string const view = "import SwiftUI\nstruct Stray: View { var body: some View { EmptyView() } }\n";
    for (char const* stray : {"Pods/Stray/Stray.swift", ".build/checkouts/Stray.swift", "Sources/ShopApp/.Draft.swift",
                              "Sources/ShopApp/View.SWIFT"}) {
      fs::create_directories((shop / stray).parent_path());
      foundation::writeFileAtomically(shop / stray, view);
    }
    foundation::writeFileAtomically(shop / "Sources/ShopApp/Latin1.swift", "// caf\xe9\n" + view);
    fs::create_directories(folder_ / "outside");
    foundation::writeFileAtomically(folder_ / "outside/Banner.swift",
                                    "import SwiftUI\nstruct Banner: View { var body: some View { EmptyView() } }\n");
    fs::create_symlink(folder_ / "outside/Banner.swift", shop / "Sources/ShopApp/Banner.swift");
  }

  testing::ProgramRun census(std::vector<std::string> flags) {
    flags.insert(flags.begin(), {"census", "shop"});
    return runDiscover(flags, folder_.path().string());
  }

  // The run's text with the temporary folder's path written as "<tmp>".
  std::string placed(std::string text) const {
    for (std::size_t at = text.find(base_); at != std::string::npos; at = text.find(base_, at))
      text.replace(at, base_.size(), "<tmp>");
    return text;
  }

  quorbelui::testing::TemporaryFolder folder_;
  std::string base_;
};

std::string const kFixtureDiagnostic =
    "quorbelui-discover: fixture QuorbelFixtures.coffee at Sources/ShopKit/QuorbelFixtures.swift:5 has no type "
    "annotation and is ignored; write `static let coffee: <Type>`\n";

TEST_F(ShopCensus, PrintsTheCensusAsTextAndAsJson) {
  testing::ProgramRun text = census({"--summary", "--pretty"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, kFixtureDiagnostic);
  EXPECT_THAT(placed(text.out), quorbelui::testing::MatchesGolden("discover/tests/goldens/shop_census.txt"));

  testing::ProgramRun json = census({"--pretty"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.err, kFixtureDiagnostic);
  EXPECT_THAT(placed(json.out), quorbelui::testing::MatchesGolden("discover/tests/goldens/shop_census.json"));

  testing::ProgramRun compact = census({});
  TypedCensus::Report whole = TypedCensus::reportFromJson(compact.out);
  EXPECT_EQ(compact.out.find('\n'), compact.out.size() - 1);
  EXPECT_EQ(whole, TypedCensus::reportFromJson(json.out));

  testing::ProgramRun uncovered = census({"--uncovered-only"});
  EXPECT_EQ(TypedCensus::reportFromJson(uncovered.out), whole.uncoveredOnly());
  EXPECT_LT(whole.uncoveredOnly().screens.size(), whole.screens.size());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
