#pragma once
// Judges every scenario of the demonstration catalogue once, with the
// standard rules in the macOS context, and returns the quorbels as values or
// as one JSON document. Runs on the loop's thread, one host at a time.

#include <string>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/main_loop.hpp"

namespace quorbelui::demo {

struct DemoReport {
  // One quorbel per catalogue entry, in catalogue order, each with the time
  // its tree took to settle; `deadline` bounds each host's settling. A host's
  // error ends the report.
  static std::vector<Quorbel> quorbels(double deadline, foundation::MainLoop& loop = foundation::MainLoop::main());
  // The quorbels as a pretty JSON array without a closing line feed; throws
  // `DemoReportError` when the text is not valid UTF-8.
  static std::string renderJSON(double deadline, foundation::MainLoop& loop = foundation::MainLoop::main());
};

}  // namespace quorbelui::demo
