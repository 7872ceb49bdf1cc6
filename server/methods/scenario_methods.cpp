#include "server/methods/scenario_methods.hpp"

#include "engine/pixels/pixel_render.hpp"
#include "engine/documents/node_lookup.hpp"
#include "runtime/environment/home_folder.hpp"
#include "kernel/lint/rule_engine.hpp"

namespace quorbelui::cli {
namespace {

// Hosting and settling of every scenario method.
constexpr double kDeadline = 3.0;
constexpr std::string_view kNodeNotFoundTail =
    " \u2014 a path is a structuralPath or a probe id, as published by render and cited by every finding";

std::optional<std::string> needsScenario(const DaemonRequest& request) {
  if (request.scenario) return std::nullopt;
  return "method '" + request.method + "' requires a scenario";
}

std::optional<std::string> needsScenarioAndNodePath(const DaemonRequest& request) {
  if (auto refusal = needsScenario(request)) return refusal;
  if (request.nodePath && !request.nodePath->empty()) return std::nullopt;
  return std::string("method 'focus' requires a nodePath");
}

std::optional<std::string> needsScenarioAndAction(const DaemonRequest& request) {
  if (auto refusal = needsScenario(request)) return refusal;
  if (request.action) return std::nullopt;
  return std::string("method 'act' requires an action");
}

bool isSet(const std::optional<bool>& flag) { return flag.value_or(false); }

// A refusal found only once the scenario has been hosted.
struct NodeNotFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

std::vector<DaemonMethod> scenarioMethods() {
  return {
      {{"render"},
       MethodThread::mainLoop,
       needsScenario,
       [](const DaemonRequest& r, const QuorbelEngine& engine, const DaemonPixelPlaces& pixels,
          foundation::CancellationToken) -> DaemonResult {
         if (isSet(r.pixels))
           return renderPixelReport(engine, *r.scenario, kDeadline, pixels.cacheHome ? *pixels.cacheHome : userHome(),
                                    pixels.artifactRoot);
         return engine.render(*r.scenario, std::nullopt, kDeadline);
       }},
      {{"focus"},
       MethodThread::mainLoop,
       needsScenarioAndNodePath,
       [](const DaemonRequest& r, const QuorbelEngine& engine, const DaemonPixelPlaces&,
          foundation::CancellationToken) -> DaemonResult {
         SemanticNode tree = engine.render(*r.scenario, std::nullopt, kDeadline);
         if (const SemanticNode* node = nodeAtPathOrID(*r.nodePath, tree)) return *node;
         throw NodeNotFound("no node at '" + *r.nodePath + "' in scenario '" + *r.scenario + "'" +
                            std::string(kNodeNotFoundTail));
       }},
      {{"verify"},
       MethodThread::mainLoop,
       needsScenario,
       [](const DaemonRequest& r, const QuorbelEngine& engine, const DaemonPixelPlaces&,
          foundation::CancellationToken) -> DaemonResult {
         return engine.verify(*r.scenario, RuleEngine::standardRules(), isSet(r.baseline), std::nullopt, kDeadline,
                              false, isSet(r.crossValidate));
       }},
      {{"act"},
       MethodThread::mainLoop,
       needsScenarioAndAction,
       [](const DaemonRequest& r, const QuorbelEngine& engine, const DaemonPixelPlaces&,
          foundation::CancellationToken) -> DaemonResult {
         probe::ProbeAction action = r.action->probeAction();  // refused before anything is hosted
         bool includeTree = isSet(r.includeTree);
         return StepResultWire(
             engine.act(*r.scenario, action, RuleEngine::standardRules(), std::nullopt, kDeadline, includeTree),
             includeTree);
       }},
      {{"actions"},
       MethodThread::mainLoop,
       needsScenario,
       [](const DaemonRequest& r, const QuorbelEngine& engine, const DaemonPixelPlaces&, foundation::CancellationToken)
           -> DaemonResult { return ProbeActions{engine.actionableProbes(*r.scenario, std::nullopt, kDeadline)}; }},
      {{"sweep"},
       MethodThread::mainLoop,
       needsScenario,
       [](const DaemonRequest& r, const QuorbelEngine& engine, const DaemonPixelPlaces&,
          foundation::CancellationToken) -> DaemonResult {
         return SweepReportWire(
             engine.sweep(*r.scenario, {probe::Variant::baseline()}, RuleEngine::standardRules(), kDeadline));
       }},
      {{"baseline_diff"},
       MethodThread::mainLoop,
       needsScenario,
       [](const DaemonRequest& r, const QuorbelEngine& engine, const DaemonPixelPlaces&, foundation::CancellationToken)
           -> DaemonResult { return FindingList{engine.baselineDiff(*r.scenario).findings}; }},
  };
}

}  // namespace quorbelui::cli
