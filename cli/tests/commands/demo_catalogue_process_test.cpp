// The built-in demonstration catalogue as `quorbelui` serves it, run as a
// child process in a temporary folder with no project above it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "testing/build_paths.hpp"
#include "testing/child_run.hpp"
#include "testing/json_inspection.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";

class DemoCatalogueProcessTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder{"quorbelui-demo"};

  ChildResult run(const std::vector<std::string>& arguments) {
    std::vector<std::string> shell{"-c", "cd \"$0\" && exec \"$@\"", folder.path().string(), kProgram};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return runChild("/bin/sh", shell);
  }
};

TEST_F(DemoCatalogueProcessTest, EachScenarioEndsWithItsExpectedStatus) {
  struct Row {
    std::string scenario;
    int status;
    std::string firstLine;
    std::string finding;
  };
  const std::vector<Row> rows{
      {"demo-truncating-label", 1, "FAIL  demo-truncating-label\n", "truncation on 'storage-detail'"},
      {"demo-overlapping-badges", 1, "FAIL  demo-overlapping-badges\n", "sibling-overlap on 'badge-sale'"},
      {"demo-offscreen-button", 1, "FAIL  demo-offscreen-button\n", "offscreen on 'apply-button'"},
      {"demo-undersized-tap-target", 1, "FAIL  demo-undersized-tap-target\n", "tap-target on 'dismiss-button'"},
      {"demo-toggle-layout", 0, "PASS  demo-toggle-layout\n", "no findings"},
      {"demo-clean-settings", 0, "PASS  demo-clean-settings\n", "no findings"},
  };
  for (const Row& row : rows) {
    ChildResult result = run({"verify", row.scenario, "--summary"});
    EXPECT_EQ(result.status, row.status) << row.scenario << ": " << result.err;
    EXPECT_THAT(result.out, StartsWith(row.firstLine)) << row.scenario;
    EXPECT_THAT(result.out, HasSubstr(row.finding)) << row.scenario;
    EXPECT_EQ(result.out.find("[error]", result.out.find('\n') + 1) == std::string::npos, row.status == 0);
  }

  ChildResult clean = run({"verify", "demo-clean-settings"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(InspectedJson(clean.out).text("/findings"), "[]");
}

TEST_F(DemoCatalogueProcessTest, ActionsAndTheToggleStep) {
  const std::vector<std::pair<std::string, std::string>> actions{
      {"demo-offscreen-button", R"({"apply-button":["tap"]})"},
      {"demo-undersized-tap-target", R"({"dismiss-button":["tap"]})"},
      {"demo-toggle-layout", R"({"advanced-toggle":["tap","toggle"]})"},
      {"demo-clean-settings", "{}"},
      {"demo-truncating-label", "{}"},
      {"demo-overlapping-badges", "{}"},
  };
  for (const auto& [scenario, expected] : actions) {
    ChildResult result = run({"actions", scenario});
    EXPECT_EQ(result.status, 0) << scenario;
    EXPECT_EQ(result.out, expected + "\n") << scenario;
  }

  ChildResult toggled = run({"act", "demo-toggle-layout", "toggle", "advanced-toggle", "--pretty"});
  EXPECT_EQ(toggled.status, 0) << toggled.err;
  EXPECT_THAT(toggled.out, StartsWith("{\n"));
  const InspectedJson step(toggled.out);
  EXPECT_EQ(step.text("/status"), R"("PASS")");
  // The added nodes and the last step of the removed node's path, through the delta's string table.
  auto string = [&step](JsonElement index) {
    return std::string(step.at("/delta/strings/" + std::to_string(index.get_int64().value())).get_string().value());
  };
  std::set<std::string> added;
  const simdjson::dom::array ids = step.at("/delta/nodeIDs").get_array().value();
  for (JsonElement id : ids) added.insert(string(id));
  EXPECT_EQ(added, (std::set<std::string>{"advanced-detail", "clear-cache-button"}));
  std::set<std::string> removed;
  const simdjson::dom::array paths = step.at("/delta/removed").get_array().value();
  for (JsonElement path : paths) {
    const simdjson::dom::array steps = path.get_array().value();
    removed.insert(string(steps.at(steps.size() - 1).value()));
  }
  EXPECT_EQ(removed, (std::set<std::string>{"collapsed-summary"}));

  ChildResult refused = run({"act", "demo-toggle-layout", "tap", "clear-cache-button"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.out, HasSubstr(R"("rule":"probe-action")"));
}

TEST_F(DemoCatalogueProcessTest, CrossValidationReadsTheScenarioFromTheWitnessHostBesideTheProgram) {
  // The hosts serve a bus folder of this test's own.
  ::setenv("QUORBELUI_AX_DIR", (folder / "bus").c_str(), 1);
  ChildResult agreeing = run({"verify", "demo-toggle-layout", "--cross-validate", "--summary"});
  ChildResult structured = run({"verify", "demo-clean-settings", "--cross-validate"});
  ::unsetenv("QUORBELUI_AX_DIR");

  EXPECT_EQ(agreeing.status, 0) << agreeing.err;
  EXPECT_EQ(agreeing.out, "PASS  demo-toggle-layout\n  no findings\n");
  // Its stacks carry probes that no accessibility element stands for: they
  // are layout, not gaps, and the controls pair with their elements.
  EXPECT_EQ(structured.status, 0) << structured.out << structured.err;
  EXPECT_THAT(structured.out, ::testing::Not(HasSubstr(R"("rule":"ax-visibility-gap")")));
  EXPECT_THAT(structured.out, ::testing::Not(HasSubstr("cross-validation-")));
  EXPECT_THAT(structured.out, HasSubstr(R"("crossValidateMs":)"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
