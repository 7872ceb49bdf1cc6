#include "witness/vision/vision_inspector.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/number_text.hpp"
#include "platform/foundation/png_codec.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/tests/failure_text.hpp"
#include "witness/vision/rectangle_detector.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using witness::testing::failureText;

RecognizedObservation text(std::string t, Rect box, double confidence = 0.9) {
  return {std::move(t), Role::Kind::text, box, confidence};
}
RecognizedObservation rectangle(Rect box) { return {std::nullopt, Role::Kind::container, box, 0.8}; }

// A box in window points for a 100 x 200 window, as a normalised box with a lower-left origin.
Rect inWindow(double x, double y, double w, double h) { return {x / 100, 1 - (y + h) / 200, w / 100, h / 200}; }

const WindowInfo kWindow{9, 300, 40, 100, 200, "Notes", 1};

TEST(VisionInspector, AssemblesTheTreeInReadingOrderClippedToTheWindow) {
  SemanticNode tree = VisionInspector::assembleTree(
      kWindow, {text("late left", inWindow(10, 7, 20, 4)), text("early right", inWindow(60, 5, 20, 4)),
                text("band one right", inWindow(50, 17, 10, 4)), text("band one left", inWindow(5, 13, 10, 4)),
                rectangle(inWindow(5, 13, 30, 30)), text("past the right", inWindow(90, 100, 30, 10)),
                text("above the top", {0.1, 0.99, 0.2, 0.05}), text("beyond", {1.0, 0.5, 0.1, 0.1}),
                text("below", {0.1, -0.2, 0.1, 0.2}), text("flat", {0.1, 0.5, 0.1, 0})});
  EXPECT_EQ(tree.id, "vision-window-9");
  EXPECT_EQ(tree.text, "Notes");
  EXPECT_EQ(tree.frame, (Rect{0, 0, 100, 200}));
  EXPECT_EQ(tree.structuralPath, "root");
  EXPECT_EQ(*tree.attribute(attribute_keys::visionScreenX), AttributeValue(300.0));
  std::vector<std::string> order;
  for (const SemanticNode& child : tree.children) order.push_back(child.text.value_or("[box]"));
  // y 0 (top edge), 5 -> band 0; 7 -> band 1 with 13 and 17; then y 100.
  EXPECT_EQ(order, (std::vector<std::string>{"above the top", "early right", "band one left", "[box]", "late left",
                                             "band one right", "past the right"}));
  const SemanticNode& top = tree.children[0];
  EXPECT_EQ(top.id, "vision-0");
  EXPECT_NEAR(top.frame.y, 0, 1e-9);
  EXPECT_NEAR(top.frame.height, 10, 1e-9);  // keeps its own height from the top edge
  const SemanticNode& cut = tree.children[6];
  EXPECT_NEAR(cut.frame.width, 10, 1e-9);
  EXPECT_EQ(cut.structuralPath, "root/text[6]");
  EXPECT_EQ(tree.children[3].structuralPath, "root/container[3]");
  EXPECT_EQ(*cut.attribute(attribute_keys::visionScreenY), AttributeValue(140.0));
  EXPECT_EQ(*cut.attribute(attribute_keys::visionWindowID), AttributeValue(9.0));
  EXPECT_EQ(*cut.attribute(attribute_keys::visionConfidence), AttributeValue(0.9));

  EXPECT_TRUE(VisionInspector::assembleTree(WindowInfo{9, 0, 0, 0, 200, std::nullopt, 1}, {text("a", inWindow(1, 1, 5, 5))})
                  .children.empty());
}

TEST(VisionInspector, ResolvesTargetsByTextIdPathOrCoordinates) {
  SemanticNode tree = VisionInspector::assembleTree(
      kWindow, {text("Save As", inWindow(10, 10, 20, 10)), text("save", inWindow(10, 50, 20, 10))});
  const struct {
    std::optional<std::string> path;
    std::optional<std::string> target;
    std::string expected;
  } cases[] = {
      {std::nullopt, "SAVE", "(320, 55)"},
      {"vision-1", "notes", "no Vision OCR node or ID matched 'notes' in target window"},
      {"vision-1", "", "(320, 95)"},
      {"root/text[0]", std::nullopt, "(320, 55)"},
      {"10, 20", std::nullopt, "(310, 60)"},
      {"10,,20", std::nullopt, "(310, 60)"},
      {" 0 ,\t0 ", std::nullopt, "(300, 40)"},
      {"10,20,30", std::nullopt, "expected window-relative coordinates 'x,y', got '10,20,30'"},
      {"a,b", std::nullopt, "expected window-relative coordinates 'x,y', got 'a,b'"},
      {"inf,5", std::nullopt, "expected window-relative coordinates 'x,y', got 'inf,5'"},
      {"", std::nullopt, "expected window-relative coordinates 'x,y', got ''"},
      {"100,5", std::nullopt, "point (100.0, 5.0) lies outside target window bounds 0..<100.0 x 0..<200.0"},
      {"5,200", std::nullopt, "point (5.0, 200.0) lies outside target window bounds 0..<100.0 x 0..<200.0"},
      {"-0.5,5", std::nullopt, "point (-0.5, 5.0) lies outside target window bounds 0..<100.0 x 0..<200.0"},
  };
  for (const auto& c : cases) {
    std::string got = failureText([&] {
      NativeInput::Point p = VisionInspector::resolveWindowPoint(c.path, c.target, tree, kWindow);
      throw Error("(" + foundation::formatNumber(p.x) + ", " + foundation::formatNumber(p.y) + ")");
    });
    EXPECT_EQ(got, c.expected) << c.path.value_or("-") << " / " << c.target.value_or("-");
  }
}

