#include "discover/emission/emission_records.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/json_error.hpp"

namespace quorbelui::discover::TypedSubjectEmitter {
namespace {
namespace QUORBELUI_TEST_UNIT {

std::string encoded(Summary const& summary) {
  foundation::JsonWriter out;
  writeJson(out, summary);
  out.endDocument();
  return out.take();
}

TEST(EmissionRecords, EmptySummaryWritesEveryKey) {
  EXPECT_EQ(encoded(Summary{}),
            "{\"addedImports\":[],\"addedTestableImports\":[],\"argumentFree\":0,\"diagnostics\":[],"
            "\"fixtureFilled\":0,\"path\":\"\",\"placeholderFilled\":0,\"skippedAccess\":0,\"skippedAmbiguous\":0,"
            "\"skippedModule\":0,\"skippedName\":0,\"subjects\":[],\"unavailable\":[]}\n");
}

TEST(EmissionRecords, SummaryReadsBackEqual) {
  Summary summary;
  summary.path = "out/Subjects.swift";
  summary.subjects = {{"Home", "Sources/App/Home.swift", 3, {}, {}},
                      {"Row", "Sources/App/Row.swift", 9, {"title", "environmentObject(Store)"}, {"item"}}};
  summary.unavailable = {{"Grid", "Sources/App/Grid.swift", 4, {"Grid<Item>", "items", "items", "generic view"}}};
  summary.argumentFree = 1;
  summary.placeholderFilled = 1;
  summary.fixtureFilled = 1;
  summary.skippedName = 2;
  summary.skippedAccess = 3;
  summary.skippedModule = 4;
  summary.skippedAmbiguous = 5;
  summary.diagnostics = {"one", "two"};
  summary.addedImports = {"Kit"};
  summary.addedTestableImports = {"App"};
  std::string text = encoded(summary);
  EXPECT_NE(text.find("{\"file\":\"Sources/App/Home.swift\",\"fixtures\":[],\"line\":3,\"name\":\"Home\","
                      "\"placeholders\":[]}"),
            std::string::npos);
  EXPECT_EQ(summaryFromJson(text), summary);
}

TEST(EmissionRecords, RefusesMissingKeysAndWrongTypes) {
  std::string text = encoded(Summary{});
  for (auto const& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"\"skippedName\":0,", ""}, {"\"path\":\"\"", "\"path\":0"}, {"\"subjects\":[]", "\"subjects\":[{}]"}}) {
    std::string broken = text;
    broken.replace(broken.find(from), from.size(), to);
    EXPECT_THROW(summaryFromJson(broken), foundation::JsonError) << broken;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover::TypedSubjectEmitter
