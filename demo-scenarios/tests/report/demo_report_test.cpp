#include "demo-scenarios/report/demo_report.hpp"
#include "demo-scenarios/report/demo_report_error.hpp"
#include "demo-scenarios/tests/demo_fixture.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "platform/foundation/json_reader.hpp"
#include "probe/settle/oracle_host_error.hpp"

namespace quorbelui::demo::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using DemoReportTest = DemoFixture;

TEST_F(DemoReportTest, JudgesEveryScenarioInCatalogueOrder) {
  const std::vector<Quorbel> quorbels = DemoReport::quorbels(3, loop);
  const auto entries = DemoScenarios::all();
  ASSERT_EQ(quorbels.size(), entries.size());
  for (std::size_t i = 0; i < quorbels.size(); ++i) {
    EXPECT_EQ(quorbels[i].scenario, entries[i].name);
    EXPECT_FALSE(quorbels[i].tree.has_value()) << entries[i].name;
    ASSERT_TRUE(quorbels[i].timing.settleMs.has_value()) << entries[i].name;
    EXPECT_GE(*quorbels[i].timing.settleMs, 0) << entries[i].name;
  }
  EXPECT_EQ(quorbels[5].status, Quorbel::Status::pass);
  EXPECT_TRUE(quorbels[5].findings.empty());
  EXPECT_EQ(quorbels[0].status, Quorbel::Status::fail);
}

TEST_F(DemoReportTest, RendersOnePrettyArrayWithoutAClosingLineFeed) {
  const std::string text = DemoReport::renderJSON(3, loop);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.front(), '[');
  EXPECT_EQ(text.back(), ']');
  EXPECT_NE(text.find("\n  {\n    \""), std::string::npos);
  EXPECT_EQ(text.find("\\/"), std::string::npos);
  // It reads back as the six quorbels.
  const foundation::JsonDocument document = foundation::parseJson(text);
  std::vector<std::string> scenarios;
  for (const foundation::JsonValue item : foundation::readArray(document.root(), {})) {
    scenarios.push_back(quorbelFromJson(item).scenario);
  }
  std::vector<std::string> names;
  for (const auto& entry : DemoScenarios::all()) names.push_back(entry.name);
  EXPECT_EQ(scenarios, names);
}

TEST_F(DemoReportTest, ADeadlineTooShortToSettleFailsTheWholeReport) {
  EXPECT_THROW(DemoReport::quorbels(0, loop), probe::OracleHostError);
  EXPECT_THROW(DemoReport::renderJSON(0, loop), probe::OracleHostError);
}

TEST(DemoReportError, DescribesTheByteCount) {
  const DemoReportError error = DemoReportError::outputWasNotUTF8(12);
  EXPECT_STREQ(error.what(), "the encoded quorbel report (12 bytes) was not valid UTF-8");
  EXPECT_EQ(error, DemoReportError::outputWasNotUTF8(12));
  EXPECT_FALSE(error == DemoReportError::outputWasNotUTF8(13));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::demo::testing
