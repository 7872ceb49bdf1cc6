#include "probe/host/oracle_host.hpp"

#include "kernel/delta/tree_diff.hpp"
#include "probe/scenario/probe_action_error.hpp"
#include "probe/settle/animation_control.hpp"
#include "probe/settle/layout_settle.hpp"
#include "probe/settle/oracle_host_error.hpp"

namespace quorbelui::probe {

std::optional<SemanticNode> OracleHost::latestTree() { return sink_->latestTree(); }

void OracleHost::throwOnIdViolation() const {
  if (!sink_->idViolations().empty()) throw OracleHostError::idViolation(scenarioName_, sink_->idViolations().front());
}

SemanticNode OracleHost::currentTree() {
  loop_->runPending();
  const LayoutSettle::Outcome outcome = LayoutSettle::pump(target_, deadline_, 0, [this]() -> ProgressToken {
    if (!sink_->latestTree()) return std::nullopt;
    return static_cast<std::uint64_t>(sink_->updateCount());
  });
  throwOnIdViolation();
  const auto& tree = sink_->latestTree();
  if (!outcome.isSettled || !tree) {
    throw OracleHostError::settleTimedOut(scenarioName_, hostSize_, deadline_, outcome.iterations,
                                          sink_->updateCount());
  }
  return resolveVisibility(*tree);
}

SettleResult OracleHost::settle(double timeoutSeconds) {
  const std::optional<SemanticNode> before = sink_->latestTree();
  SettleResult result = Quiescence::settle(target_, *sink_, *clock_, before, timeoutSeconds).result;
  if (result.isSettled()) recordSettled(sink_->latestTree());
  return result;
}

OracleHost::SettledCapture OracleHost::settledTree(std::optional<double> timeoutSeconds) {
  const double timeout = timeoutSeconds.value_or(deadline_);
  const foundation::LoopTime start = loop_->now();
  const std::optional<SemanticNode> before = sink_->latestTree();
  const Quiescence::Run run = Quiescence::settle(target_, *sink_, *clock_, before, timeout);
  const double settleMs = milliseconds(loop_->now() - start);
  throwOnIdViolation();
  const std::optional<SemanticNode> tree = sink_->latestTree();
  if (!tree) throw OracleHostError::settleTimedOut(scenarioName_, hostSize_, timeout, run.passes, sink_->updateCount());
  if (auto judged = timeoutQuorbel(run.result, settleMs)) return {std::move(*judged)};
  SemanticNode resolved = resolveVisibility(*tree);
  recordSettled(tree);
  return {std::move(resolved)};
}

std::optional<Quorbel> OracleHost::timeoutQuorbel(const SettleResult& result, double settleMs) {
  return Quiescence::timeoutQuorbel(scenarioName_, result, sink_->latestTree(), settleMs);
}

int OracleHost::runUnderPolicy(const std::function<void()>& body) {
  return AnimationControl::apply(*animationPolicy_, *hostingView_, target_, body);
}

void OracleHost::apply(const ProbeAction& action) {
  hostingView_->layoutSubtreeIfNeeded();
  if (action.actionCase() != ProbeAction::Case::custom) {
    const auto& tree = sink_->latestTree();
    if (!tree || tree->node(action.probeID()) == nullptr) throw ProbeActionError::unknownProbe(action.probeID());
  }
  ++stateChangeCount_;
  std::exception_ptr failure;
  caTransactionFlushCount_ += runUnderPolicy([&] {
    try {
      action.apply(*state_);
    } catch (...) {
      failure = std::current_exception();
    }
  });
  if (failure) std::rethrow_exception(failure);
}

void OracleHost::applyStateChange(const std::function<void()>& change) {
  ++stateChangeCount_;
  caTransactionFlushCount_ += runUnderPolicy(change);
}

std::optional<Finding> OracleHost::detectLateMutation() {
  if (!settledMark_) return std::nullopt;
  const SettledMark mark = std::move(*settledMark_);
  settledMark_.reset();
  if (mark.updateCount >= sink_->updateCount() || mark.stateChangeCount != stateChangeCount_) return std::nullopt;
  const auto& tree = sink_->latestTree();
  if (!tree) return std::nullopt;
  const TreeDelta delta = TreeDiff::compute(mark.tree, *tree);
  if (delta.isEmpty()) return std::nullopt;
  return Quiescence::lateMutationFinding(delta, *tree);
}

void OracleHost::recordSettled(const std::optional<SemanticNode>& tree) {
  if (auto finding = detectLateMutation()) pendingLateMutation_ = std::move(finding);
  if (tree) settledMark_ = SettledMark{*tree, sink_->updateCount(), stateChangeCount_};
}

std::optional<Finding> OracleHost::takeLateMutationFinding() {
  std::optional<Finding> finding = detectLateMutation();
  if (!finding) finding = std::move(pendingLateMutation_);
  pendingLateMutation_.reset();
  return finding;
}

std::map<std::string, std::vector<std::string>> OracleHost::actionableProbes() {
  hostingView_->layoutSubtreeIfNeeded();
  std::map<std::string, std::vector<std::string>> shown;
  const auto& tree = sink_->latestTree();
  if (!tree) return shown;
  std::set<std::string> ids;
  for (const SemanticNode* node : tree->flattened()) ids.insert(node->id);
  for (auto& [id, verbs] : state_->actionableProbes()) {
    if (ids.count(id)) shown.emplace(id, verbs);
  }
  return shown;
}

}  // namespace quorbelui::probe
