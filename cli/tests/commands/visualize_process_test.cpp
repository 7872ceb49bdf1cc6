// `quorbelui visualize` as a user meets it: the program run as a child in a
// temporary folder, on tree files, standard input and a running application.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/child_run.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/build_paths.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kVisualizeProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";

class VisualizeProcessTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder{"quorbelui-visualize"};

  // Runs a shell command line in the folder, with $Q the program.
  ChildResult shell(const std::string& line, const std::string& input = {}) {
    return runChild("/bin/sh", {"-c", "cd \"$0\" && Q=\"$1\" && " + line, folder.path().string(), kVisualizeProgram},
                    input);
  }
};

TEST_F(VisualizeProcessTest, TreeFilesStandardInputAndRefusals) {
  ASSERT_EQ(shell("$Q render demo-clean-settings > before.json && $Q render demo-toggle-layout > after.json").status,
            0);
  const ChildResult written = shell("$Q visualize after.json --before before.json --out d.svg");
  const ChildResult printed = shell("$Q visualize after.json --before before.json");
  ASSERT_EQ(written.status, 0) << written.err;
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::string svg = foundation::readFile(folder / "d.svg");
  EXPECT_EQ(svg, printed.out);
  EXPECT_THAT(svg, HasSubstr("class=\""));
  EXPECT_EQ(written.out, "{\"bytes\":" + std::to_string(svg.size()) + ",\"path\":\"" +
                             std::filesystem::canonical(folder.path()).string() + "/d.svg\"}\n");
  EXPECT_EQ(written.err, "");

  const ChildResult piped = shell("$Q visualize - --title Piped < after.json");
  EXPECT_EQ(piped.status, 0);
  EXPECT_THAT(piped.out, StartsWith("<svg "));

  struct Refusal {
    std::string line;
    std::string err;
  };
  for (const Refusal& r : std::vector<Refusal>{
           {"$Q visualize nope.json --max-nodes 0", "quorbelui: --max-nodes must be positive, got 0\n"},
           {"$Q visualize - --before - < after.json",
            "quorbelui: the tree and --before cannot both be read from stdin\n"},
           {"$Q visualize", "Error: pass a tree path (or `-`) OR --scenario, exactly one\n"},
           {"$Q visualize after.json --scenario demo-clean-settings",
            "Error: pass a tree path (or `-`) OR --scenario, exactly one\n"},
           {"$Q visualize after.json --colors", "Error: --colors needs --scenario\n"},
       }) {
    const ChildResult refused = shell(r.line);
    EXPECT_EQ(refused.status, 2) << r.line;
    EXPECT_EQ(refused.out, "") << r.line;
    EXPECT_EQ(refused.err, r.err) << r.line;
  }
  const ChildResult help = shell("$Q visualize --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, quorbelui::testing::MatchesGolden("cli/tests/fixtures/help/visualize.txt"));
}

TEST_F(VisualizeProcessTest, ARunningApplicationIsDrawnFromItsInspectedTree) {
  platform::accessibility::testing::FixtureProcess fixture(folder / "bus", {});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  const ChildResult drawn = shell("export QUORBELUI_AX_DIR=\"$PWD/bus\" && $Q inspect --pid " +
                                  std::to_string(fixture.pid()) + " | $Q visualize - --out live.svg");
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  const std::string svg = foundation::readFile(folder / "live.svg");
  EXPECT_THAT(svg, StartsWith("<svg "));
  EXPECT_THAT(svg, HasSubstr(">Save<"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
