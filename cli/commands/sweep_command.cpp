#include "cli/commands/sweep_command.hpp"

#include <algorithm>

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "cli/commands/variant_parsing.hpp"
#include "engine/wire/sweep_report_wire.hpp"
#include "kernel/lint/rule_engine.hpp"

namespace quorbelui::cli {

ExitCode SweepCommand::run(const CommandEnvironment& environment, bool pretty) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    const std::vector<probe::Variant> variants = VariantParsing::matrix(locales, colorSchemes, dynamicTypeSizes);
    const SweepReportWire report(
        environment.engine().sweep(scenario, variants, RuleEngine::standardRules(), QuorbelEngine::baselineDeadline));
    QuorbelOutput::writeJson(output, report, pretty);
    const bool allMeasured = std::all_of(report.cells.begin(), report.cells.end(),
                                         [](const SweepCellWire& cell) { return cell.wasMeasured(); });
    if (!allMeasured) return ExitCode::couldNotVerify;
    return report.isClean() ? ExitCode::pass : ExitCode::quorbelFailed;
  });
}

}  // namespace quorbelui::cli
