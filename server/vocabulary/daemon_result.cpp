#include "server/vocabulary/daemon_result.hpp"

#include <optional>

#include "kernel/lint/quorbel_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/overloaded.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonError;
using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

// Every documented key, in declaration order, as the error lists them.
constexpr std::string_view kNoKnownKey =
    "a result carried none of the documented keys: scenarios, quorbel, tree, step, sweep, findings, pixelRender, "
    "pong, actions, webSessions, query, visualization, witnessAct, webDownload, webEval, surfaceCapture, webHandoff, "
    "liveCapture, liveScript, simulatorDevices, simulatorAct, checkProject, flowRun";

// The keys this reader knows, in the order they are tried.
constexpr JsonKeys kDaemonResultKeys{
    "webSessions",   "webDownload",      "webEval",      "surfaceCapture", "webHandoff", "liveCapture",
    "liveScript",    "simulatorDevices", "simulatorAct", "checkProject",   "flowRun",    "query",
    "visualization", "witnessAct",       "scenarios",    "quorbel",        "tree",       "step",
    "sweep",         "findings",         "pixelRender",  "pong",           "actions"};

ScenarioNames scenarioNamesFromJson(JsonValue json, const JsonPath& path) {
  return {foundation::readJsonList<std::string>(json, path, foundation::readString)};
}
FindingList findingListFromJson(JsonValue json, const JsonPath& path) {
  return {foundation::readJsonList<Finding>(json, path,
                                            [](JsonValue v, const JsonPath& p) { return findingFromJson(v, p); })};
}
WebSessionList webSessionListFromJson(JsonValue json, const JsonPath& path) {
  return {foundation::readJsonList<web::WebSessionInfo>(json, path, web::readWebSessionInfo)};
}
SimulatorDeviceList simulatorDeviceListFromJson(JsonValue json, const JsonPath& path) {
  return {foundation::readJsonList<SimulatorDevice>(
      json, path, [](JsonValue v, const JsonPath& p) { return simulatorDeviceFromJson(v, p); })};
}
Pong pongFromJson(JsonValue json, const JsonPath& path) { return {foundation::readString(json, path)}; }
ProbeActions probeActionsFromJson(JsonValue json, const JsonPath& path) {
  ProbeActions actions;
  foundation::forEachMemberInKeyOrder(json, path, [&](std::string_view key, JsonValue value) {
    actions.verbs[foundation::toNFC(key)] =
        foundation::readJsonList<std::string>(value, path.key(key), foundation::readString);
  });
  return actions;
}

}  // namespace

std::string_view daemonResultKey(const DaemonResult& result) {
  return std::visit(Overloaded{
                        [](const ScenarioNames&) { return std::string_view("scenarios"); },
                        [](const Quorbel&) { return std::string_view("quorbel"); },
                        [](const SemanticNode&) { return std::string_view("tree"); },
                        [](const StepResultWire&) { return std::string_view("step"); },
                        [](const SweepReportWire&) { return std::string_view("sweep"); },
                        [](const PixelRenderReport&) { return std::string_view("pixelRender"); },
                        [](const FindingList&) { return std::string_view("findings"); },
                        [](const Pong&) { return std::string_view("pong"); },
                        [](const ProbeActions&) { return std::string_view("actions"); },
                        [](const WebSessionList&) { return std::string_view("webSessions"); },
                        [](const web::WebDownloadReport&) { return std::string_view("webDownload"); },
                        [](const web::WebEvalReport&) { return std::string_view("webEval"); },
                        [](const web::SurfacePixelReport&) { return std::string_view("surfaceCapture"); },
                        [](const web::WebHandoffReport&) { return std::string_view("webHandoff"); },
                        [](const LiveQueryResult&) { return std::string_view("query"); },
                        [](const witness::LiveCaptureReport&) { return std::string_view("liveCapture"); },
                        [](const witness::LiveScriptReport&) { return std::string_view("liveScript"); },
                        [](const VisualizationReport&) { return std::string_view("visualization"); },
                        [](const WitnessActReport&) { return std::string_view("witnessAct"); },
                        [](const FlowTrace&) { return std::string_view("flowRun"); },
                        [](const SimulatorDeviceList&) { return std::string_view("simulatorDevices"); },
                        [](const SimulatorActResult&) { return std::string_view("simulatorAct"); },
                        [](const CheckProjectMCPResult&) { return std::string_view("checkProject"); },
                    },
                    result);
}

void writeJson(JsonWriter& out, const ProbeActions& actions) {
  out.beginObject();
  for (const auto& [probe, verbs] : actions.verbs) {
    out.key(probe);
    out.strings(verbs);
  }
  out.endObject();
}

