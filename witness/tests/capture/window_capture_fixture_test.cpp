// Window captures, capture reports and colour sampling of the fixture
// application, a child process serving its own bus.

#include <gtest/gtest.h>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/capture/window_capture.hpp"
#include "witness/tests/failure_text.hpp"
#include "witness/vision/tesseract_recognizer.hpp"
#include "witness/vision/vision_inspector.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using platform::accessibility::BusElementSource;
using platform::accessibility::testing::FixtureProcess;
using witness::testing::failureText;

class WitnessFixtureCapture : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder scratch{"witness-capture"};
  std::filesystem::path folder = scratch / "bus";
  TesseractRecognizer recognizer;
  VisionInspector inspector{folder, recognizer, scratch / "captures"};
};

TEST_F(WitnessFixtureCapture, KeepsReportsAndComparesWithABaseline) {
  FixtureProcess fixture(folder, {}, {"QUORBELUI_AX_BACKING_SCALE=2"});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  const std::string first = (scratch / "w.png").string();

  LiveCaptureReport report = inspector.captureWindowReport(fixture.pid(), 0, first, std::nullopt);
  EXPECT_EQ(report.pid, fixture.pid());
  EXPECT_EQ(report.path, first);
  EXPECT_EQ(report.width, 480 * 2);
  EXPECT_EQ(report.height, (640 + 28) * 2);
  EXPECT_EQ(report.scale, 2);
  EXPECT_EQ(report.sha256, foundation::sha256Hex(foundation::readFile(first)));
  EXPECT_TRUE(report.nonUniform);
  EXPECT_FALSE(report.diffPassed);

  LiveCaptureReport compared =
      inspector.captureWindowReport(fixture.pid(), 0, (scratch / "sub" / ".." / "w2.png").string(), first);
  EXPECT_EQ(compared.path, (scratch / "w2.png").string());
  EXPECT_EQ(compared.differingPixels, 0);
  EXPECT_EQ(compared.totalPixels, report.width * report.height);
  EXPECT_EQ(compared.maxChannelDelta, 0);
  EXPECT_EQ(compared.diffPassed, true);

  // A relative output path is refused before anything is captured.
  EXPECT_EQ(failureText([&] { inspector.captureWindowReport(fixture.pid(), 0, "w.png", std::nullopt); }),
            "output image path must be an absolute path without NUL: w.png");
  EXPECT_FALSE(std::filesystem::exists(scratch / "captures"));
  EXPECT_FALSE(std::filesystem::exists("w.png"));
  // A folder in the output's place stays as it was.
  std::filesystem::create_directories(scratch / "taken");
  foundation::writeFileAtomically(scratch / "taken" / "kept.txt", "kept");
  EXPECT_EQ(failureText([&] {
              inspector.captureWindowReport(fixture.pid(), 0, (scratch / "taken").string(), std::nullopt);
            }),
            "window capture failed: destination is not a regular file: " + (scratch / "taken").string());
  EXPECT_EQ(foundation::readFile(scratch / "taken" / "kept.txt"), "kept");
  // The default file lies in the private captures folder.
  LiveCaptureReport kept = inspector.captureWindowReport(fixture.pid(), 0, "", "");
  EXPECT_EQ(std::filesystem::path(kept.path).parent_path(), scratch / "captures");
  EXPECT_TRUE(std::filesystem::path(kept.path).filename().string().starts_with("live-" +
                                                                               std::to_string(fixture.pid()) + "-"));
  EXPECT_EQ(std::filesystem::status(scratch / "captures").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  EXPECT_FALSE(kept.differingPixels);
}

TEST_F(WitnessFixtureCapture, SamplesColoursOntoTheWindowTree) {
  FixtureProcess fixture(folder, {});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  BusElementSource source(folder);
  AXReader reader(source);
  WindowCapture capture(folder);

  SemanticNode tree = capture.readTreeWithColors(reader, fixture.pid(), Surface::window(0), scratch / "s.png");
  // The panel is the group that holds its text.
  const SemanticNode* panel = nullptr;
  for (const SemanticNode* node : tree.flattened())
    if (node->children.size() == 1 && node->children[0].text == "Panel text") panel = node;
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->attribute(attribute_keys::colorBackground), nullptr);
  EXPECT_EQ(*panel->attribute(attribute_keys::colorBackground), AttributeValue("#3366CC"));
  EXPECT_NE(panel->attribute(attribute_keys::colorContrast), nullptr);

  EXPECT_EQ(failureText([&] {
              capture.readTreeWithColors(reader, fixture.pid(), Surface::menuBar(), scratch / "m.png");
            }),
            "no captured window matches the accessibility window: menubar is not a window; colours need a window");
  EXPECT_FALSE(std::filesystem::exists(scratch / "m.png"));
}

TEST_F(WitnessFixtureCapture, InspectsRecognisedTextLeavingNoFile) {
  FixtureProcess fixture(folder, {});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  VisionInspector::Inspection inspection = inspector.inspect(fixture.pid(), 0, true);
  bool hello = false;
  std::string texts;
  for (const SemanticNode& child : inspection.tree.children) {
    if (child.text) texts += *child.text + " | ";
    hello = hello || (child.text && child.text->find("Hello OCR") != std::string::npos);
  }
  EXPECT_TRUE(hello) << texts;
  EXPECT_EQ(inspection.tree.text, "Fixture");
  EXPECT_FALSE(std::filesystem::exists(inspection.capture.path));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(inspection.capture.path).parent_path()));
  EXPECT_EQ(failureText([&] { inspector.inspect(fixture.pid(), -1, false); }),
            "window index -1 must be non-negative");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
