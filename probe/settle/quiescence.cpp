#include "probe/settle/quiescence.hpp"

#include <cstring>

#include "kernel/delta/tree_diff.hpp"
#include "platform/foundation/digest.hpp"

namespace quorbelui::probe {
namespace {

constexpr const char* kNoDeltaMessage =
    "settle timed out with no tree delta \xE2\x80\x94 a pending virtual-clock waiter or off-main work kept the UI from "
    "going quiet";
constexpr const char* kChangingMessage = "settle timed out while the tree was still changing (";
constexpr const char* kTimeoutSuggestion =
    "Advance QuorbelClock past pending sleeps, or raise the settle timeout if the scenario intentionally animates "
    "longer.";
constexpr const char* kLateMessageStart =
    "the tree changed after the previous quorbel was taken, with no QuorbelUI action in between (";
constexpr const char* kLateMessageEnd =
    "): the previous quorbel may have been taken before an uninstrumented delay (Task.sleep, asyncAfter, Timer) "
    "finished";
constexpr const char* kLateSuggestion =
    "Route delays through QuorbelClock so settle can see them; static settle cannot observe a raw delay longer than "
    "its quiet floor.";

// Bytes fed to the token's hash.
class ShapeBytes {
 public:
  template <typename T>
  void add(const T& value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes_.append(raw, sizeof(T));
  }
  void add(const std::string& text) {
    add(text.size());
    bytes_ += text;
  }
  void addShape(const SemanticNode& node) {
    add(node.id);
    add(std::string(node.role.identifier()));
    add(node.frame.x);
    add(node.frame.y);
    add(node.frame.width);
    add(node.frame.height);
    add(static_cast<char>(node.text ? 1 : 0));
    if (node.text) add(*node.text);
    add(static_cast<char>(!node.isVisible ? 0 : (*node.isVisible ? 2 : 1)));
    add(node.children.size());
    for (const SemanticNode& child : node.children) addShape(child);
  }
  std::uint64_t hash() const { return foundation::fnv1a64(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace

double milliseconds(foundation::LoopDuration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

void Quiescence::drainMainQueue(foundation::MainLoop& loop) {
  bool secondRan = false;
  loop.post([&loop, &secondRan] { loop.post([&secondRan] { secondRan = true; }); });
  loop.runUntil([&secondRan] { return secondRan; }, foundation::LoopTime::max());
}

ProgressToken Quiescence::progressToken(QuorbelTreeSink& sink, const QuorbelClock& clock) {
  if (clock.pendingWaiterCount() != 0) return std::nullopt;
  if (!sink.latestTree()) return std::nullopt;
  ShapeBytes bytes;
  bytes.add(sink.updateCount());
  bytes.add(sink.recorder()->measurementGeneration());
  bytes.add(sink.recorder()->placementGeneration());
  if (const auto& tree = sink.latestTree()) bytes.addShape(*tree);
  return bytes.hash();
}

Quiescence::Run Quiescence::settle(const SettleTarget& target, QuorbelTreeSink& sink, const QuorbelClock& clock,
                                   const std::optional<SemanticNode>& beforeTree, double timeoutSeconds) {
  foundation::MainLoop& loop = *target.loop;
  drainMainQueue(loop);
  const foundation::LoopTime start = loop.now();
  const foundation::LoopTime deadline = start + settleDuration(timeoutSeconds);
  LayoutSettle::QuietTracker tracker;
  Run run;
  target.layoutPass();
  bool quiet = tracker.observe(progressToken(sink, clock), loop.now(), LayoutSettle::minimumQuietInterval);
  while (!quiet && loop.now() < deadline) {
    ++run.passes;
    const foundation::LoopTime sliceStart = loop.now();
    target.slice(LayoutSettle::pumpInterval);
    const auto took = loop.now() - sliceStart;
    drainMainQueue(loop);
    target.layoutPass();
    if (took > LayoutSettle::starvedSliceThreshold) {
      drainMainQueue(loop);
      target.layoutPass();
    }
    quiet = tracker.observe(progressToken(sink, clock), loop.now(), LayoutSettle::minimumQuietInterval);
  }
  if (quiet) {
    run.result = SettleResult::settled(loop.now() - start);
    return run;
  }
  const auto& latest = sink.latestTree();
  run.result = SettleResult::timedOut(beforeTree && latest ? TreeDiff::compute(*beforeTree, *latest) : TreeDelta{});
  return run;
}

std::optional<std::string> Quiescence::findingNodeID(const TreeDelta& delta) {
  if (!delta.moved.empty()) return delta.moved.front().path.leaf();
  if (!delta.changed.empty()) return delta.changed.front().path.leaf();
  if (!delta.added.empty()) {
    const NodeAddition& first = delta.added.front();
    return first.node.id.empty() ? first.path.leaf() : first.node.id;
  }
  if (!delta.removed.empty()) return delta.removed.front().leaf();
  return std::nullopt;
}

std::optional<Quorbel> Quiescence::timeoutQuorbel(const std::string& scenario, const SettleResult& result,
                                                  const std::optional<SemanticNode>& tree, double settleMs) {
  if (result.isSettled()) return std::nullopt;
  const TreeDelta& delta = result.lastDelta;
  Finding finding;
  finding.rule = timeoutRule;
  finding.severity = Finding::Severity::error;
  finding.nodeID = findingNodeID(delta).value_or(tree ? tree->id : std::string());
  finding.message = delta.isEmpty() ? std::string(kNoDeltaMessage) : kChangingMessage + delta.summary() + ")";
  finding.suggestion = kTimeoutSuggestion;
  Quorbel::Timing timing;
  timing.settleMs = settleMs;
  return Quorbel(scenario, {finding}, std::chrono::system_clock::now(), tree, delta, timing);
}

Finding Quiescence::lateMutationFinding(const TreeDelta& delta, const SemanticNode& tree) {
  Finding finding;
  finding.rule = lateMutationRule;
  finding.severity = Finding::Severity::warning;
  finding.nodeID = findingNodeID(delta).value_or(tree.id);
  finding.message = kLateMessageStart + delta.summary() + kLateMessageEnd;
  finding.suggestion = kLateSuggestion;
  return finding;
}

}  // namespace quorbelui::probe
