// Recorded interactions compiled into flow step lines.

#include <cmath>

#include <gtest/gtest.h>

#include "witness/recorder/ax_event_recorder.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using Event = RecordedAXEvent;
using Lines = std::vector<std::string>;

TEST(CompileEvents, JoinsTypingPerElementAndDropsRedundantFocus) {
  struct Case {
    const char* what;
    std::vector<Event> events;
    Lines lines;
  };
  const std::vector<Case> cases{
      {"typing between presses",
       {Event::press("Save"), Event::type("Name", "a"), Event::type("Name", "b"), Event::focus("Name"),
        Event::press("OK")},
       {"press:Save", "type:Name=ab", "press:OK"}},
      {"focus, then typing",
       {Event::focus("Search"), Event::type("Search", "cat")},
       {"focus:Search", "type:Search=cat"}},
      {"alternating elements",
       {Event::type("A", "x"), Event::type("B", "y"), Event::type("A", "z")},
       {"type:A=x", "type:B=y", "type:A=z"}},
      {"focus on what was pressed", {Event::press("Open"), Event::focus("Open")}, {"press:Open"}},
      {"focus twice", {Event::focus("A"), Event::focus("A")}, {"focus:A"}},
      {"blank labels and empty texts",
       {Event::press("   "), Event::type("Name", ""), Event::focus("\n"), Event::type(" \t", "x")},
       {}},
      {"labels are trimmed, texts are not",
       {Event::press("  Done \n"), Event::type(" Note ", " hi ")},
       {"press:Done", "type:Note= hi "}},
      {"separators pass unescaped", {Event::type("a:b", "x=y")}, {"type:a:b=x=y"}},
      {"a value replaces what keys typed",
       {Event::type("F", "a"), Event::value("F", "a"), Event::type("F", "b"), Event::value("F", "ab")},
       {"type:F=ab"}},
      {"a corrected value", {Event::type("F", "x"), Event::type("F", "y"), Event::value("F", "z")}, {"type:F=z"}},
      {"a redacted text takes nothing more",
       {Event::type("Password", "[REDACTED]"), Event::value("Password", "[REDACTED]"),
        Event::type("Password", "[REDACTED]"), Event::press("Save")},
       {"type:Password=[REDACTED]", "press:Save"}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AXEventRecorder::compileEvents(c.events), c.lines) << c.what;
}

TEST(CompileEvents, TheRecordingLastsBetweenATenthOfASecondAndAMinute) {
  const std::vector<std::pair<double, double>> cases{{0, 0.1}, {600, 60}, {-5, 0.1}, {2.5, 2.5}, {std::nan(""), 0.1}};
  for (const auto& [requested, lasting] : cases)
    EXPECT_EQ(AXEventRecorder::recordingDuration(requested), lasting) << requested;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
