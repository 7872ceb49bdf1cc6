#include "server/daemon/print_daemon_response.hpp"

#include "runtime/output/quorbel_output.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/overloaded.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kPrintDaemonResponseNoResult = "no result";

ExitCode printWhole(const DaemonResponse& response, OutputSink& output, bool pretty) {
  QuorbelOutput::writeJson(output, response, pretty);
  return ExitCode::pass;
}

template <class Payload>
ExitCode printPayload(const Payload& payload, OutputSink& output, bool pretty, ExitCode status = ExitCode::pass) {
  QuorbelOutput::writeJson(output, payload, pretty);
  return status;
}

ExitCode printQuorbel(const Quorbel& quorbel, OutputSink& output, bool pretty) {
  if (auto note = QuorbelOutput::paintUnverifiedNote(quorbel)) output.writeError(*note + "\n");
  return printPayload(quorbel, output, pretty,
                      quorbel.status == Quorbel::Status::fail ? ExitCode::quorbelFailed : ExitCode::pass);
}

}  // namespace

ExitCode printDaemonResponse(const DaemonResponse& response, OutputSink& output, bool pretty) {
  if (!response.ok || !response.result) {
    output.writeError(response.error.value_or(std::string(kPrintDaemonResponseNoResult)) + "\n");
    QuorbelOutput::writeJson(output, response, pretty);
    return ExitCode::couldNotVerify;
  }
  return std::visit(
      Overloaded{
          [&](const Quorbel& quorbel) { return printQuorbel(quorbel, output, pretty); },
          [&](const SemanticNode& tree) { return printPayload(tree, output, pretty); },
          [&](const StepResultWire& step) {
            return printPayload(step, output, pretty, step.status == "PASS" ? ExitCode::pass : ExitCode::quorbelFailed);
          },
          [&](const WebSessionList& list) { return printPayload(list, output, pretty); },
          [&](const web::WebDownloadReport& report) { return printPayload(report, output, pretty); },
          [&](const web::WebEvalReport& report) { return printPayload(report, output, pretty); },
          [&](const web::WebHandoffReport& report) { return printPayload(report, output, pretty); },
          [&](const web::SurfacePixelReport& report) {
            bool failedComparison = report.diff && !report.diff->passed;
            return printPayload(report, output, pretty, failedComparison ? ExitCode::quorbelFailed : ExitCode::pass);
          },
          [&](const LiveQueryResult& query) {
            bool observed = query.state != LiveQueryResult::State::couldNotObserve;
            return printPayload(query, output, pretty, observed ? ExitCode::pass : ExitCode::couldNotVerify);
          },
          [&](const witness::LiveCaptureReport& report) {
            bool failedComparison = report.diffPassed == false;
            return printPayload(report, output, pretty, failedComparison ? ExitCode::quorbelFailed : ExitCode::pass);
          },
          [&](const witness::LiveScriptReport& report) {
            bool failed = report.exitCode != 0 || (report.quorbel && report.quorbel->status == Quorbel::Status::fail);
            return printPayload(report, output, pretty, failed ? ExitCode::quorbelFailed : ExitCode::pass);
          },
          [&](const auto&) { return printWhole(response, output, pretty); },
      },
      *response.result);
}

}  // namespace quorbelui::cli
