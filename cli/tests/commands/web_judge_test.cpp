// Runs `quorbelui judge --web` as a child process on observed DOM trees.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/build_paths.hpp"
#include "testing/child_run.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using testing::runChild;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";
constexpr std::size_t kMaximumBytes = 8'388'608;

std::string fixture(const std::string& name) {
  return quorbelui::testing::sourcePath("cli/tests/fixtures/web/" + name).string();
}

TEST(WebJudgeTest, PrintsTheWebQuorbelAndEndsByItsStatus) {
  testing::ChildResult clean = runChild(kProgram, {"judge", "--web", fixture("clean.json"), "--name", "web/fixture"});
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_THAT(clean.out, HasSubstr("\"findings\":[],\"scenario\":\"web/fixture\""));
  EXPECT_THAT(clean.out, HasSubstr("\"structuralPath\":\"root/container[0]/container[0]/button[1]\""));
  EXPECT_THAT(clean.err, IsEmpty());

  // A tree read from a file has no browser to confirm the overlap: geometry alone is a warning.
  testing::ChildResult overlap = runChild(kProgram, {"judge", "--web", fixture("overlap.json"), "--summary"});
  EXPECT_EQ(overlap.status, 0) << overlap.err;
  EXPECT_THAT(overlap.out, HasSubstr("'web/9' overlaps sibling 'web/7' by 110.0 x 22.0 pt. Not confirmed in the "
                                     "browser"));
}

TEST(WebJudgeTest, NotesUnverifiedPaintOnStandardError) {
  testing::ChildResult result = runChild(kProgram, {"judge", "--web", fixture("paint_unverified.json")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("SVG component 'web/12' extends beyond 'web/11'"));
  EXPECT_THAT(result.err, MatchesRegex("PAINT UNVERIFIED: [^\n]+\n"));
}

TEST(WebJudgeTest, RefusesViewportOverridesAndTreesThatAreNotObservedPages) {
  struct Refusal {
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::string clean = fixture("clean.json");
  const Refusal refusals[] = {
      {{"judge", "--web", clean, "--viewport-width", "390"},
       "Error: --web requires a tree path and cannot use live targeting, colors or viewport overrides\n"},
      {{"judge", "--web", clean, "--viewport-height", "nan"},
       "Error: --web requires a tree path and cannot use live targeting, colors or viewport overrides\n"},
      {{"judge", "--web"},
       "Error: --web requires a tree path and cannot use live targeting, colors or viewport overrides\n"},
      {{"judge", "--web", clean, "--pid", "1"},
       "Error: --web requires a tree path and cannot use live targeting, colors or viewport overrides\n"},
      {{"judge", "--web", clean, "--app", "/apps/X"},
       "Error: --web requires a tree path and cannot use live targeting, colors or viewport overrides\n"},
      {{"judge", "--web", clean, "--colors"},
       "Error: --web requires a tree path and cannot use live targeting, colors or viewport overrides\n"},
      {{"judge", "--web", fixture("dom_snapshot.json")}, "quorbelui: missing required key 'id'\n"},
      {{"judge", "--web", fixture("absent.json")}, ""},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.arguments.back());
    testing::ChildResult result = runChild(kProgram, refusal.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.out, IsEmpty());
    if (refusal.err.empty())
      EXPECT_THAT(result.err, MatchesRegex("quorbelui: [^\n]+\n"));
    else
      EXPECT_EQ(result.err, refusal.err);
  }
}

TEST(WebJudgeTest, JudgesEightMebibytesAndRefusesOneByteMore) {
  quorbelui::testing::TemporaryFolder folder;
  std::string tree = quorbelui::testing::readSourceFile("cli/tests/fixtures/web/clean.json");
  std::string padded = tree + std::string(kMaximumBytes - tree.size(), ' ');
  std::ofstream(folder / "exact.json", std::ios::binary) << padded;
  std::ofstream(folder / "over.json", std::ios::binary) << padded << ' ';

  testing::ChildResult exact = runChild(kProgram, {"judge", "--web", (folder / "exact.json").string()});
  EXPECT_EQ(exact.status, 0) << exact.err;
  testing::ChildResult over = runChild(kProgram, {"judge", "--web", (folder / "over.json").string()});
  EXPECT_EQ(over.status, 2);
  EXPECT_EQ(over.err, "quorbelui: web operation unavailable: invalid observed DOM tree: byte budget exceeded\n");
  testing::ChildResult piped = runChild(kProgram, {"judge", "--web", "-"}, padded + "  ");
  EXPECT_EQ(piped.status, 2);
  EXPECT_THAT(piped.err, HasSubstr("byte budget exceeded"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
