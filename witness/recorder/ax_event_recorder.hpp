#pragma once
// Watches a running application for a while and turns what a person did in
// it into flow step lines: "press:<label>", "type:<label>=<text>" and
// "focus:<label>". It only observes: nothing is posted, nothing is changed.
//
//   std::vector<std::string> steps = AXEventRecorder::record(pid, 30);

#include <string>
#include <vector>

#include "witness/recorder/recorded_ax_event.hpp"

namespace quorbelui::witness::AXEventRecorder {

inline constexpr double shortestDuration = 0.1;
inline constexpr double longestDuration = 60;
// The main loop runs in slices of this many seconds while recording.
inline constexpr double loopSlice = 0.05;

// The step lines of the events, in order: consecutive text of one element
// becomes one "type" line (keystrokes append to it, a value change replaces
// it, a redacted text takes nothing more), and focus that comes to the
// element just pressed or typed into adds no line. Pure.
std::vector<std::string> compileEvents(const std::vector<RecordedAXEvent>& events);

// The requested duration clamped to 0.1...60 seconds (0.1 for not a number).
double recordingDuration(double requested);

// Observes the application for the duration, clamped to 0.1...60 seconds,
// running the main loop meanwhile: focus and value changes of its elements
// always, presses and keys while it is the session's frontmost. Never
// fails: a source that cannot be watched gives nothing.
std::vector<std::string> record(long pid, double duration);

}  // namespace quorbelui::witness::AXEventRecorder
