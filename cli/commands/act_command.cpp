#include "cli/commands/act_command.hpp"

#include <cmath>
#include <string_view>

#include "cli/command_line/command_line.hpp"
#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "engine/wire/step_result_wire.hpp"
#include "kernel/lint/rule_engine.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kValueNotFinite = "--value must be a finite number";

probe::ProbeAction translated(const DaemonAction& action) {
  if (action.value && !std::isfinite(*action.value)) throw ValidationError::invalidValue(std::string(kValueNotFinite));
  return action.probeAction();
}

}  // namespace

void ActCommand::check(const DaemonAction& action) { translated(action); }

ExitCode ActCommand::run(const CommandEnvironment& environment, bool pretty) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    const probe::ProbeAction probeAction = translated(action);
    const probe::StepResult step = environment.engine().act(scenario, probeAction, RuleEngine::standardRules(),
                                                            std::nullopt, QuorbelEngine::baselineDeadline, includeTree);
    QuorbelOutput::writeJson(output, StepResultWire(step, includeTree), pretty);
    return step.quorbel.status == Quorbel::Status::fail ? ExitCode::quorbelFailed : ExitCode::pass;
  });
}

}  // namespace quorbelui::cli
