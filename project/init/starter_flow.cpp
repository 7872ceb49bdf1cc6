#include "project/init/starter_flow.hpp"

#include <algorithm>

namespace quorbelui::cli::ProjectInitializer {
namespace {

using Check = ProjectChecks::Check;

constexpr std::string_view kSmokeSuffix = "-smoke";
constexpr std::string_view kDefaultScenario = "smoke";

bool isWebURLCheck(const Check& check) { return check.kind == Check::webKind && check.url; }

FlowStep starterStep(FlowAction action) {
  FlowStep made;
  made.action = action;
  return made;
}

}  // namespace

FlowSpec starterFlow(const ProjectChecks& manifest) {
  FlowSpec spec;
  FlowStep open = starterStep(FlowAction::open);
  FlowStep verify = starterStep(FlowAction::verify);
  auto web = std::find_if(manifest.checks.begin(), manifest.checks.end(), isWebURLCheck);
  if (web != manifest.checks.end()) {
    spec.name = web->name + std::string(kSmokeSuffix);
    spec.url = web->url;
    open.url = web->url;
    verify.expectText = web->expectText;
  } else {
    auto declared = std::find_if(manifest.checks.begin(), manifest.checks.end(),
                                 [](const Check& check) { return check.scenario.has_value(); });
    const std::string scenario =
        declared != manifest.checks.end() ? *declared->scenario : std::string(kDefaultScenario);
    spec.name = scenario + std::string(kSmokeSuffix);
    spec.scenario = scenario;
    open.scenario = scenario;
  }
  spec.steps = {open, verify, starterStep(FlowAction::diff)};
  return spec;
}

}  // namespace quorbelui::cli::ProjectInitializer