void writeJson(JsonWriter& out, const DaemonResult& result) {
  out.beginObject();
  out.key(daemonResultKey(result));
  std::visit(Overloaded{
                 [&](const ScenarioNames& names) { out.strings(names.names); },
                 [&](const Quorbel& quorbel) { writeJson(out, quorbel); },
                 [&](const SemanticNode& tree) { writeJson(out, tree); },
                 [&](const StepResultWire& step) { writeJson(out, step); },
                 [&](const SweepReportWire& sweep) { writeJson(out, sweep); },
                 [&](const PixelRenderReport& render) { writeJson(out, render); },
                 [&](const FindingList& list) { foundation::writeJsonList(out, list.findings); },
                 [&](const Pong& pong) { out.string(pong.version); },
                 [&](const ProbeActions& actions) { writeJson(out, actions); },
                 [&](const WebSessionList& list) { writeJson(out, list); },
                 [&](const LiveQueryResult& query) { writeJson(out, query); },
                 [&](const witness::LiveCaptureReport& report) { witness::writeJson(out, report); },
                 [&](const witness::LiveScriptReport& report) { witness::writeJson(out, report); },
                 [&](const VisualizationReport& report) { writeJson(out, report); },
                 [&](const WitnessActReport& report) { writeJson(out, report); },
                 [&](const FlowTrace& trace) { writeJson(out, trace); },
                 [&](const SimulatorDeviceList& list) { foundation::writeJsonList(out, list.devices); },
                 [&](const SimulatorActResult& act) { writeJson(out, act); },
                 [&](const CheckProjectMCPResult& checked) { writeJson(out, checked); },
                 [&](const auto& report) { web::writeJson(out, report); },
             },
             result);
  out.endObject();
}

DaemonResult daemonResultFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kDaemonResultKeys> members(json, path);
  if (auto sessions = members.readOptional("webSessions", webSessionListFromJson)) return *sessions;
  if (auto download = members.readOptional("webDownload", web::readWebDownloadReport)) return *download;
  if (auto eval = members.readOptional("webEval", web::readWebEvalReport)) return *eval;
  if (auto capture = members.readOptional("surfaceCapture", web::readSurfacePixelReport)) return *capture;
  if (auto handoff = members.readOptional("webHandoff", web::readWebHandoffReport)) return *handoff;
  if (auto capture = members.readOptional("liveCapture", witness::readLiveCaptureReport)) return *capture;
  if (auto script = members.readOptional("liveScript", witness::readLiveScriptReport)) return *script;
  if (auto devices = members.readOptional("simulatorDevices", simulatorDeviceListFromJson)) return *devices;
  if (auto act = members.readOptional("simulatorAct",
                                      [](JsonValue v, const JsonPath& p) { return simulatorActResultFromJson(v, p); }))
    return *act;
  if (auto checked = members.readOptional(
          "checkProject", [](JsonValue v, const JsonPath& p) { return checkProjectMCPResultFromJson(v, p); }))
    return *checked;
  if (auto trace =
          members.readOptional("flowRun", [](JsonValue v, const JsonPath& p) { return flowTraceFromJson(v, p); }))
    return *trace;
  if (auto query =
          members.readOptional("query", [](JsonValue v, const JsonPath& p) { return liveQueryResultFromJson(v, p); }))
    return *query;
  if (auto report = members.readOptional(
          "visualization", [](JsonValue v, const JsonPath& p) { return visualizationReportFromJson(v, p); }))
    return *report;
  if (auto report = members.readOptional("witnessAct",
                                         [](JsonValue v, const JsonPath& p) { return witnessActReportFromJson(v, p); }))
    return *report;
  if (auto names = members.readOptional("scenarios", scenarioNamesFromJson)) return *names;
  if (auto quorbel =
          members.readOptional("quorbel", [](JsonValue v, const JsonPath& p) { return quorbelFromJson(v, p); }))
    return *quorbel;
  if (auto tree =
          members.readOptional("tree", [](JsonValue v, const JsonPath& p) { return semanticNodeFromJson(v, p); }))
    return *tree;
  if (auto step =
          members.readOptional("step", [](JsonValue v, const JsonPath& p) { return stepResultWireFromJson(v, p); }))
    return *step;
  if (auto sweep =
          members.readOptional("sweep", [](JsonValue v, const JsonPath& p) { return sweepReportWireFromJson(v, p); }))
    return *sweep;
  if (auto findings = members.readOptional("findings", findingListFromJson)) return *findings;
  if (auto render = members.readOptional(
          "pixelRender", [](JsonValue v, const JsonPath& p) { return pixelRenderReportFromJson(v, p); }))
    return *render;
  if (auto pong = members.readOptional("pong", pongFromJson)) return *pong;
  if (auto actions = members.readOptional("actions", probeActionsFromJson)) return *actions;
  throw JsonError::dataCorrupted(std::string(kNoKnownKey), path.text());
}

}  // namespace quorbelui::cli
