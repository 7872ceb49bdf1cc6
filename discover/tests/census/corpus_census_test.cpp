// The census of a real SwiftUI package, when scripts/install-deps.sh has
// fetched it into .cache/swift-corpus/ (skipped when it is not there).

#include <gtest/gtest.h>

#include <filesystem>

#include "discover/scan/source_scan.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::discover::TypedCensus {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

TEST(CorpusCensus, MatchesTheReviewedCensusOfTheSwiftUIPackage) {
  fs::path corpus = quorbelui::testing::sourcePath(".cache/swift-corpus/@expo_ui@58.0.6");
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "the Swift corpus is not fetched";
  Report report = scan(corpus.string(), std::nullopt).report;
  // Reviewed: the 86 structs whose inheritance clause names View on their
  // declaration line, and UIBaseView, whose clause holds a nested generic
  // argument; every one takes its props, so all need data.
  EXPECT_EQ(report.total, 87);
  report.root = "<corpus>";
  EXPECT_THAT(foundation::jsonDocument(report, foundation::JsonStyle::pretty),
              quorbelui::testing::MatchesGolden("discover/tests/goldens/expo_ui_census.json"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover::TypedCensus
