// Every fixture report in every format, compared byte for byte with its
// golden file.

#include <array>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "project/reports/check_report_formatter.hpp"
#include "testing/json_inspection.hpp"
#include "project/tests/reports/report_fixtures.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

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
    auto [status, complaints] =
        xmllint(CheckReportFormatter::format(fixtureReport(name), CheckReportFormat::junit, false));
    EXPECT_EQ(status, 0) << complaints;
  }
}

void expectString(JsonElement value) { EXPECT_TRUE(value.is_string()) << simdjson::minify(value); }

std::string stringOf(JsonElement value) { return std::string(value.get_string().value()); }

// The SARIF 2.1.0 shape: the keys the schema requires (version, runs,
// tool.driver.name, result.message.text, rule id) and every member the
// writer promises, always present and of its type.
void expectSarifShape(const InspectedJson& log) {
  using Keys = std::set<std::string>;
  EXPECT_EQ(keysOf(log.at("")), (Keys{"$schema", "version", "runs"}));
  EXPECT_EQ(log.text("/version"), R"("2.1.0")");
  EXPECT_EQ(log.text("/$schema"), R"("https://json.schemastore.org/sarif-2.1.0.json")");
  ASSERT_TRUE(log.at("/runs").is_array());
  ASSERT_EQ(log.count("/runs"), 1u);
  EXPECT_EQ(keysOf(log.at("/runs/0")), (Keys{"tool", "results"}));
  EXPECT_EQ(keysOf(log.at("/runs/0/tool")), (Keys{"driver"}));
  EXPECT_EQ(keysOf(log.at("/runs/0/tool/driver")), (Keys{"name", "version", "informationUri", "rules"}));
  EXPECT_EQ(log.text("/runs/0/tool/driver/name"), R"("QuorbelUI")");
  EXPECT_EQ(log.text("/runs/0/tool/driver/version"), R"("1.9.0")");
  std::set<std::string> ruleIds;
  std::string previous;
  simdjson::dom::array rules = log.at("/runs/0/tool/driver/rules").get_array().value();
  for (JsonElement rule : rules) {
    EXPECT_EQ(keysOf(rule), (Keys{"id", "shortDescription", "defaultConfiguration"}));
    expectString(rule["id"].value());
    EXPECT_EQ(keysOf(rule["shortDescription"].value()), (Keys{"text"}));
    EXPECT_EQ(keysOf(rule["defaultConfiguration"].value()), (Keys{"level"}));
    std::string id = stringOf(rule["id"].value());
    EXPECT_LT(previous, id);
    previous = id;
    ruleIds.insert(id);
  }
  ASSERT_TRUE(log.at("/runs/0/results").is_array());
  simdjson::dom::array results = log.at("/runs/0/results").get_array().value();
  for (JsonElement result : results) {
    EXPECT_EQ(keysOf(result), (Keys{"ruleId", "level", "message", "locations", "properties"}));
    EXPECT_TRUE(ruleIds.contains(stringOf(result["ruleId"].value())));
    std::string level = stringOf(result["level"].value());
    EXPECT_TRUE(level == "error" || level == "warning");
    EXPECT_EQ(keysOf(result["message"].value()), (Keys{"text"}));
    expectString(result["message"]["text"].value());
    ASSERT_EQ(result["locations"].get_array().value().size(), 1u);
    EXPECT_EQ(keysOf(result["locations"].at(0).value()), (Keys{"logicalLocations"}));
    ASSERT_EQ(result["locations"].at(0)["logicalLocations"].get_array().value().size(), 1u);
    JsonElement logical = result["locations"].at(0)["logicalLocations"].at(0).value();
    EXPECT_EQ(keysOf(logical), (Keys{"name", "fullyQualifiedName", "kind"}));
    std::string kind = stringOf(logical["kind"].value());
    EXPECT_TRUE(kind == "module" || kind == "member");
    simdjson::dom::object properties = result["properties"].get_object().value();
    for (auto [key, value] : properties) expectString(value);
  }
}

TEST(ReportGolden, SarifOfEveryFixtureReadsBackWithTheRequiredShape) {
  for (const char* name : kReports) {
    for (bool pretty : {false, true}) {
      SCOPED_TRACE(std::string(name) + (pretty ? " pretty" : " compact"));
      std::string text = CheckReportFormatter::format(fixtureReport(name), CheckReportFormat::sarif, pretty);
      expectSarifShape(InspectedJson(text));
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

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
