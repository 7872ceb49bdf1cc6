#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/control/simulator_tree.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace SimulatorRuntime::simulator_attributes;
using quorbelui::testing::box;
using quorbelui::testing::button;
using quorbelui::testing::text;
using quorbelui::testing::withStructuralPath;
using quorbelui::testing::withText;

const SimulatorDevice kPhone{"ABC-DEF", "iPhone 15 Pro", "Booted", "com.apple.CoreSimulator.SimRuntime.iOS-17-5", true};
const SimulatorDevice kPad{"PAD-1", "iPad Air 11-inch", "Booted", "com.apple.CoreSimulator.SimRuntime.iOS-17-5", true};

PixelRaster twoColours(std::int64_t width, std::int64_t height) {
  std::vector<std::uint8_t> samples(static_cast<std::size_t>(width * height * 4), 255);
  for (std::size_t at = 0; at < samples.size() / 2; at += 4) samples[at] = 0;
  return PixelRaster(width, height, std::move(samples));
}

TEST(SimulatorTree, InfersThePointScaleFromTheCaptureWidth) {
  struct Case {
    std::int64_t width;
    double phone;
    double pad;
  };
  const Case cases[] = {{699, 1, 1}, {700, 2, 2}, {1079, 2, 2}, {1080, 3, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(SimulatorRuntime::inferredPointScale(kPhone, c.width), c.phone) << c.width;
    EXPECT_EQ(SimulatorRuntime::inferredPointScale(kPad, c.width), c.pad) << c.width;
  }
}

TEST(SimulatorTree, LaysTheCaptureOutInDevicePoints) {
  witness::RecognizedObservation settings{"Settings", Role::Kind::text, Rect{0.1, 0.9, 0.3, 0.05}, 0.9};
  const SemanticNode tree =
      SimulatorRuntime::assembleSemanticTree(kPhone, twoColours(1179, 2556), {settings}, std::nullopt);
  EXPECT_EQ(tree.id, "simulator-abc-def");
  EXPECT_EQ(tree.frame, (Rect{0, 0, 393, 852}));
  EXPECT_EQ(tree.text, "iPhone 15 Pro (iOS)");
  EXPECT_EQ(tree.structuralPath, "root");
  EXPECT_EQ(*tree.attribute(scale), AttributeValue(3.0));
  EXPECT_EQ(*tree.attribute(udid), AttributeValue("ABC-DEF"));
  EXPECT_EQ(*tree.attribute(platform), AttributeValue("iOS"));
  EXPECT_EQ(*tree.attribute(runtime), AttributeValue(kPhone.runtime));
  EXPECT_NE(tree.attribute("color.background"), nullptr);
  ASSERT_EQ(tree.children.size(), 1u);
  EXPECT_EQ(tree.children[0].text, "Settings");
  EXPECT_NEAR(tree.children[0].frame.x, 39.3, 1e-9);
  EXPECT_NEAR(tree.children[0].frame.y, 42.6, 1e-9);

  struct Case {
    std::optional<double> given;
    double used;
  };
  const Case scales[] = {{0.5, 1}, {3, 3}, {std::nullopt, 1}};
  for (const Case& c : scales) {
    const SemanticNode small = SimulatorRuntime::assembleSemanticTree(kPhone, twoColours(600, 300), {}, c.given);
    EXPECT_EQ(*small.attribute(scale), AttributeValue(c.used));
    EXPECT_EQ(small.frame.width, 600 / c.used);
  }
}

TEST(SimulatorTree, DropsRectanglesInsideRecognisedText) {
  using witness::RecognizedObservation;
  const RecognizedObservation line{"Sign in", Role::Kind::text, Rect{0.1, 0.5, 0.3, 0.05}, 0.9};
  const RecognizedObservation counter{std::nullopt, Role::Kind::container, Rect{0.2, 0.51, 0.02, 0.02}, 0.8};
  const RecognizedObservation button{std::nullopt, Role::Kind::container, Rect{0.05, 0.48, 0.4, 0.1}, 0.8};
  const RecognizedObservation straddling{std::nullopt, Role::Kind::container, Rect{0.35, 0.5, 0.1, 0.02}, 0.8};
  EXPECT_EQ(SimulatorRuntime::withoutGlyphRectangles({line, counter, button, straddling}),
            (std::vector<RecognizedObservation>{line, button, straddling}));
}

// A recognised screen: a text, a rectangle with a text inside, and a text far off.
SemanticNode recognisedScreen() {
  SemanticNode root = box("simulator-x", Rect{0, 0, 400, 800},
                          {withText(text("vision-0", Rect{100, 100, 100, 20}), "Sign in"),
                           box("vision-1", Rect{100, 200, 100, 40},
                               {withText(text("vision-2", Rect{100, 210, 60, 20}), "Name")}),
                           text("vision-3", Rect{300, 700, 40, 20})});
  return root.withAssignedStructuralPaths("root");
}

TEST(SimulatorTree, FusesTextsWithTheFirstSufficientlyOverlappingElement) {
  const SemanticNode ax =
      box("ax-root", Rect{0, 0, 400, 800},
          {withText(button("sign-in", Rect{100, 110, 100, 20}), "Sign in button"),  // half of the text
           button("late", Rect{100, 100, 100, 20}),                                  // full, but later
           withText(button("field", Rect{100, 190, 60, 25}), "Name field"),          // a quarter of the text
           withText(text("label", Rect{300, 700, 40, 20}), "Label")})
          .withAssignedStructuralPaths("root");
  const SemanticNode fused = SimulatorRuntime::fuseAXAndOCR(recognisedScreen(), ax);

  EXPECT_EQ(*fused.attribute(axFusion), AttributeValue(true));
  EXPECT_EQ(fused.attribute(axFused), nullptr);
  const SemanticNode& signIn = fused.children[0];
  EXPECT_EQ(signIn.role, Role::Kind::button);
  EXPECT_EQ(signIn.text, "Sign in");
  EXPECT_EQ(signIn.frame, (Rect{100, 100, 100, 20}));
  EXPECT_EQ(*signIn.attribute(axFused), AttributeValue(true));
  EXPECT_EQ(*signIn.attribute(axId), AttributeValue("sign-in"));
  EXPECT_EQ(fused.children[1].attribute(axFused), nullptr);  // a rectangle is never fused
  EXPECT_EQ(fused.children[1].children[0], recognisedScreen().children[1].children[0]);
  const SemanticNode& unnamed = fused.children[2];
  EXPECT_EQ(unnamed.role, Role::Kind::text);
  EXPECT_EQ(unnamed.text, "Label");
  EXPECT_EQ(*unnamed.attribute(axFused), AttributeValue(true));
}

TEST(SimulatorTree, LeavesTheTreeUnfusedWithoutCandidates) {
  const SemanticNode screen = recognisedScreen();
  const SemanticNode flat =
      box("ax-root", Rect{0, 0, 400, 800}, {button("thin", Rect{100, 100, 0, 20}), box("group", Rect{0, 0, 50, 50})});
  EXPECT_EQ(SimulatorRuntime::fuseAXAndOCR(screen, std::nullopt), screen);
  EXPECT_EQ(SimulatorRuntime::fuseAXAndOCR(screen, flat), screen);

  const SemanticNode byPath =
      box("ax-root", Rect{0, 0, 400, 800}, {withStructuralPath(button("root/button[0]", Rect{100, 100, 100, 20}),
                                                               "root/button[0]")});
  const SemanticNode fused = SimulatorRuntime::fuseAXAndOCR(screen, byPath);
  EXPECT_EQ(*fused.children[0].attribute(axFused), AttributeValue(true));
  EXPECT_EQ(fused.children[0].attribute(axId), nullptr);
}

TEST(SimulatorTree, WindowFramesMeetDevicePointsAtTheWindowScale) {
  // The Simulator window draws the device at half or a quarter of its points.
  for (double factor : {0.5, 0.25}) {
    const SemanticNode ax =
        box("ax-root", Rect{0, 0, 400 * factor, 800 * factor},
            {button("sign-in", Rect{100 * factor, 100 * factor, 100 * factor, 20 * factor})});
    EXPECT_EQ(SimulatorRuntime::fuseAXAndOCR(recognisedScreen(), ax).children[0].attribute(axFused), nullptr)
        << "unscaled frames at " << factor;
    const SemanticNode fused =
        SimulatorRuntime::fuseAXAndOCR(recognisedScreen(), SimulatorRuntime::inDevicePoints(ax, factor));
    EXPECT_NE(fused.children[0].attribute(axFused), nullptr) << factor;
    EXPECT_EQ(fused.children[0].role, Role::Kind::button);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
