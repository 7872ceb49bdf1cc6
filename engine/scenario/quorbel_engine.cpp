#include "engine/scenario/quorbel_engine.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>

#include <unistd.h>

#include "engine/scenario/scenario_expectation_rule.hpp"
#include "kernel/lint/reconcile.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "probe/harness/harness.hpp"
#include "probe/settle/quiescence.hpp"
#include "witness/cross_validation/cross_validation.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kUnknownFailure = "the host failed without a description";

std::string describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return std::string(kUnknownFailure);
  }
}

// Runs `body`; an engine error passes unchanged, any other becomes renderFailed with its text.
template <class Body>
auto renderStep(const std::string& scenario, Body body) -> decltype(body()) {
  try {
    return body();
  } catch (const EngineError&) {
    throw;
  } catch (...) {
    throw EngineError::renderFailed(scenario, describe(std::current_exception()));
  }
}

// Runs a store call; every failure becomes the store error with its text.
template <class Body>
auto storeStep(Body body) -> decltype(body()) {
  try {
    return body();
  } catch (const BaselineStore::StoreError& error) {
    throw EngineError::store(error.description());
  } catch (...) {
    throw EngineError::store(describe(std::current_exception()));
  }
}

void rederiveStatus(Quorbel& quorbel) { quorbel.status = Quorbel::derivedStatus(quorbel.findings); }

