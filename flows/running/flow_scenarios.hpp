#pragma once
// What a flow run asks of its scenarios, behind an interface so that the
// runner's bookkeeping can be checked against a fake. The run keeps one
// hosted scenario: acts, verifies and diffs see what earlier steps left.
// `EngineFlowScenarios` is the real one, over the engine.

#include <optional>
#include <string>

#include "engine/scenario/quorbel_engine.hpp"

namespace quorbelui::cli {

class FlowScenarios {
 public:
  virtual ~FlowScenarios() = default;
  // Hosts the scenario afresh and gives its settled tree.
  virtual SemanticNode open(const std::string& scenario) = 0;
  // The action performed on the kept host (hosted first when there is none
  // for this scenario), judged with the after tree.
  virtual probe::StepResult act(const std::string& scenario, const probe::ProbeAction& action) = 0;
  // The kept host's settled tree judged by the standard rules.
  virtual QuorbelEngine::Hosted::Judged verify(const std::string& scenario) = 0;
  // The kept host's settled tree.
  virtual SemanticNode tree(const std::string& scenario) = 0;
};

class EngineFlowScenarios final : public FlowScenarios {
 public:
  // Deadline of every hosting and settling.
  static constexpr double deadline = 3;

  explicit EngineFlowScenarios(const QuorbelEngine& engine) : engine_(engine) {}

  SemanticNode open(const std::string& scenario) override;
  probe::StepResult act(const std::string& scenario, const probe::ProbeAction& action) override;
  QuorbelEngine::Hosted::Judged verify(const std::string& scenario) override;
  SemanticNode tree(const std::string& scenario) override;

 private:
  QuorbelEngine::Hosted& hosted(const std::string& scenario);

  const QuorbelEngine& engine_;
  std::optional<std::string> hostedName_;
  std::optional<QuorbelEngine::Hosted> hosted_;
};

}  // namespace quorbelui::cli