TEST(VisionInspector, ContainsTextIgnoringCaseTheSameEverywhere) {
  EXPECT_TRUE(VisionInspector::containsIgnoringCase("OK", "ok"));
  EXPECT_TRUE(VisionInspector::containsIgnoringCase("STRASSE 5", "stra\u00DFe"));
  EXPECT_TRUE(VisionInspector::containsIgnoringCase("Title \u0130stanbul", "title"));
  EXPECT_FALSE(VisionInspector::containsIgnoringCase("Saved", "saved!"));
}

// Lines given by the test, as the engine would give them.
class ScriptedRecognizer : public TextRecognizer {
 public:
  std::vector<RecognizedObservation> lines;
  std::vector<RecognizedObservation> recognizeLines(const PixelRaster&) override { return lines; }
};

// White with a 1-pixel black frame at (10, 10, 20, 12) holding a red dot, a
// solid 10 x 10 patch and a framed 6 x 6 box (too small).
PixelRaster drawing() {
  const int w = 64, h = 40;
  std::vector<std::uint8_t> px(w * h * 4, 255);
  auto set = [&](int x, int y, std::array<std::uint8_t, 4> c) { std::copy(c.begin(), c.end(), &px[(y * w + x) * 4]); };
  for (int x = 10; x < 30; ++x) set(x, 10, {0, 0, 0, 255}), set(x, 21, {0, 0, 0, 255});
  for (int y = 10; y < 22; ++y) set(10, y, {0, 0, 0, 255}), set(29, y, {0, 0, 0, 255});
  set(15, 15, {255, 0, 0, 255});
  for (int y = 25; y < 35; ++y)
    for (int x = 40; x < 50; ++x) set(x, y, {0, 0, 255, 255});
  for (int i = 0; i < 6; ++i) set(52 + i, 2, {0, 128, 0, 255}), set(52 + i, 7, {0, 128, 0, 255}),
                              set(52, 2 + i, {0, 128, 0, 255}), set(57, 2 + i, {0, 128, 0, 255});
  return PixelRaster(w, h, std::move(px));
}

TEST(VisionInspector, RecognisesTrimmedTextsThenRectangles) {
  quorbelui::testing::TemporaryFolder scratch("witness-vision");
  PixelRaster picture = drawing();
  foundation::writeFileAtomically(scratch / "p.png", foundation::encodePng(64, 40, picture.samples()));
  ScriptedRecognizer engine;
  engine.lines = {text(" Save \n", {0.1, 0.1, 0.2, 0.1}), text(" \n\t", {0.1, 0.5, 0.2, 0.1})};
  VisionInspector inspector(scratch / "bus", engine, scratch / "captures");

  std::vector<RecognizedObservation> found = inspector.recognize(scratch / "p.png", true);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].text, "Save");
  EXPECT_EQ(found[1].role, Role(Role::Kind::container));
  EXPECT_EQ(found[1].normalizedBox, (Rect{10.0 / 64, 1 - 22.0 / 40, 20.0 / 64, 12.0 / 40}));
  EXPECT_EQ(found[1].confidence, 1);
  EXPECT_EQ(inspector.recognize(scratch / "p.png", false).size(), 1u);

  foundation::writeFileAtomically(scratch / "bad.png", "not a picture");
  EXPECT_EQ(failureText([&] { inspector.recognize(scratch / "bad.png", false); }),
            "Vision OCR inspection failed: could not decode captured PNG at bad.png");
}

TEST(RectangleDetector, KeepsFramedBoxesOfEightPixelsOrMoreLargestFirst) {
  std::vector<std::uint8_t> px(100 * 60 * 4, 255);
  // A frame in grey, `thickness` rings deep, with `missing` pixels of its top edge left out.
  auto frame = [&](int x0, int y0, int x1, int y1, std::uint8_t grey, int thickness, int missing) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        int depth = std::min({x - x0, x1 - x, y - y0, y1 - y});
        if (depth >= thickness || (y == y0 && x > x0 && x <= x0 + missing)) continue;
        std::fill_n(&px[(y * 100 + x) * 4], 3, grey);
      }
  };
  frame(2, 2, 9, 9, 0, 1, 0);        // exactly 8 x 8
  frame(20, 2, 60, 40, 40, 3, 0);    // the largest, 3 pixels thick
  frame(65, 2, 95, 20, 80, 1, 10);   // 10 of its 96 ring pixels missing
  frame(65, 30, 95, 45, 120, 1, 29); // 29 of 90 missing: below 0.7
  frame(2, 30, 8, 36, 160, 1, 0);    // 7 x 7
  frame(20, 45, 40, 55, 200, 11, 0); // solid
  std::vector<RecognizedObservation> boxes = RectangleDetector::detect(PixelRaster(100, 60, px));
  std::vector<double> widths;
  for (const RecognizedObservation& box : boxes) widths.push_back(std::round(box.normalizedBox.width * 100));
  EXPECT_EQ(widths, (std::vector<double>{41, 31, 8}));
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].confidence, 1);
  EXPECT_NEAR(boxes[1].confidence, 1 - 10.0 / 96, 1e-9);
  EXPECT_EQ(boxes[2].normalizedBox, (Rect{0.02, 1 - 10.0 / 60, 0.08, 8.0 / 60}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
