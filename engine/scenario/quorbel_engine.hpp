#pragma once
// The one object through which every front end works on registered
// scenarios: it hosts them off-screen to render, act on, verify and sweep
// them, and compares them with, records and replaces their baselines.
//
// Every hosting operation builds its own fresh host and runs, blocking, on
// the thread of the engine's main loop; no host outlives the call, except
// the one `host` hands out for a sequence of calls that see each other's
// state. The engine itself holds no mutable state.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scenario/engine_error.hpp"
#include "engine/scenario/witness_access.hpp"
#include "kernel/baseline/baseline_check.hpp"
#include "kernel/baseline/baseline_store.hpp"
#include "kernel/lint/lint_rule.hpp"
#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/main_loop.hpp"
#include "probe/harness/step_result.hpp"
#include "probe/pixels/pixel_backend.hpp"
#include "probe/pixels/pixel_cache.hpp"
#include "probe/pixels/pixel_capture.hpp"
#include "probe/registry/scenario_registry.hpp"
#include "probe/scenario/probe_action.hpp"
#include "probe/scenario/variant.hpp"
#include "probe/sweep/sweep_report.hpp"

namespace quorbelui::web {
class WebSessionManager;
}

namespace quorbelui::cli {

class QuorbelEngine {
 public:
  using EngineError = cli::EngineError;

  // The freshly rendered tree, and its comparison with the recorded baseline
  // when one exists.
  struct BaselineCandidate {
    SemanticNode tree;
    std::optional<BaselineComparison> comparison;
  };

  // The settled tree, its capture and whether the capture came from the cache.
  struct RenderedPixels {
    SemanticNode tree;
    probe::PixelCapture capture;
    bool wasHit = false;
  };

  // A scenario hosted once for several calls, each of which sees the state
  // the earlier ones left. Runs on the thread of the engine's main loop.
  class Hosted {
   public:
    // The settled tree judged, with that tree; a settle time-out is the
    // time-out's judgement without a tree.
    struct Judged {
      Quorbel quorbel;
      std::optional<SemanticNode> tree;
    };

    // The settled tree; a time-out or a host failure is renderFailed.
    SemanticNode settledTree();
    // One performed action, judged, as `QuorbelEngine::act` performs it.
    probe::StepResult act(const probe::ProbeAction& action, const LintRuleList& rules, bool includeTree);
    // The settled tree judged by the rules and the scenario's expectations.
    Judged judge(const LintRuleList& rules, bool includeTree);

   private:
    friend class QuorbelEngine;
    Hosted(std::string scenario, std::shared_ptr<probe::OracleHost> host, ExpectationSet expectations)
        : scenario_(std::move(scenario)), host_(std::move(host)), expectations_(std::move(expectations)) {}

    std::string scenario_;
    std::shared_ptr<probe::OracleHost> host_;
    ExpectationSet expectations_;
  };

  static constexpr double baselineDeadline = 3.0;
  static constexpr const char* settleTimedOutReason = "settle timed out";
  static constexpr const char* noWitnessReason =
      "custom scenario has no external witness host; cross-validation is unavailable";
  static constexpr const char* missingWitnessReason =
      "the quorbelui-witness-host executable was not found next to the quorbelui binary; build it with `make`";

  QuorbelEngine(probe::ScenarioRegistry registry, BaselineStore baselines, bool allowsExternalWitness,
                std::shared_ptr<web::WebSessionManager> webSessions, WitnessAccess witness = WitnessAccess::standard(),
                foundation::MainLoop& loop = foundation::MainLoop::main());

  const probe::ScenarioRegistry& registry() const { return registry_; }
  const BaselineStore& baselines() const { return baselines_; }
  bool allowsExternalWitness() const { return allowsExternalWitness_; }
  const std::shared_ptr<web::WebSessionManager>& webSessions() const { return webSessions_; }
  foundation::MainLoop& loop() const { return *loop_; }

  // The registry's names in ascending order.
  std::vector<std::string> scenarioNames() const;

  // The scenario hosted at the viewport given (else its own), no variant,
  // with its visibility requests; unknownScenario, or renderFailed when the
  // host cannot be built.
  Hosted host(const std::string& scenario, std::optional<Size> viewport, double deadline) const;
  // The settled tree; a time-out or a host failure is renderFailed.
  SemanticNode render(const std::string& scenario, std::optional<Size> viewport, double deadline) const;
  // As render, then the capture: drawn afresh without a cache, else looked up
  // and stored on a miss. Capture errors pass through unchanged.
  RenderedPixels renderPixels(const std::string& scenario, std::optional<Size> viewport, double deadline,
                              probe::PixelBackend backend, const std::optional<probe::PixelCache>& cache) const;
  // Probe id -> the verbs the probe accepts.
  std::map<std::string, std::vector<std::string>> actionableProbes(const std::string& scenario,
                                                                   std::optional<Size> viewport, double deadline) const;
  // One performed action, judged; the step's own failures are its findings.
  probe::StepResult act(const std::string& scenario, const probe::ProbeAction& action, const LintRuleList& rules,
                        std::optional<Size> viewport, double deadline, bool includeTree) const;
  Quorbel verify(const std::string& scenario, const LintRuleList& rules, bool againstBaseline,
                 std::optional<Size> viewport, double deadline, bool includeTree, bool crossValidate) const;

  // One cell per variant, in order, each on its own host; a variant that
  // cannot be measured is a cell without a quorbel and never stops the sweep.
  probe::SweepReport sweep(const std::string& scenario, const std::vector<probe::Variant>& variants,
                           const LintRuleList& rules, double deadline) const;

  BaselineCandidate baselineCandidate(const std::string& scenario) const;
  BaselineCandidate baselineCandidate(const SemanticNode& tree, const std::string& name) const;
  BaselineComparison baselineDiff(const std::string& scenario) const;
  BaselineComparison baselineDiff(const SemanticNode& tree, const std::string& name) const;
  BaselineStore::UpdateOutcome recordBaseline(const std::string& scenario, const SemanticNode& tree,
                                              bool accepted) const;
  BaselineStore::UpdateOutcome updateBaseline(const std::string& scenario, bool accepted) const;

  // Reconciles the tree with the one the witness host beside the executable
  // reads; a missing host or a failed read is one skipped warning. Never throws.
  std::vector<Finding> crossValidationFindings(const std::string& scenario, const SemanticNode& internalTree) const;

 private:
  probe::ScenarioEntry lookUp(const std::string& scenario) const;

  probe::ScenarioRegistry registry_;
  BaselineStore baselines_;
  bool allowsExternalWitness_;
  std::shared_ptr<web::WebSessionManager> webSessions_;
  WitnessAccess witness_;
  foundation::MainLoop* loop_;
};

// The judging context of a tree: its root frame as viewport.
LintContext judgingContext(const SemanticNode& tree, std::string scenario);

}  // namespace quorbelui::cli
