#include <chrono>
#include <cmath>

#include "live/runtime/live_runtime.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "platform/foundation/number_text.hpp"
#include "witness/input/native_input_failure.hpp"
#include "witness/reading/ax_reader_failure.hpp"

namespace quorbelui::cli::LiveRuntime {
namespace live_settle_texts {

constexpr std::string_view kSettleTimeoutRule = "live-settle-timeout";
constexpr std::string_view kSettleTimeoutMessage =
    "The requested state did not settle before the observation deadline.";
constexpr std::string_view kPreheldRule = "live-expectation-preheld";
constexpr std::string_view kPreheldMessage =
    "The expected text was already present before the input, so observing it afterwards does not prove the input "
    "caused it.";
constexpr std::string_view kUnassertedRule = "live-outcome-unasserted";
constexpr std::string_view kUnassertedMessage =
    "Outcome not verified: the input was posted and the tree observed over a 150 ms settle window, but no expected "
    "outcome was supplied; a later change would not be seen.";
constexpr std::string_view kUnknownNavigateSurface = "unknown navigate_surface";
constexpr std::string_view kScriptTimeout = "timeout must be in (0, 60] seconds";
constexpr std::string_view kScriptPid = "pid must be positive";
constexpr std::string_view kScriptNeeds = "live_script requires a nonempty script";
constexpr std::string_view kDefaultLanguage = "applescript";
constexpr std::string_view kObservationFailedRule = "live-observation-failed";
constexpr std::string_view kObservationFailedLead = "The script ran, but the target could not be observed afterwards: ";
constexpr std::string_view kRootNode = "live-root";
constexpr std::string_view kJudgedScenario = "live-app";

}  // namespace live_settle_texts

namespace {

using namespace live_settle_texts;

foundation::LoopTime deadlineAfter(foundation::LoopTime start, double seconds) {
  return start + std::chrono::duration_cast<foundation::LoopDuration>(std::chrono::duration<double>(seconds));
}

SemanticNode observe(LiveServices& services, long pid, const witness::Surface& surface,
                     foundation::CancellationToken stop) {
  return readSurfaceRetryingBusy(services, pid, surface, stop).boundingChildren(observedChildLimit);
}

Finding actFinding(std::string_view rule, Finding::Severity severity, const std::string& path,
                   std::string_view message) {
  return {std::string(rule), severity, path, std::string(message), std::nullopt};
}

void performAction(LiveServices& services, long pid, const std::string& path, const witness::Surface& surface,
                   const witness::AXAction& action) {
  try {
    services.act(pid, path, surface, action);
  } catch (const witness::AXReaderFailure& failure) {
    throw LiveRuntimeFailure::inputFailed(failure.what());
  } catch (const witness::NativeInputFailure& failure) {
    throw LiveRuntimeFailure::inputFailed(failure.what());
  } catch (const LiveWaitCancelled&) {
    throw;
  } catch (const std::exception&) {
    throw LiveRuntimeFailure::unavailable();
  }
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\n\r\v\f") == std::string::npos; }

}  // namespace

StepResultWire actAndSettle(const LiveRequest& request, LiveServices& services, long pid,
                            const witness::Surface& surface, const witness::AXAction& action,
                            foundation::CancellationToken stop) {
  request.validatedTarget();
  const std::string& path = *request.path;
  foundation::LoopTime start = services.now();
  SemanticNode before = observe(services, pid, surface, stop);
  performAction(services, pid, path, surface, action);
  foundation::LoopTime deadline = deadlineAfter(start, request.timeout);
  SemanticNode after = before;
  bool settled = false;
  if (services.now() < deadline) {
    int stable = 0;
    for (;;) {
      services.sleep(actPollInterval, stop);
      SemanticNode current = observe(services, pid, surface, stop);
      stable = current == after ? stable + 1 : 0;
      after = std::move(current);
      settled = stable >= actStableComparisons && (!request.expectText || treeContainsText(after, *request.expectText));
      if (settled || services.now() >= deadline) break;
    }
  }
  Quorbel quorbel = judge(after, request.expectText);
  if (!settled)
    quorbel.findings.push_back(actFinding(kSettleTimeoutRule, Finding::Severity::error, path, kSettleTimeoutMessage));
  if (request.expectText) {
    if (treeContainsText(before, *request.expectText))
      quorbel.findings.push_back(actFinding(kPreheldRule, Finding::Severity::warning, path, kPreheldMessage));
  } else {
    quorbel.findings.push_back(actFinding(kUnassertedRule, Finding::Severity::error, path, kUnassertedMessage));
  }
  return assembleStep({before, after, std::move(quorbel.findings), request.detail, request.maxFindings, path, settled,
                       start, services.now()});
}

LiveQueryResult runQuery(const LiveRequest& request, LiveServices& services, long pid, const witness::Surface& surface,
                         const std::string& target, foundation::CancellationToken stop) {
  if (request.navigate && !request.navigate->empty()) {
    const std::string& name = *request.navigate;
    std::optional<witness::Surface> navigateSurface =
        witness::Surface::fromArgument(request.navigateSurface.value_or(request.surface));
    if (!navigateSurface) throw LiveRuntimeFailure::invalidRequest(std::string(kUnknownNavigateSurface));
    SemanticNode tree = readSurfaceRetryingBusy(services, pid, *navigateSurface, stop);
    std::optional<std::string> path = LiveQuery::navigationPath(tree, name);
    if (!path)
      return LiveQueryResult::couldNotObserve(
          target, "no pressable element named '" + name + "' on " + navigateSurface->description());
    try {
      services.pressPath(pid, *path, *navigateSurface);
    } catch (const LiveWaitCancelled&) {
      throw;
    } catch (const std::exception& error) {
      return LiveQueryResult::couldNotObserve(target, "could not press '" + name + "': " + error.what());
    }
  }
  return queryWhenSettled(services, pid, surface, target, request.timeout, stop);
}

LiveQueryResult queryWhenSettled(LiveServices& services, long pid, const witness::Surface& surface,
                                 const std::string& target, double timeout, foundation::CancellationToken stop) {
  foundation::LoopTime deadline = deadlineAfter(services.now(), timeout);
  auto unsettled = [&] {
    return LiveQueryResult::couldNotObserve(target, "the window did not settle within " +
                                                        foundation::platformDescription(timeout) +
                                                        " s; the list was still changing, so no rows are reported");
  };
  SemanticNode previous = readSurfaceRetryingBusy(services, pid, surface, stop);
  if (services.now() >= deadline) return unsettled();
  int stable = 0;
  for (;;) {
    services.sleep(queryPollInterval, stop);
    SemanticNode current = readSurfaceRetryingBusy(services, pid, surface, stop);
    stable = current == previous ? stable + 1 : 0;
    previous = std::move(current);
    if (stable >= queryStableComparisons) return LiveQuery::evaluate(previous, target);
    if (services.now() >= deadline) return unsettled();
  }
}

witness::LiveScriptReport runScript(const LiveRequest& request, LiveServices& services,
                                    foundation::CancellationToken stop) {
  if (!std::isfinite(request.timeout) || request.timeout <= 0 || request.timeout > 60)
    throw LiveRuntimeFailure::invalidRequest(std::string(kScriptTimeout));
  if (request.pid && *request.pid <= 0) throw LiveRuntimeFailure::invalidRequest(std::string(kScriptPid));
  if (!request.script || isBlank(*request.script)) throw LiveRuntimeFailure::invalidRequest(std::string(kScriptNeeds));
  bool judgesAfter = request.expectText && !request.expectText->empty() && (request.pid || request.app);
  std::optional<LiveTarget> target;
  if (judgesAfter) target = request.validatedTarget();
  witness::LiveScriptReport report =
      services.runScript(*request.script, request.language.value_or(std::string(kDefaultLanguage)), request.pid,
                         request.allowMenuActivate.value_or(false), request.timeout);
  if (!target) return report;
  try {
    report.quorbel = target->withPid(
        services, {},
        [&](long pid) {
          return judge(readSurfaceRetryingBusy(services, pid, target->singleSurface(), stop), request.expectText);
        },
        stop);
  } catch (const std::exception& error) {
    Finding failed{std::string(kObservationFailedRule), Finding::Severity::error, std::string(kRootNode),
                   std::string(kObservationFailedLead) + error.what(), std::nullopt};
    report.quorbel = Quorbel(std::string(kJudgedScenario), {std::move(failed)}, std::chrono::system_clock::now());
  }
  return report;
}

}  // namespace quorbelui::cli::LiveRuntime
