// The scenario and baseline subcommands as a user meets them: the fixture
// runner program and the command-line program, run as child processes in a
// temporary folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/build_paths.hpp"
#include "testing/child_run.hpp"
#include "testing/json_inspection.hpp"
#include "engine/wire/compact_tree.hpp"
#include "engine/wire/compact_tree_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kRunner = quorbelui::testing::binaryDir() + "/test-programs/fixture_runner";
const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";

class ScenarioProcessTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder{"quorbelui-scenarios"};

  // Runs the program with the folder as its current folder.
  ChildResult run(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& input = {}) {
    std::vector<std::string> shell{"-c", "cd \"$0\" && exec \"$@\"", folder.path().string(), program};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return runChild("/bin/sh", shell, input);
  }
};

TEST_F(ScenarioProcessTest, TheCommandsOfTheFixtureRunner) {
  struct Row {
    std::vector<std::string> arguments;
    int status;
    ::testing::Matcher<std::string> out;
    std::string err;
  };
  const std::vector<Row> rows{
      {{"list"},
       0,
       R"(["dark-empty","expecting","failing","passing","restless","toggling"])"
       "\n",
       ""},
      {{"verify", "passing", "--summary"}, 0, StartsWith("PASS  passing\n"), ""},
      {{"verify", "failing", "--summary"}, 1, StartsWith("FAIL  failing\n"), ""},
      {{"verify", "expecting"}, 1, HasSubstr(R"("rule":"expectation")"), ""},
      {{"verify", "nope"},
       2,
       "",
       "quorbelui: no scenario named 'nope' \u2014 available: dark-empty, expecting, failing, passing, restless, "
       "toggling\n"},
      {{"actions", "toggling"},
       0,
       R"({"switch":["tap","toggle"]})"
       "\n",
       ""},
      {{"act", "x", "tap", "p", "--value", "inf"}, 2, "", "Error: --value must be a finite number\n"},
      {{"act", "x", "tap", "p", "--value", "nan"}, 2, "", "Error: --value must be a finite number\n"},
      {{"act", "x", "Tap", "p"},
       2,
       "",
       "Error: unknown action 'Tap' \u2014 expected one of: tap, toggle, setText, setSlider\n"},
      {{"act", "x", "setSlider", "p"}, 2, "", "Error: action 'setSlider' requires a 'value' argument\n"},
      {{"act", "toggling", "tap", "nope", "--text", "ignored"}, 1, HasSubstr(R"("rule":"probe-action")"), ""},
      {{"render", "restless"},
       2,
       "",
       "quorbelui: could not render 'restless': settle timed out while the tree was still changing (added 0, "
       "removed 0, moved 1, changed 1)\n"},
  };
  for (const Row& row : rows) {
    ChildResult result = run(kRunner, row.arguments);
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    EXPECT_EQ(result.status, row.status);
    EXPECT_THAT(result.out, row.out);
    EXPECT_EQ(result.err, row.err);
  }
}

TEST_F(ScenarioProcessTest, ActPrintsTheStepWithItsCompactDeltaAndTree) {
  ChildResult result = run(kRunner, {"act", "toggling", "toggle", "switch", "--include-tree"});
  ASSERT_EQ(result.status, 0) << result.err;
  InspectedJson step(result.out);
  EXPECT_EQ(keysOf(step.at("")),
            (std::set<std::string>{"delta", "elapsedMs", "findings", "probe", "settled", "status", "tree"}));
  EXPECT_EQ(step.text("/probe"), R"("switch")");
  EXPECT_EQ(step.text("/settled"), "true");
  EXPECT_EQ(step.text("/delta/strings/1"), R"("detail")");
  EXPECT_EQ(step.text("/tree/ids"), R"(["","switch","detail"])");

  ChildResult pretty = run(kRunner, {"act", "toggling", "toggle", "switch", "--pretty"});
  EXPECT_THAT(pretty.out, StartsWith("{\n  \"delta\": {"));
}

