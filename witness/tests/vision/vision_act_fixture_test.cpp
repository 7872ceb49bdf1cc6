// Acting on recognised text of the fixture application, a child process
// serving its own bus.

#include <gtest/gtest.h>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/tests/failure_text.hpp"
#include "witness/vision/tesseract_recognizer.hpp"
#include "witness/vision/vision_inspector.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using platform::accessibility::BusElementSource;
using platform::accessibility::testing::FixtureProcess;
using witness::testing::failureText;

std::vector<std::string> rules(const VisionInspector::ActOutcome& outcome) {
  std::vector<std::string> out;
  for (const Finding& finding : outcome.findings) out.push_back(finding.rule);
  return out;
}

bool showsText(AXReader& reader, long pid, std::string_view text) {
  SemanticNode tree = reader.readTree(pid, Surface::window(0));
  for (const SemanticNode* node : tree.flattened())
    if (node->text == text) return true;
  return false;
}

class WitnessFixtureVision : public ::testing::Test {
 protected:
  VisionInspector::ActRequest request(std::string action, std::optional<std::string> target,
                                      std::optional<std::string> expect, double timeout) {
    VisionInspector::ActRequest r;
    r.pid = fixture.pid();
    r.action = std::move(action);
    r.targetText = std::move(target);
    r.expectText = std::move(expect);
    r.timeout = timeout;
    return r;
  }

  quorbelui::testing::TemporaryFolder scratch{"witness-vision"};
  std::filesystem::path folder = scratch / "bus";
  FixtureProcess fixture{folder, {}};
  TesseractRecognizer recognizer;
  VisionInspector inspector{folder, recognizer, scratch / "captures"};
  foundation::MainLoop loop;
};

TEST_F(WitnessFixtureVision, ClicksRecognisedTextAndJudgesTheOutcome) {
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  BusElementSource source(folder);
  AXReader reader(source);

  VisionInspector::ActOutcome saved = inspector.act(request("click", "Save", "Saved", 5), loop);
  EXPECT_EQ(rules(saved), std::vector<std::string>{});
  EXPECT_TRUE(showsText(reader, fixture.pid(), "Saved "));
  EXPECT_EQ(saved.after.id, saved.before.id);

  VisionInspector::ActOutcome again = inspector.act(request("click", "Save", "saved", 5), loop);
  EXPECT_EQ(rules(again), (std::vector<std::string>{"vision-expectation-preheld", "vision-pixels-unchanged"}));
  EXPECT_EQ(again.findings[0].nodeID, again.after.id);
  EXPECT_EQ(again.findings[0].message, "Expected OCR text 'saved' was already visible before the action.");

  // A wrong action name posts nothing, even with activation asked for.
  VisionInspector::ActRequest capitalised = request("Click", "Increment", std::nullopt, 5);
  capitalised.activate = true;
  EXPECT_EQ(failureText([&] { inspector.act(capitalised, loop); }),
            "unsupported vision action 'Click' \u2014 expected click, double-click, right-click, hover, drag, type, "
            "key, or click-and-type");
  EXPECT_TRUE(showsText(reader, fixture.pid(), "Count: 0"));

  // No watch: the after tree is the before tree, whose pixels are its own.
  VisionInspector::ActOutcome unwatched = inspector.act(request("click", "Increment", std::nullopt, 0), loop);
  EXPECT_EQ(rules(unwatched), (std::vector<std::string>{"vision-outcome-unasserted", "vision-pixels-unchanged"}));
  EXPECT_EQ(unwatched.after, unwatched.before);
  EXPECT_TRUE(showsText(reader, fixture.pid(), "Count: 1"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
