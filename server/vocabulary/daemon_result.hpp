#pragma once
// The answer that a daemon response carries: one case with its payload. Its
// JSON form is an object with exactly one key, the case's key.
//
// The cases here are those whose payloads this program has so far: scenario
// names, a quorbel, a tree, a step, a sweep, findings, a pixel render, a pong,
// the actions of probed controls, the open web sessions, the reports of
// web downloads, evaluations, captures and hand-offs, a list query, a kept
// window capture, an OS script run, a stored visualization, a witnessed act, a flow trace, the
// booted simulators and a simulator action. Reading still
// names every documented key in its error.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/pixels/pixel_render_report.hpp"
#include "server/vocabulary/check_project_request.hpp"
#include "flows/spec/flow_trace.hpp"
#include "front_ends/visualize/visualization_report.hpp"
#include "front_ends/appkit/witness_act_report.hpp"
#include "front_ends/web/web_result.hpp"
#include "live/runtime/live_query.hpp"
#include "live/runtime/live_result.hpp"
#include "simulator/control/simulator_act.hpp"
#include "simulator/control/simulator_device.hpp"
#include "engine/wire/step_result_wire.hpp"
#include "engine/wire/sweep_report_wire.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/json.hpp"
#include "web/session/web_download.hpp"
#include "web/session/web_evaluation.hpp"
#include "web/session/web_handoff_report.hpp"
#include "web/session/web_pixel_capture.hpp"
#include "web/session/web_session_info.hpp"
#include "witness/capture/live_capture_report.hpp"
#include "witness/scripting/live_script_report.hpp"

namespace quorbelui::cli {

struct ScenarioNames {
  std::vector<std::string> names;
};
struct FindingList {
  std::vector<Finding> findings;
};
struct Pong {
  std::string version;
};
// Probe id to the verbs its control accepts.
struct ProbeActions {
  std::map<std::string, std::vector<std::string>> verbs;
};

using DaemonResult =
    std::variant<ScenarioNames, Quorbel, SemanticNode, StepResultWire, SweepReportWire, FindingList, PixelRenderReport,
                 Pong, ProbeActions, WebSessionList, web::WebDownloadReport, web::WebEvalReport,
                 web::SurfacePixelReport, web::WebHandoffReport, LiveQueryResult, witness::LiveCaptureReport,
                 witness::LiveScriptReport, VisualizationReport, WitnessActReport, FlowTrace, CheckProjectMCPResult,
                 SimulatorDeviceList, SimulatorActResult>;

// A service's own result as the daemon's: each of its cases is a case here.
template <class... Cases>
DaemonResult asDaemonResult(std::variant<Cases...> result) {
  return std::visit([](auto&& value) -> DaemonResult { return std::move(value); }, std::move(result));
}

// The case's JSON key.
std::string_view daemonResultKey(const DaemonResult& result);

// Probe ids as keys, each with its verbs.
void writeJson(foundation::JsonWriter& out, const ProbeActions& actions);
void writeJson(foundation::JsonWriter& out, const DaemonResult& result);
// Tries the known keys in a fixed order; the first present one decides.
DaemonResult daemonResultFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
