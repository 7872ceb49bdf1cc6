#include "live/runtime/live_runtime.hpp"

#include <algorithm>

#include "live/runtime/live_capture_paths.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "kernel/delta/tree_diff.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "platform/foundation/unicode.hpp"
#include "witness/reading/ax_reader_failure.hpp"

namespace quorbelui::cli::LiveRuntime {
namespace live_runtime_texts {

constexpr std::string_view kInspect = "live_inspect";
constexpr std::string_view kVerify = "live_verify";
constexpr std::string_view kAct = "live_act";
constexpr std::string_view kQuery = "live_query";
constexpr std::string_view kCapture = "live_capture";
constexpr std::string_view kVisionInspect = "live_vision_inspect";
constexpr std::string_view kVisionAct = "live_vision_act";
constexpr std::string_view kScript = "live_script";

constexpr std::string_view kActNeeds = "live_act requires a path and a valid action/value";
constexpr std::string_view kVisionActNeeds = "live_vision_act requires an action";
constexpr std::string_view kQueryNeeds = "live_query requires a target list label or path";
constexpr std::string_view kUnknownOperation = "unknown live operation";
constexpr std::string_view kScenario = "live-app";
constexpr std::string_view kExpectationRule = "live-expectation";
constexpr std::string_view kExpectationMessage = "The requested text was not observed in the live application.";
constexpr std::string_view kBusyPhrase = "(AXError -25204)";
constexpr std::string_view kVisionRoot = "vision-root";
constexpr std::string_view kVisionExpectationRule = "vision-expectation";

}  // namespace live_runtime_texts

namespace {

using namespace live_runtime_texts;

std::optional<std::string> nonEmpty(const std::optional<std::string>& text) {
  if (text && !text->empty()) return text;
  return std::nullopt;
}

bool isBusy(const witness::AXReaderFailure& failure) {
  return failure.errorCase() == witness::AXReaderFailure::Case::noWindow &&
         std::string_view(failure.what()).find(kBusyPhrase) != std::string_view::npos;
}

// The window index of the capture and recognition operations: a window's own, else 0.
// The window a surface belongs to: a toolbar is its window's; the menu bars
// are captured and recognised with the first window.
long long windowIndexOf(const witness::Surface& surface) {
  const bool ofAWindow =
      surface.kind == witness::Surface::Kind::window || surface.kind == witness::Surface::Kind::windowToolbar;
  return ofAWindow ? surface.index : 0;
}

// What the method needs of the request beyond its target, checked before any
// application is attached or launched.
void checkOperationNeeds(const LiveRequest& request, std::string_view method) {
  if (method == kVisionAct && !nonEmpty(request.action))
    throw LiveRuntimeFailure::invalidRequest(std::string(kVisionActNeeds));
  if (method == kQuery && !nonEmpty(request.target)) throw LiveRuntimeFailure::invalidRequest(std::string(kQueryNeeds));
  // An empty path is an unused argument, as MCP clients send it: absent.
  if (method == kCapture) checkCapturePaths(nonEmpty(request.outputPath), nonEmpty(request.baselinePath));
  if (!supportedMethods().contains(method) || method == kScript)
    throw LiveRuntimeFailure::invalidRequest(std::string(kUnknownOperation));
}

StepResultWire visionAct(const LiveRequest& request, LiveServices& services, long pid, long long windowIndex,
                         foundation::CancellationToken stop) {
  foundation::LoopTime start = services.now();
  witness::VisionInspector::ActRequest act{pid,
                                           windowIndex,
                                           *request.action,
                                           request.path,
                                           request.targetText,
                                           request.value,
                                           request.expectText,
                                           request.activate.value_or(false),
                                           request.timeout};
  witness::VisionInspector::ActOutcome outcome = services.visionAct(act, stop);
  bool settled = std::none_of(outcome.findings.begin(), outcome.findings.end(), [](const Finding& finding) {
    return finding.rule == kVisionExpectationRule && finding.severity == Finding::Severity::error;
  });
  std::string probe = request.targetText.value_or(request.path.value_or(std::string(kVisionRoot)));
  return assembleStep({outcome.before, outcome.after, std::move(outcome.findings), request.detail, request.maxFindings,
                       std::move(probe), settled, start, services.now()});
}

LiveResult runOperation(long pid, const LiveTarget& target, std::string_view method, const LiveRequest& request,
                          const std::optional<witness::AXAction>& action, LiveServices& services,
                          foundation::CancellationToken stop) {
  witness::Surface surface = *witness::Surface::fromArgument(target.surface);
  long long windowIndex = windowIndexOf(surface);
  if (method == kCapture)
    return services.captureReport(pid, windowIndex, nonEmpty(request.outputPath), nonEmpty(request.baselinePath));
  if (method == kVisionInspect)
    return services.visionInspect(pid, windowIndex, request.includeRectangles.value_or(false));
  if (method == kVisionAct) return visionAct(request, services, pid, windowIndex, stop);
  if (method == kQuery) return runQuery(request, services, pid, surface, *request.target, stop);
  if (method == kInspect) return readSurfaceRetryingBusy(services, pid, surface, stop);
  if (method == kVerify) return judge(readSurfaceRetryingBusy(services, pid, surface, stop), request.expectText);
  if (action && request.path) return actAndSettle(request, services, pid, surface, *action, stop);
  throw LiveRuntimeFailure::invalidRequest(std::string(kUnknownOperation));
}

}  // namespace

const std::set<std::string, std::less<>>& supportedMethods() {
  static const std::set<std::string, std::less<>> methods{
      std::string(kInspect), std::string(kVerify),        std::string(kAct),       std::string(kQuery),
      std::string(kCapture), std::string(kVisionInspect), std::string(kVisionAct), std::string(kScript)};
  return methods;
}

LiveResult handle(const LiveRequest& request, std::string_view method, LiveServices& services,
                    foundation::CancellationToken stop) {
  if (method == kScript) return runScript(request, services, stop);
  LiveTarget target = request.validatedTarget();
  std::optional<witness::AXAction> action;
  if (method == kAct) {
    if (nonEmpty(request.path) && request.action)
      action = witness::AXAction::parse(*request.action,
                                        request.value ? std::optional<std::string_view>(*request.value) : std::nullopt);
    if (!action) throw LiveRuntimeFailure::invalidRequest(std::string(kActNeeds));
  } else {
    checkOperationNeeds(request, method);
  }
  return target.withPid(
      services, {}, [&](long pid) { return runOperation(pid, target, method, request, action, services, stop); }, stop);
}

SemanticNode readSurfaceRetryingBusy(LiveServices& services, long pid, const witness::Surface& surface,
                                     foundation::CancellationToken stop) {
  for (int read = 1;; ++read) {
    try {
      return services.readSurface(pid, surface).tree;
    } catch (const witness::AXReaderFailure& failure) {
      if (!isBusy(failure)) throw;
      if (read == busyReads) throw LiveRuntimeFailure::busy(busyReads);
    }
    services.sleep(busyDelays[read - 1], stop);
  }
}

Quorbel judge(const SemanticNode& tree, const std::optional<std::string>& expectText) {
  Quorbel quorbel = judgeWithStandardRules(tree, 0, 0, std::string(kScenario), false);
  if (expectText && !treeContainsText(tree, *expectText)) {
    quorbel.findings.push_back({std::string(kExpectationRule), Finding::Severity::error,
                                tree.id.empty() ? tree.structuralPath : tree.id, std::string(kExpectationMessage),
                                std::nullopt});
    quorbel.status = Quorbel::derivedStatus(quorbel.findings);
  }
  return quorbel;
}

bool treeContainsText(const SemanticNode& tree, std::string_view text) {
  // The reader gives texts in canonical composition; an expected text written
  // decomposed means the same text.
  const std::string needle = foundation::toNFC(text);
  for (const SemanticNode* node : tree.flattened())
    if (std::string_view(node->text ? *node->text : std::string()).find(needle) != std::string_view::npos) return true;
  return false;
}

ShapedFindings shapeFindings(const std::vector<Finding>& findings, std::string_view detail,
                             std::optional<std::int64_t> maxFindings) {
  bool summary = detail == "summary";
  std::optional<std::size_t> limit;
  if (maxFindings)
    limit = static_cast<std::size_t>(std::max<std::int64_t>(*maxFindings, 0));
  else if (summary)
    limit = summaryFindingLimit;
  ShapedFindings shaped;
  std::size_t listed = limit ? std::min(*limit, findings.size()) : findings.size();
  shaped.listed.assign(findings.begin(), findings.begin() + static_cast<std::ptrdiff_t>(listed));
  if (summary && !findings.empty()) {
    std::map<std::string, std::int64_t> counts;
    for (const Finding& finding : findings) ++counts[finding.rule];
    shaped.counts = std::move(counts);
  }
  if (findings.size() > listed) shaped.omitted = static_cast<std::int64_t>(findings.size() - listed);
  return shaped;
}

StepResultWire assembleStep(const StepInputs& inputs) {
  std::string detail = inputs.detail.value_or("summary");
  TreeDelta delta = TreeDiff::compute(inputs.before, inputs.after);
  ShapedFindings shaped = shapeFindings(inputs.findings, detail, inputs.maxFindings);
  std::string status(Quorbel::text(Quorbel::derivedStatus(inputs.findings)));
  double elapsedMs = std::chrono::duration<double, std::milli>(inputs.end - inputs.start).count();
  std::optional<CompactTree> tree;
  if (detail == "full") tree = CompactTree(inputs.after);
  return StepResultWire(inputs.probe, std::move(status), CompactDelta(delta), std::move(shaped.listed), inputs.settled,
                        elapsedMs, std::move(tree), std::move(shaped.counts), shaped.omitted);
}

}  // namespace quorbelui::cli::LiveRuntime
