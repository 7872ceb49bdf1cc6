// Every fixture report in every format, compared byte for byte with its
// golden file.

#include <array>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "cli/reports/check_report_formatter.hpp"
#include "cli/tests/reports/report_fixtures.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {

using namespace testing;
using foundation::Json;

constexpr std::array<const char*, 4> kReports{"empty-unavailable", "empty-passing", "mixed", "escaping"};

std::string extension(CheckReportFormat format) {
  switch (format) {
    case CheckReportFormat::json:
    case CheckReportFormat::gitlab: return ".json";
    case CheckReportFormat::sarif: return ".sarif";
    case CheckReportFormat::junit: return ".xml";
    case CheckReportFormat::markdown:
    case CheckReportFormat::buildkite: return ".md";
    default: return ".txt";
  }
}

std::string goldenPath(const std::string& report, CheckReportFormat format) {
  return "cli/tests/fixtures/golden/" + report + "/" + std::string(rawValue(format)) + extension(format);
}

TEST(ReportGolden, EveryFixtureReportInEveryFormatMatchesItsGoldenFile) {
  for (const char* name : kReports) {
    ProjectCheckReport report = fixtureReport(name);
    for (CheckReportFormat format : allCheckReportFormats) {
      SCOPED_TRACE(std::string(name) + " as " + std::string(rawValue(format)));
      std::string text = CheckReportFormatter::format(report, format, true);
      quorbelui::testing::expectGolden(goldenPath(name, format), text);
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.back(), '\n');
      EXPECT_NE(text.substr(text.size() >= 2 ? text.size() - 2 : 0), "\n\n");
    }
  }
}

// Runs xmllint on the text; gives its exit status and its complaints.
std::pair<int, std::string> xmllint(const std::string& text) {
  quorbelui::testing::TemporaryFolder dir("quorbelui-xmllint");
  auto file = dir / "junit.xml";
  foundation::writeFileAtomically(file, text);
  auto log = dir / "xmllint.log";
  int status = std::system(("xmllint --noout '" + file.string() + "' 2>'" + log.string() + "'").c_str());
  return {status, foundation::readFile(log)};
}

TEST(ReportGolden, JUnitOfEveryFixtureIsWellFormedXml) {
  for (const char* name : kReports) {
    SCOPED_TRACE(name);
    auto [status, complaints] = xmllint(CheckReportFormatter::format(fixtureReport(name), CheckReportFormat::junit, false));
    EXPECT_EQ(status, 0) << complaints;
  }
}

void expectKeys(const Json& object, const std::set<std::string>& keys) {
  ASSERT_TRUE(object.is_object()) << object.dump();
  std::set<std::string> present;
  for (const auto& [key, value] : object.items()) present.insert(key);
  EXPECT_EQ(present, keys) << object.dump();
}

void expectString(const Json& value) { EXPECT_TRUE(value.is_string()) << value.dump(); }

// The SARIF 2.1.0 shape: the keys the schema requires (version, runs,
// tool.driver.name, result.message.text, rule id) and every member the
// writer promises, always present and of its type.
void expectSarifShape(const Json& log) {
  expectKeys(log, {"$schema", "version", "runs"});
  EXPECT_EQ(log["version"], "2.1.0");
  EXPECT_EQ(log["$schema"], "https://json.schemastore.org/sarif-2.1.0.json");
  ASSERT_TRUE(log["runs"].is_array());
  ASSERT_EQ(log["runs"].size(), 1u);
  const Json& run = log["runs"][0];
  expectKeys(run, {"tool", "results"});
  expectKeys(run["tool"], {"driver"});
  const Json& driver = run["tool"]["driver"];
  expectKeys(driver, {"name", "version", "informationUri", "rules"});
  EXPECT_EQ(driver["name"], "QuorbelUI");
  EXPECT_EQ(driver["version"], "1.9.0");
  std::set<std::string> ruleIds;
  std::string previous;
  for (const Json& rule : driver["rules"]) {
    expectKeys(rule, {"id", "shortDescription", "defaultConfiguration"});
    expectString(rule["id"]);
    expectKeys(rule["shortDescription"], {"text"});
    expectKeys(rule["defaultConfiguration"], {"level"});
    std::string id = rule["id"];
    EXPECT_LT(previous, id);
    previous = id;
    ruleIds.insert(id);
  }
  ASSERT_TRUE(run["results"].is_array());
  for (const Json& result : run["results"]) {
    expectKeys(result, {"ruleId", "level", "message", "locations", "properties"});
    EXPECT_TRUE(ruleIds.contains(result["ruleId"].get<std::string>()));
    EXPECT_TRUE(result["level"] == "error" || result["level"] == "warning");
    expectKeys(result["message"], {"text"});
    expectString(result["message"]["text"]);
    ASSERT_EQ(result["locations"].size(), 1u);
    expectKeys(result["locations"][0], {"logicalLocations"});
    ASSERT_EQ(result["locations"][0]["logicalLocations"].size(), 1u);
    const Json& logical = result["locations"][0]["logicalLocations"][0];
    expectKeys(logical, {"name", "fullyQualifiedName", "kind"});
    EXPECT_TRUE(logical["kind"] == "module" || logical["kind"] == "member");
    for (const auto& [key, value] : result["properties"].items()) expectString(value);
  }
}

TEST(ReportGolden, SarifOfEveryFixtureReadsBackWithTheRequiredShape) {
  for (const char* name : kReports) {
    for (bool pretty : {false, true}) {
      SCOPED_TRACE(std::string(name) + (pretty ? " pretty" : " compact"));
      std::string text = CheckReportFormatter::format(fixtureReport(name), CheckReportFormat::sarif, pretty);
      expectSarifShape(foundation::parseJson(text));
    }
  }
}

TEST(ReportGolden, JsonFormatReadsBackAsTheSameReport) {
  for (const char* name : kReports) {
    SCOPED_TRACE(name);
    ProjectCheckReport report = fixtureReport(name);
    std::string text = CheckReportFormatter::format(report, CheckReportFormat::json, false);
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    ProjectCheckReport again = readProjectCheckReport(text);
    EXPECT_EQ(CheckReportFormatter::format(again, CheckReportFormat::json, false), text);
  }
}

}  // namespace
}  // namespace quorbelui::cli
