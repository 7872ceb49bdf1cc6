#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "discover/tests/command_line/program_run.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/release_version.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using testing::runDiscover;

// The shop package copied into a temporary folder, with the output written beside it.
class EmitSubjects : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::canonical(folder_.path()).string();
    fs::copy(quorbelui::testing::sourcePath("discover/tests/fixtures/shop"), folder_ / "shop",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }

  testing::ProgramRun emit(std::vector<std::string> flags) {
    flags.insert(flags.begin(), {"emit-subjects", "shop"});
    return runDiscover(flags, base_);
  }

  // The text with the temporary folder written "<tmp>" and the release "<release>".
  std::string placed(std::string text) const {
    for (auto const& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {base_, "<tmp>"},
             {"QuorbelUI " + std::string(foundation::ReleaseVersion::current), "QuorbelUI <release>"}})
      for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to);
    return text;
  }

  quorbelui::testing::TemporaryFolder folder_;
  std::string base_;
};

std::vector<std::string> const kImports{"--testable-import", "ShopKit", "--import", "Core",
                                        "--testable-import", "Core"};

TEST_F(EmitSubjects, WritesTheSubjectsFileAndItsSummary) {
  std::vector<std::string> flags = kImports;
  flags.insert(flags.end(), {"--output", base_ + "/out/Subjects.swift", "--summary"});
  testing::ProgramRun text = emit(flags);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.rfind("wrote 10 subject(s) to " + base_ + "/out/Subjects.swift: ", 0), 0u);
  EXPECT_THAT(placed(text.out), quorbelui::testing::MatchesGolden("discover/tests/goldens/shop_subjects.txt"));
  EXPECT_THAT(placed(text.err), quorbelui::testing::MatchesGolden("discover/tests/goldens/shop_subjects_errors.txt"));
  std::string const file = foundation::readFile(folder_ / "out/Subjects.swift");
  EXPECT_THAT(placed(file), quorbelui::testing::MatchesGolden("discover/tests/goldens/shop_subjects.swift"));

  flags.back() = "--pretty";
  testing::ProgramRun json = emit(flags);
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.err, text.err);
  EXPECT_THAT(placed(json.out), quorbelui::testing::MatchesGolden("discover/tests/goldens/shop_subjects.json"));
  EXPECT_EQ(foundation::readFile(folder_ / "out/Subjects.swift"), file);
}

TEST_F(EmitSubjects, RefusesABadModuleNameBeforeAnyWork) {
  testing::ProgramRun run = emit({"--output", base_ + "/out/Subjects.swift", "--import", "Good", "--testable-import",
                                  "9Bad", "--import", "Also-Bad"});
  EXPECT_EQ(
      run.err,
      "quorbelui-discover: \"Also-Bad\" is not a Swift module name (letters, digits and underscores; not starting "
      "with a digit)\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(fs::exists(folder_ / "out"));
}

TEST_F(EmitSubjects, ReportsAnOutputThatCannotBeWrittenAndKeepsTheEarlierFile) {
  foundation::writeFileAtomically(folder_ / "plain", "x");
  testing::ProgramRun run = emit({"--output", base_ + "/plain/Subjects.swift"});
  EXPECT_EQ(run.err.rfind("quorbelui-discover: cannot write " + base_ + "/plain/Subjects.swift: ", 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(foundation::readFile(folder_ / "plain"), "x");
}

TEST_F(EmitSubjects, LeavesAnEarlierOutputInsideTheTreeUnreadEvenThroughALink) {
  foundation::writeFileAtomically(folder_ / "shop/Sources/ShopKit/Subjects.swift",
                                  "import SwiftUI\nstruct Stale: View { var body: some View { EmptyView() } }\n");
  fs::create_directory_symlink(folder_ / "shop/Sources/ShopKit", folder_ / "kit");
  testing::ProgramRun run = emit({"--output", "kit/Subjects.swift", "--summary"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("Stale"), std::string::npos);
  std::string const file = foundation::readFile(folder_ / "shop/Sources/ShopKit/Subjects.swift");
  EXPECT_EQ(file.find("Stale"), std::string::npos);
  // Compiled into the views' own target: no project import at all.
  EXPECT_NE(file.find("import QuorbelUIAppKit\n\n@MainActor\n"), std::string::npos);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
