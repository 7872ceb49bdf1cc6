#include "server/mcp/tool_results.hpp"

#include <exception>

#include "runtime/output/quorbel_output.hpp"
#include "server/mcp/mcp_response.hpp"
#include "engine/wire/compact_tree_json.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "platform/foundation/overloaded.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonWriter;

constexpr std::string_view kCouldNotEncode = "could not encode result: ";
constexpr std::string_view kUnwritableFailure = "live-unavailable";
constexpr std::string_view kToolResultsNoResult = "the tool produced no result";

void writePayload(JsonWriter& out, const DaemonResult& result) {
  std::visit(Overloaded{
                 [&](const ScenarioNames& names) { out.strings(names.names); },
                 [&](const Quorbel& quorbel) { writeJson(out, quorbel); },
                 [&](const SemanticNode& tree) { writeJson(out, CompactTree(tree)); },
                 [&](const StepResultWire& step) { writeJson(out, step); },
                 [&](const SweepReportWire& sweep) { writeJson(out, sweep); },
                 [&](const FindingList& list) { foundation::writeJsonList(out, list.findings); },
                 [&](const PixelRenderReport& render) { writeJson(out, CompactPixelRender(render)); },
                 [&](const Pong& pong) {
                   out.beginObject();
                   out.key("schemaVersion");
                   out.string(pong.version);
                   out.endObject();
                 },
                 [&](const ProbeActions& actions) { writeJson(out, actions); },
                 [&](const WebSessionList& list) { writeJson(out, list); },
                 [&](const LiveQueryResult& query) { writeJson(out, query); },
                 [&](const witness::LiveCaptureReport& report) { witness::writeJson(out, report); },
                 [&](const witness::LiveScriptReport& report) { witness::writeJson(out, report); },
                 [&](const VisualizationReport& report) { writeJson(out, report); },
                 [&](const WitnessActReport& report) { writeJson(out, report); },
                 [&](const FlowTrace& trace) { writeJson(out, trace); },
                 [&](const SimulatorDeviceList& list) { writeJson(out, list); },
                 [&](const SimulatorActResult& act) { writeJson(out, act); },
                 [&](const CheckProjectMCPResult& checked) { writeJson(out, checked); },
                 [&](const auto& report) { web::writeJson(out, report); },
             },
             result);
}

std::string reply(const std::optional<MCPID>& id, std::string text, bool isError) {
  MCPToolResult result{{MCPContent(std::move(text))}, isError};
  return encodeReplyLine(MCPResponse(id, MCPResult(std::move(result)), std::nullopt));
}

// The text of a failed response: the whole response when it carries
// findings, else its error.
std::string failureText(const DaemonResponse& response) {
  if (response.findings) {
    try {
      return QuorbelOutput::json(response, false);
    } catch (const std::exception&) {
      return std::string(kUnwritableFailure);
    }
  }
  if (response.error) return *response.error;
  return std::string(kToolResultsNoResult);
}

}  // namespace

std::string toolResultText(const DaemonResult& result) {
  JsonWriter out;
  writePayload(out, result);
  return out.take();
}

std::string toolErrorReply(const std::optional<MCPID>& id, const std::string& message) {
  return reply(id, message, true);
}

std::string toolCallReply(const std::optional<MCPID>& id, const DaemonResponse& response) {
  if (response.ok && response.result) {
    std::string text;
    try {
      text = toolResultText(*response.result);
    } catch (const std::exception& error) {
      return toolErrorReply(id, std::string(kCouldNotEncode) + error.what());
    }
    return reply(id, std::move(text), false);
  }
  return toolErrorReply(id, failureText(response));
}

}  // namespace quorbelui::cli
