#pragma once
// What a live request answers: a read tree, a quorbel, a step, a list query,
// a capture or an OS script run. The daemon's result carries each case as it is.

#include <variant>

#include "engine/wire/step_result_wire.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "live/runtime/live_query.hpp"
#include "witness/capture/live_capture_report.hpp"
#include "witness/scripting/live_script_report.hpp"

namespace quorbelui::cli {

using LiveResult = std::variant<SemanticNode, Quorbel, StepResultWire, LiveQueryResult, witness::LiveCaptureReport,
                                witness::LiveScriptReport>;

}  // namespace quorbelui::cli
