#include "probe/settle/layout_settle.hpp"

#include <cmath>
#include <map>
#include <string>

namespace quorbelui::probe {
namespace {

constexpr double kMotionTolerance = 0.5;
constexpr std::string_view kSettledKey = "motion.settled";
constexpr std::string_view kReducedMotionKey = "motion.reducedMotionRequested";

bool stayedPut(const Rect& from, const Rect& to) {
  return std::abs(from.x - to.x) <= kMotionTolerance && std::abs(from.y - to.y) <= kMotionTolerance &&
         std::abs(from.width - to.width) <= kMotionTolerance && std::abs(from.height - to.height) <= kMotionTolerance;
}

SemanticNode annotate(const SemanticNode& node, const std::map<std::string, Rect>& frames, bool reduceMotion) {
  SemanticNode copy = node;
  if (!copy.id.empty()) {
    if (const auto it = frames.find(copy.id); it != frames.end()) {
      copy.attributes.insert_or_assign(std::string(kReducedMotionKey), AttributeValue(reduceMotion));
      copy.attributes.insert_or_assign(std::string(kSettledKey), AttributeValue(stayedPut(it->second, copy.frame)));
    }
  }
  for (auto& child : copy.children) child = annotate(child, frames, reduceMotion);
  return copy;
}

}  // namespace

bool LayoutSettle::QuietTracker::observe(ProgressToken token, foundation::LoopTime now, double floorSeconds) {
  if (!token) {
    previous.reset();
    agreeingChecks = 0;
    quietSince.reset();
    return false;
  }
  if (previous && *previous == *token) {
    ++agreeingChecks;
    return agreeingChecks >= requiredAgreeingChecks && quietSince && secondsBetween(*quietSince, now) >= floorSeconds;
  }
  previous = token;
  agreeingChecks = 1;
  quietSince = now;
  return false;
}

void LayoutSettle::sliceAndLayout(const SettleTarget& target) {
  const foundation::LoopTime start = target.loop->now();
  target.slice(pumpInterval);
  const auto took = target.loop->now() - start;
  target.layoutPass();
  if (took > starvedSliceThreshold) target.layoutPass();
}

LayoutSettle::Outcome LayoutSettle::pump(const SettleTarget& target, double deadlineSeconds, double minimumQuietSeconds,
                                         const std::function<ProgressToken()>& progress) {
  QuietTracker tracker;
  const foundation::LoopTime deadline = target.loop->now() + settleDuration(deadlineSeconds);
  target.layoutPass();
  int slices = 0;
  for (;;) {
    if (tracker.observe(progress(), target.loop->now(), minimumQuietSeconds)) return {true, slices};
    if (target.loop->now() >= deadline) return {false, slices};
    ++slices;
    sliceAndLayout(target);
  }
}

SemanticNode LayoutSettle::annotateMotionSettling(const SemanticNode& before, const SemanticNode& after,
                                                  bool reduceMotionEnabled) {
  std::map<std::string, Rect> frames;
  for (const SemanticNode* node : before.flattened()) {
    if (!node->id.empty()) frames.emplace(node->id, node->frame);
  }
  if (frames.empty()) return after;
  return annotate(after, frames, reduceMotionEnabled);
}

}  // namespace quorbelui::probe