TEST_F(ScenarioProcessTest, TheProgramServesTheDemonstrationCatalogue) {
  const std::string names =
      R"(["demo-clean-settings","demo-offscreen-button","demo-overlapping-badges","demo-toggle-layout",)"
      R"("demo-truncating-label","demo-undersized-tap-target"])";
  const std::string note =
      "note: these are QuorbelUI's own demo scenarios, not this project's \u2014 the catalog is compiled into the "
      "binary. This binary is not this project's own runner, so any quorbel about them describes QuorbelUI's "
      "fixtures rather than your code. See docs/adoption.md.";
  ASSERT_EQ(note.size(), 259u);
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"list"}, std::vector<std::string>{}}) {
    ChildResult list = run(kProgram, arguments);
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, names + "\n");
    EXPECT_EQ(list.err, note);
  }

  ChildResult verify = run(kProgram, {"verify", "x"});
  EXPECT_EQ(verify.status, 2);
  EXPECT_THAT(verify.err, StartsWith("quorbelui: no scenario named 'x'"));
  EXPECT_EQ(verify.out, "");
}

TEST_F(ScenarioProcessTest, ABaselineIsRecordedRefusedAcceptedAndComparedWithSuppliedTrees) {
  const std::filesystem::path baseline = folder / "quorbel-baselines/passing.tree.json";

  ChildResult none = run(kRunner, {"baseline", "passing"});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err,
            "quorbelui: no baseline recorded for 'passing' \u2014 create one with `quorbelui baseline passing "
            "--update --accept`\n");

  ChildResult created = run(kRunner, {"baseline", "passing", "--update"});
  EXPECT_EQ(created.status, 0) << created.err;
  EXPECT_EQ(created.out, R"({"outcome":"created","scenario":"passing"})"
                         "\n");
  EXPECT_EQ(created.err, "");
  const std::string recorded = foundation::readFile(baseline);

  // Another screen's tree, supplied from a file whose name needs quoting.
  ChildResult failing = run(kRunner, {"render", "failing"});
  foundation::writeFileAtomically(folder / "my tree.json", failing.out);
  ChildResult refused = run(kRunner, {"baseline", "passing", "--update", "--tree", "my tree.json"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_THAT(refused.err,
              AllOf(StartsWith("quorbelui: "),
                    HasSubstr(" change(s) differ from the baseline for 'passing' and are "
                              "NOT accepted without --accept\n  "),
                    HasSubstr("\nquorbelui: refusing to overwrite the baseline for 'passing' without --accept "
                              "(this replaces the record of what the screen SHOULD look like)")));
  EXPECT_EQ(foundation::readFile(baseline), recorded);

  ChildResult drift = run(kRunner, {"baseline", "passing", "--tree", "my tree.json"});
  EXPECT_EQ(drift.status, 1);
  EXPECT_THAT(drift.out, HasSubstr("--tree 'my tree.json' --update --accept`"));

  ChildResult accepted = run(kRunner, {"baseline", "passing", "--update", "--accept"});
  EXPECT_EQ(accepted.status, 0);
  EXPECT_EQ(accepted.err, "quorbelui: 0 change(s) about to be accepted as the new baseline for 'passing'\n");
  EXPECT_EQ(accepted.out, R"({"outcome":"replaced","scenario":"passing"})"
                          "\n");

  // The same screen as a compact tree on standard input: no drift.
  ChildResult passing = run(kRunner, {"render", "passing"});
  const std::string compact = foundation::jsonText(CompactTree(readSemanticNode(passing.out)));
  ChildResult same = run(kRunner, {"baseline", "passing", "--tree", "-", "--pretty"}, compact);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "[]\n");
}