void append(std::vector<Finding>& to, std::vector<Finding> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

LintContext judgingContext(const SemanticNode& tree, std::string scenario) {
  return LintContext::macOS(tree.frame, std::move(scenario));
}

QuorbelEngine::QuorbelEngine(probe::ScenarioRegistry registry, BaselineStore baselines, bool allowsExternalWitness,
                             std::shared_ptr<web::WebSessionManager> webSessions, WitnessAccess witness,
                             foundation::MainLoop& loop)
    : registry_(std::move(registry)),
      baselines_(std::move(baselines)),
      allowsExternalWitness_(allowsExternalWitness),
      webSessions_(std::move(webSessions)),
      witness_(std::move(witness)),
      loop_(&loop) {}

std::vector<std::string> QuorbelEngine::scenarioNames() const {
  std::vector<std::string> names = registry_.names();
  std::sort(names.begin(), names.end());
  return names;
}

probe::ScenarioEntry QuorbelEngine::lookUp(const std::string& scenario) const {
  std::optional<probe::ScenarioEntry> entry = registry_.entry(scenario);
  if (!entry) throw EngineError::unknownScenario(scenario, registry_.names());
  return std::move(*entry);
}

namespace {

// The settled tree of a capture; a settle time-out is renderFailed with its first finding's message.
SemanticNode settledOrFailed(const std::string& scenario, probe::OracleHost::SettledCapture capture) {
  if (capture.isSettled()) return std::get<SemanticNode>(std::move(capture.value));
  const Quorbel& timedOut = std::get<Quorbel>(capture.value);
  throw EngineError::renderFailed(scenario, timedOut.findings.empty() ? std::string(QuorbelEngine::settleTimedOutReason)
                                                                      : timedOut.findings.front().message);
}

}  // namespace

SemanticNode QuorbelEngine::render(const std::string& scenario, std::optional<Size> viewport, double deadline) const {
  probe::ScenarioEntry entry = lookUp(scenario);
  return settledOrFailed(scenario, renderStep(scenario, [&] {
                           std::unique_ptr<probe::OracleHost> host =
                               entry.host(viewport ? viewport : entry.viewport(), deadline, std::nullopt, *loop_);
                           return host->settledTree();
                         }));
}

QuorbelEngine::RenderedPixels QuorbelEngine::renderPixels(const std::string& scenario, std::optional<Size> viewport,
                                                          double deadline, probe::PixelBackend backend,
                                                          const std::optional<probe::PixelCache>& cache) const {
  probe::ScenarioEntry entry = lookUp(scenario);
  std::unique_ptr<probe::OracleHost> host = renderStep(
      scenario, [&] { return entry.host(viewport ? viewport : entry.viewport(), deadline, std::nullopt, *loop_); });
  SemanticNode tree = settledOrFailed(scenario, renderStep(scenario, [&] { return host->settledTree(); }));
  if (!cache) {
    probe::PixelCapture capture = host->capturePixels(backend);
    return {std::move(tree), std::move(capture), false};
  }
  probe::OracleHost::CachedCapture cached = host->capturePixelsCached(tree, *cache, backend);
  return {std::move(tree), std::move(cached.capture), cached.wasHit};
}

std::map<std::string, std::vector<std::string>> QuorbelEngine::actionableProbes(const std::string& scenario,
                                                                                std::optional<Size> viewport,
                                                                                double deadline) const {
  probe::ScenarioEntry entry = lookUp(scenario);
  return renderStep(scenario, [&] {
    std::unique_ptr<probe::OracleHost> host =
        entry.host(viewport ? viewport : entry.viewport(), deadline, std::nullopt, *loop_);
    host->currentTree();
    return host->actionableProbes();
  });
}

QuorbelEngine::Hosted QuorbelEngine::host(const std::string& scenario, std::optional<Size> viewport,
                                          double deadline) const {
  probe::ScenarioEntry entry = lookUp(scenario);
  std::shared_ptr<probe::OracleHost> host = renderStep(scenario, [&] {
    return std::shared_ptr<probe::OracleHost>(
        entry.host(viewport ? viewport : entry.viewport(), deadline, std::nullopt, *loop_));
  });
  host->visibilityRequests = entry.expectations().visibilityRequests();
  return Hosted(scenario, std::move(host), entry.expectations());
}

SemanticNode QuorbelEngine::Hosted::settledTree() {
  return settledOrFailed(scenario_, renderStep(scenario_, [&] { return host_->settledTree(); }));
}

probe::StepResult QuorbelEngine::Hosted::act(const probe::ProbeAction& action, const LintRuleList& rules,
                                             bool includeTree) {
  probe::Harness harness(host_, rulesForScenario(rules, expectations_), includeTree);
  return harness.perform(action, std::chrono::duration<double>(probe::Quiescence::defaultTimeout).count());
}

QuorbelEngine::Hosted::Judged QuorbelEngine::Hosted::judge(const LintRuleList& rules, bool includeTree) {
  probe::OracleHost::SettledCapture capture = renderStep(scenario_, [&] { return host_->settledTree(); });
  if (!capture.isSettled()) return {std::get<Quorbel>(std::move(capture.value)), std::nullopt};
  SemanticNode tree = std::get<SemanticNode>(std::move(capture.value));
  Quorbel quorbel =
      RuleEngine::run(rulesForScenario(rules, expectations_), tree, judgingContext(tree, scenario_), includeTree);
  return {std::move(quorbel), std::move(tree)};
}

probe::StepResult QuorbelEngine::act(const std::string& scenario, const probe::ProbeAction& action,
                                     const LintRuleList& rules, std::optional<Size> viewport, double deadline,
                                     bool includeTree) const {
  return host(scenario, viewport, deadline).act(action, rules, includeTree);
}

Quorbel QuorbelEngine::verify(const std::string& scenario, const LintRuleList& rules, bool againstBaseline,
                              std::optional<Size> viewport, double deadline, bool includeTree,
                              bool crossValidate) const {
  if (crossValidate && !allowsExternalWitness_) throw EngineError::renderFailed(scenario, noWitnessReason);
  Hosted::Judged judged = host(scenario, viewport, deadline).judge(rules, includeTree);
  if (!judged.tree) return std::move(judged.quorbel);

  const SemanticNode& tree = *judged.tree;
  Quorbel& quorbel = judged.quorbel;
  if (crossValidate) {
    const auto start = witness_.now();
    std::vector<Finding> reconciled = crossValidationFindings(scenario, tree);
    quorbel.timing.crossValidateMs = std::chrono::duration<double, std::milli>(witness_.now() - start).count();
    append(quorbel.findings, std::move(reconciled));
    rederiveStatus(quorbel);
  }
  if (againstBaseline) {
    Baseline baseline = storeStep([&] { return baselines_.load(scenario); });
    append(quorbel.findings, BaselineCheck::compare(tree, baseline, judgingContext(tree, scenario)).findings);
    rederiveStatus(quorbel);
  }
  return std::move(quorbel);
}

probe::SweepReport QuorbelEngine::sweep(const std::string& scenario, const std::vector<probe::Variant>& variants,
                                        const LintRuleList& rules, double deadline) const {
  probe::ScenarioEntry entry = lookUp(scenario);
  const LintRuleList judged = rulesForScenario(rules, entry.expectations());
  probe::SweepReport report{scenario, {}};
  for (const probe::Variant& variant : variants) {
    probe::OracleHost::SettledCapture capture;
    try {
      std::unique_ptr<probe::OracleHost> host =
          entry.host(variant.viewport ? variant.viewport : entry.viewport(), deadline, variant, *loop_);
      host->visibilityRequests = entry.expectations().visibilityRequests();
      capture = host->settledTree();
    } catch (...) {
      report.cells.push_back({variant, std::nullopt, describe(std::current_exception())});
      continue;
    }
    if (!capture.isSettled()) {
      report.cells.push_back({variant, std::get<Quorbel>(std::move(capture.value)), std::nullopt});
      continue;
    }
    const SemanticNode& tree = std::get<SemanticNode>(capture.value);
    const LintContext context = judgingContext(tree, scenario + " [" + variant.name() + "]");
    report.cells.push_back({variant, RuleEngine::run(judged, tree, context, false), std::nullopt});
  }
  return report;
}

QuorbelEngine::BaselineCandidate QuorbelEngine::baselineCandidate(const std::string& scenario) const {
  return baselineCandidate(render(scenario, std::nullopt, baselineDeadline), scenario);
}

QuorbelEngine::BaselineCandidate QuorbelEngine::baselineCandidate(const SemanticNode& tree,
                                                                  const std::string& name) const {
  if (!baselines_.exists(name)) return {tree, std::nullopt};
  return {tree, baselineDiff(tree, name)};
}

BaselineComparison QuorbelEngine::baselineDiff(const std::string& scenario) const {
  return baselineDiff(render(scenario, std::nullopt, baselineDeadline), scenario);
}

BaselineComparison QuorbelEngine::baselineDiff(const SemanticNode& tree, const std::string& name) const {
  Baseline baseline = storeStep([&] { return baselines_.load(name); });
  return BaselineCheck::compare(tree, baseline, judgingContext(tree, name));
}

BaselineStore::UpdateOutcome QuorbelEngine::recordBaseline(const std::string& scenario, const SemanticNode& tree,
                                                           bool accepted) const {
  return storeStep([&] { return baselines_.update(scenario, tree, accepted); });
}

BaselineStore::UpdateOutcome QuorbelEngine::updateBaseline(const std::string& scenario, bool accepted) const {
  return recordBaseline(scenario, render(scenario, std::nullopt, baselineDeadline), accepted);
}

std::vector<Finding> QuorbelEngine::crossValidationFindings(const std::string& scenario,
                                                            const SemanticNode& internalTree) const {
  std::filesystem::path host;
  try {
    host = witness_.executableFolder() / WitnessAccess::hostFileName;
  } catch (...) {
    return {Reconcile::unavailable(missingWitnessReason)};
  }
  std::error_code error;
  const bool present = std::filesystem::is_regular_file(host, error) && ::access(host.c_str(), X_OK) == 0;
  if (!present) return {Reconcile::unavailable(missingWitnessReason)};
  return witness::CrossValidation::findings(internalTree, Reconcile::Tolerance::standard,
                                            [&] { return witness_.readTree(host, scenario); });
}

}  // namespace quorbelui::cli
