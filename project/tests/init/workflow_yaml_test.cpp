#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/json.hpp"
#include "project/init/workflow_yaml.hpp"
#include "testing/child_run.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ProjectInitializer::workflowYAML;

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(WorkflowYAML, TemplateWithTheFolderNameOnItsFirstLine) {
  const std::string workflow = workflowYAML("F");
  quorbelui::testing::expectGolden("cli/tests/fixtures/init/workflow.yml", workflow);
  EXPECT_EQ(std::count(workflow.begin(), workflow.end(), '\n'), 26);
  EXPECT_NE(workflow.back(), '\n');

  const std::vector<std::pair<std::string, std::string>> titles{
      {"My Site_2.0-beta", "name: QuorbelUI Verification (My Site_2.0-beta)"},
      {"Caf\u00e9", "name: QuorbelUI Verification (Caf\u00e9)"},
      {"two\nlines", "name: QuorbelUI Verification (two lines)"},
      {"", "name: QuorbelUI Verification ()"},
      {"a: b #c", "name: \"QuorbelUI Verification (a: b #c)\""},
      {"a\rb\tc", "name: \"QuorbelUI Verification (a\\rb\\tc)\""},
      {"q\"\\", "name: \"QuorbelUI Verification (q\\\"\\\\)\""},
      {"x\x01\x7f\u2028", "name: \"QuorbelUI Verification (x\\u0001\\u007F\\u2028)\""},
  };
  for (const auto& [name, title] : titles) {
    const std::string text = workflowYAML(name);
    EXPECT_EQ(firstLine(text), title) << name;
    EXPECT_EQ(text.substr(text.find('\n')), workflow.substr(workflow.find('\n'))) << name;
  }
}

// What a YAML reader makes of the workflow: its name and its top-level keys.
TEST(WorkflowYAML, AYAMLReaderGetsTheExactNameAndNoOtherKeys) {
  constexpr const char* kPython = "/usr/bin/python3";
  if (!std::filesystem::exists(kPython)) GTEST_SKIP() << "python3 is not installed";
  const std::string script =
      "import json, sys, yaml\n"
      "data = yaml.safe_load(open(sys.argv[1], encoding='utf-8'))\n"
      "print(json.dumps({'name': data['name'], 'keys': ','.join(sorted(str(k) for k in data))}))\n";
  quorbelui::testing::TemporaryFolder folder;
  const std::vector<std::string> names{"a: b #c",   "carriage\rreturn", "q\"\\ & * ! | > ' % @ ` [ ] { }",
                                       "tab\there", "line\nfeed",       "x\x01\u2028\u0085y",
                                       "- [x]",     "Caf\u00e9"};
  for (const std::string& name : names) {
    const std::filesystem::path file = folder / "quorbelui.yml";
    std::ofstream(file, std::ios::trunc) << workflowYAML(name);
    testing::ChildResult read = testing::runChild(kPython, {"-c", script, file.string()});
    ASSERT_EQ(read.status, 0) << read.err;
    foundation::JsonDocument document = foundation::parseJson(read.out);
    std::string expected = name;
    std::replace(expected.begin(), expected.end(), '\n', ' ');
    std::string_view readName;
    ASSERT_EQ(document.root().element()["name"].get_string().get(readName), simdjson::SUCCESS);
    EXPECT_EQ(readName, "QuorbelUI Verification (" + expected + ")") << name;
    std::string_view keys;
    ASSERT_EQ(document.root().element()["keys"].get_string().get(keys), simdjson::SUCCESS);
    EXPECT_EQ(keys, "True,jobs,name,permissions") << name;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
