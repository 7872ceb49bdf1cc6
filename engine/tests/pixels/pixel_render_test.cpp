#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/pixels/pixel_artifact.hpp"
#include "engine/pixels/pixel_render_report.hpp"
#include "testing/json_inspection.hpp"
#include "platform/foundation/file_io.hpp"
#include "probe/pixels/pixel_compare_error.hpp"
#include "testing/temporary_folder.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;
using ::testing::StartsWith;

probe::PixelCapture capture(std::string png, std::string scenario) {
  return probe::PixelCapture::of(std::move(png), 2, 1, probe::PixelBackend::cacheDisplay, std::move(scenario));
}

TEST(PixelArtifactTest, AWriteLeavesTheWholeImageUnderItsHashNameAndNothingElse) {
  TemporaryFolder scratch("quorbelui-artifacts");
  const std::filesystem::path folder = scratch / "logs/pixel-renders";
  const probe::PixelCapture first = capture("first bytes", "card view/dark");
  const std::string path = PixelArtifact::write(first, folder);
  EXPECT_EQ(path, (folder / ("card-view-dark-" + first.contentHash + ".png")).string());
  EXPECT_EQ(foundation::readFile(path), "first bytes");

  // The same name again is replaced whole.
  probe::PixelCapture again = first;
  again.png = "other";
  EXPECT_EQ(PixelArtifact::write(again, folder), path);
  EXPECT_EQ(foundation::readFile(path), "other");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST(PixelArtifactTest, AFolderThatCannotBeMadeIsNamedInTheError) {
  // A file where a parent folder should be refuses everyone, the superuser too.
  TemporaryFolder scratch("quorbelui-artifacts");
  foundation::writeFileAtomically(scratch / "logs", "a file");
  const std::filesystem::path folder = scratch / "logs/pixel-renders";
  try {
    PixelArtifact::write(capture("png", "card"), folder);
    ADD_FAILURE() << "wrote below a file";
  } catch (const probe::PixelCompareError& error) {
    EXPECT_EQ(error.errorCase(), probe::PixelCompareError::Case::artifactWriteFailed);
    EXPECT_THAT(std::string(error.what()),
                ::testing::MatchesRegex("pixel comparison produced a result but could not write its artifacts to '" +
                                        folder.string() +
                                        "': [A-Z][a-z ]+\\. The comparison itself is unaffected; the finding will "
                                        "cite no artifact paths\\."));
  }
}

TEST(PixelRenderReportTest, BothFormsWriteTheEightKeysSortedAndReadBack) {
  PixelRenderReport report{"card",
                           screen({button("save", Rect{0, 0, 96, 32})}),
                           "logs/pixel-renders/card-0.png",
                           390,
                           844,
                           "imageRenderer",
                           "0123456789abcdef",
                           true};
  const std::string text = foundation::jsonText(report);
  const std::set<std::string> keys{"backend",    "cacheHit",   "contentHash", "image",
                                   "pixelsHigh", "pixelsWide", "scenario",    "tree"};
  EXPECT_EQ(keysOf(InspectedJson(text).at("")), keys);
  EXPECT_THAT(text, StartsWith(R"({"backend":"imageRenderer","cacheHit":true,"contentHash":)"));
  EXPECT_EQ(readText(text, [](auto v, const auto& p) { return pixelRenderReportFromJson(v, p); }), report);

  CompactPixelRender compact(report);
  EXPECT_EQ(compact.tree, CompactTree(report.tree));
  EXPECT_EQ(compact.image, report.image);
  const std::string compactText = foundation::jsonText(compact);
  EXPECT_EQ(keysOf(InspectedJson(compactText).at("")), keys);
  EXPECT_EQ(readText(compactText, [](auto v, const auto& p) { return compactPixelRenderFromJson(v, p); }), compact);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
