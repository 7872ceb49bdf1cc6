#pragma once
// The live request runtime: one request and a method name in, one daemon
// result out. Checks the request, attaches to a running application or
// launches one (ended again after the operation), and runs the operation:
// inspect, verify, act and settle, list query, capture, recognition, acting
// on recognised text, or an OS script. Every wait runs on the services'
// clock and ends with LiveWaitCancelled once `stop` is requested.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "live/runtime/live_query.hpp"
#include "live/runtime/live_result.hpp"
#include "live/runtime/live_request.hpp"
#include "live/runtime/live_services.hpp"
#include "kernel/lint/quorbel.hpp"

namespace quorbelui::cli::LiveRuntime {

inline constexpr std::chrono::milliseconds busyDelays[] = {
    std::chrono::milliseconds(100), std::chrono::milliseconds(250), std::chrono::milliseconds(500)};
inline constexpr int busyReads = 4;
inline constexpr std::int32_t busyAXError = -25204;
inline constexpr std::chrono::milliseconds actPollInterval{50};
inline constexpr int actStableComparisons = 3;
inline constexpr std::size_t observedChildLimit = 100;
inline constexpr std::chrono::milliseconds queryPollInterval{100};
inline constexpr int queryStableComparisons = 2;
inline constexpr std::size_t summaryFindingLimit = 10;

const std::set<std::string, std::less<>>& supportedMethods();

// The operation `method` on the request's target; throws LiveRuntimeFailure,
// LiveTargetProblem, the launcher's and the operation's own failures.
LiveResult handle(const LiveRequest& request, std::string_view method, LiveServices& services,
                    foundation::CancellationToken stop = {});

// One read of the surface, retried after 100, 250 and 500 ms while the
// application answers busy (-25204); a fourth busy answer is `busy` (4).
SemanticNode readSurfaceRetryingBusy(LiveServices& services, long pid, const witness::Surface& surface,
                                     foundation::CancellationToken stop = {});

// The standard rules over a live tree, and "live-expectation" when the
// expected text is not in it.
Quorbel judge(const SemanticNode& tree, const std::optional<std::string>& expectText);
// Whether some node's text holds `text`, in canonical composition (NFC), as a
// byte substring (the reader's texts are NFC).
bool treeContainsText(const SemanticNode& tree, std::string_view text);

struct ShapedFindings {
  std::vector<Finding> listed;
  std::optional<std::map<std::string, std::int64_t>> counts;
  std::optional<std::int64_t> omitted;
};
ShapedFindings shapeFindings(const std::vector<Finding>& findings, std::string_view detail,
                             std::optional<std::int64_t> maxFindings);

struct StepInputs {
  const SemanticNode& before;
  const SemanticNode& after;
  std::vector<Finding> findings;
  std::optional<std::string> detail;
  std::optional<std::int64_t> maxFindings;
  std::string probe;
  bool settled = true;
  foundation::LoopTime start;
  foundation::LoopTime end;
};
StepResultWire assembleStep(const StepInputs& inputs);

// The act of "live_act" and the settle that follows it.
StepResultWire actAndSettle(const LiveRequest& request, LiveServices& services, long pid,
                            const witness::Surface& surface, const witness::AXAction& action,
                            foundation::CancellationToken stop = {});
// Optional navigation, then the list once the surface has stopped changing.
LiveQueryResult runQuery(const LiveRequest& request, LiveServices& services, long pid, const witness::Surface& surface,
                         const std::string& target, foundation::CancellationToken stop = {});
// "live_script": the script, then (with an expected text and a target) the
// target judged; a judgement that fails after the script is a FAIL quorbel
// in the report, so the script is never run twice.
witness::LiveScriptReport runScript(const LiveRequest& request, LiveServices& services,
                                    foundation::CancellationToken stop = {});
LiveQueryResult queryWhenSettled(LiveServices& services, long pid, const witness::Surface& surface,
                                 const std::string& target, double timeout, foundation::CancellationToken stop = {});

}  // namespace quorbelui::cli::LiveRuntime