TEST_F(ScenarioProcessTest, ASweepPrintsEveryCellAndEndsOnTheWorstOfThem) {
  ChildResult wrong = run(kRunner, {"sweep", "passing", "--color-schemes", "light", "Purple"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err, "quorbelui: unknown color scheme 'Purple' \u2014 accepted: light, dark\n");

  ChildResult matrix = run(
      kRunner, {"sweep", "passing", "--locales", "de_DE", "--color-schemes", "light", "dark", "--locales", "ar_SA"});
  EXPECT_EQ(matrix.status, 0) << matrix.err;
  InspectedJson four(matrix.out);
  ASSERT_EQ(four.count("/cells"), 4u);
  EXPECT_EQ(four.text("/cells/0/variant"), R"("de_DE/light/m/ltr")");
  EXPECT_EQ(four.text("/cells/1/variant"), R"("de_DE/dark/m/ltr")");
  EXPECT_EQ(four.text("/cells/2/variant"), R"("ar_SA/light/m/ltr")");
  EXPECT_EQ(four.text("/grid"), R"("All 4 variant(s) of `passing` are clean.")");

  ChildResult single = run(kRunner, {"sweep", "failing"});
  EXPECT_EQ(single.status, 1);
  InspectedJson one(single.out);
  EXPECT_EQ(one.count("/cells"), 1u);
  EXPECT_EQ(one.text("/cells/0/status"), R"("FAIL")");

  ChildResult unmeasured = run(kRunner, {"sweep", "dark-empty", "--color-schemes", "light", "DARK"});
  EXPECT_EQ(unmeasured.status, 2);
  EXPECT_EQ(unmeasured.err, "");
  InspectedJson report(unmeasured.out);
  EXPECT_EQ(report.text("/cells/0/status"), R"("PASS")");
  EXPECT_EQ(report.text("/cells/1/status"), "<none>");
  EXPECT_THAT(report.text("/cells/1/error"), HasSubstr("no semantic tree was ever delivered"));

  ChildResult nameless = run(kRunner, {"sweep", "--locales", "de_DE"});
  EXPECT_EQ(nameless.status, 2);
  // Without a scenario the sweep is of a running application, which needs one to launch.
  EXPECT_EQ(nameless.err, "quorbelui: pass --pid <n> for a running app, or --app <path.app> to launch one\n");
}

TEST_F(ScenarioProcessTest, TheRunnerServesTheNearestProjectAboveTheCurrentFolder) {
  std::filesystem::create_directories(folder / ".quorbelui");
  std::filesystem::create_directories(folder / "src/deep");
  foundation::writeFileAtomically(folder / ".quorbelui/config.json", "{}");
  std::vector<std::string> shell{
      "-c", "cd \"$0\" && exec \"$@\"", (folder / "src/deep").string(), kRunner, "baseline", "passing", "--update"};
  ChildResult created = runChild("/bin/sh", shell);
  EXPECT_EQ(created.status, 0) << created.err;
  EXPECT_TRUE(std::filesystem::exists(folder / "quorbel-baselines/passing.tree.json"));
  EXPECT_FALSE(std::filesystem::exists(folder / "src/deep/quorbel-baselines"));
}

TEST_F(ScenarioProcessTest, APixelRenderWritesItsImageOnceAndThenComesFromTheCache) {
  setenv("FIXTURE_RUNNER_HOME", folder.path().c_str(), 1);
  ChildResult first = run(kRunner, {"render", "passing", "--colors"});
  ChildResult second = run(kRunner, {"render", "passing", "--colors"});
  unsetenv("FIXTURE_RUNNER_HOME");
  ASSERT_EQ(first.status, 0) << first.err;
  InspectedJson report(first.out);
  EXPECT_EQ(keysOf(report.at("")), (std::set<std::string>{"backend", "cacheHit", "contentHash", "image", "pixelsHigh",
                                                          "pixelsWide", "scenario", "tree"}));
  EXPECT_EQ(report.text("/cacheHit"), "false");
  EXPECT_EQ(report.text("/backend"), R"("cacheDisplay")");
  const std::string image = std::string(report.at("/image").get_string().value());
  EXPECT_THAT(image, ::testing::MatchesRegex(".*/logs/pixel-renders/passing-[0-9a-f]{16}\\.png"));
  EXPECT_TRUE(std::filesystem::exists(image));
  EXPECT_NE(report.text("/tree/attributes/color.background"), "<none>");
  EXPECT_TRUE(std::filesystem::exists(folder / ".quorbelui/cache/pixels"));

  ASSERT_EQ(second.status, 0) << second.err;
  InspectedJson again(second.out);
  EXPECT_EQ(again.text("/image"), report.text("/image"));
  EXPECT_EQ(again.text("/cacheHit"), "true");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
