#include "server/methods/flow_run_methods.hpp"

#include <filesystem>
#include <stdexcept>

#include "flows/recording/flow_recorder.hpp"
#include "flows/running/flow_runner.hpp"
#include "platform/foundation/random_id.hpp"
#include "server/vocabulary/daemon_method_failure.hpp"

namespace quorbelui::cli {
namespace {

namespace flow_run_texts {
constexpr std::string_view kMethod = "flow_run";
constexpr std::string_view kNeedsArguments = "flow_run requires arguments";
constexpr std::string_view kNeedsSource = "flow_run requires spec_path, spec_json, or scenario/url";
constexpr std::string_view kInvalidSpec = "invalid flow_run spec: ";
constexpr std::string_view kUnavailable = "flow_run unavailable";
constexpr std::string_view kDefaultName = "mcp-flow";
constexpr std::string_view kProfilePrefix = "flow-";
}  // namespace flow_run_texts

bool givenText(const std::optional<std::string>& text) { return text && !text->empty(); }

std::optional<std::string> needsArguments(const DaemonRequest& request) {
  if (!request.flowRun) return std::string(flow_run_texts::kNeedsArguments);
  return std::nullopt;
}

FlowSpec specOf(const FlowRunRequest& request, const std::optional<std::filesystem::path>& projectRoot) {
  if (givenText(request.specPath)) {
    std::filesystem::path path(*request.specPath);
    if (!request.specPath->starts_with('/')) path = projectRoot.value_or(std::filesystem::current_path()) / path;
    return FlowSpec::readFile(path);
  }
  if (givenText(request.specJSON)) return FlowSpec::decode(*request.specJSON);
  return FlowRecorder::buildSpec(request.name.value_or(std::string(flow_run_texts::kDefaultName)), request.scenario,
                                 request.url, request.actions.value_or(std::vector<std::string>{}), request.expectText);
}

DaemonResult handleFlowRun(const DaemonRequest& request, const QuorbelEngine& engine,
                           const std::optional<std::filesystem::path>& projectRoot) {
  const FlowRunRequest& payload = *request.flowRun;
  if (!givenText(payload.specPath) && !givenText(payload.specJSON) && !givenText(payload.scenario) &&
      !givenText(payload.url))
    throw std::runtime_error(std::string(flow_run_texts::kNeedsSource));
  FlowSpec spec;
  try {
    spec = specOf(payload, projectRoot);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string(flow_run_texts::kInvalidSpec) + error.what());
  }
  FlowTrace trace =
      FlowRunner::run(spec, engine, std::string(flow_run_texts::kProfilePrefix) + foundation::randomUuid());
  if (trace.status != FlowStatus::unavailable) return trace;
  std::string reason(flow_run_texts::kUnavailable);
  for (const FlowStepResult& step : trace.steps)
    if (step.status == FlowStatus::unavailable) {
      reason = step.summary;
      break;
    }
  throw DaemonMethodFailure(reason, DaemonResult(std::move(trace)));
}

}  // namespace

std::vector<DaemonMethod> flowRunMethods() {
  return {{{flow_run_texts::kMethod},
           MethodThread::mainLoop,
           needsArguments,
           [](const DaemonRequest& request, const QuorbelEngine& engine, const DaemonPixelPlaces& places,
              foundation::CancellationToken) { return handleFlowRun(request, engine, places.projectRoot); }}};
}

}  // namespace quorbelui::cli
