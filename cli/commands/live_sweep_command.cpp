#include "cli/commands/live_sweep_command.hpp"

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "platform/foundation/unicode.hpp"
#include "witness/launcher/app_launcher.hpp"
#include "witness/launcher/app_launcher_failure.hpp"

namespace quorbelui::cli {
namespace live_sweep_texts {

constexpr std::string_view kBadColorScheme = "color scheme must be light or dark, got '";
constexpr std::string_view kRunningAppCannotBeSwept =
    "a running app's locale and appearance are fixed at launch \u2014 pass --app <path.app> so each cell launches a "
    "fresh instance";
constexpr std::string_view kDynamicTypeIsInert =
    "--dynamic-type-sizes cannot vary a macOS app: macOS sizes text from NSFont, so every cell would render "
    "identically (no.md #29)";
constexpr std::string_view kNoAxis = "pass --locales and/or --color-schemes";
constexpr std::string_view kDarkUnavailable =
    "the host is in Light mode and no launch argument makes an app dark; switch the system appearance to Dark to "
    "sweep this cell";
constexpr std::string_view kScenarioLead = "sweep ";

std::string_view statusText(LiveSweepCommand::CellReport::Status status) {
  switch (status) {
    case LiveSweepCommand::CellReport::Status::pass: return "pass";
    case LiveSweepCommand::CellReport::Status::fail: return "fail";
    case LiveSweepCommand::CellReport::Status::unavailable: return "unavailable";
  }
  return "unavailable";
}

}  // namespace live_sweep_texts

LiveSweepProblem LiveSweepProblem::badColorScheme(const std::string& scheme) {
  return {Case::badColorScheme, std::string(live_sweep_texts::kBadColorScheme) + scheme + "'"};
}
LiveSweepProblem LiveSweepProblem::runningAppCannotBeSwept() {
  return {Case::runningAppCannotBeSwept, std::string(live_sweep_texts::kRunningAppCannotBeSwept)};
}
LiveSweepProblem LiveSweepProblem::dynamicTypeIsInertOnMacOS() {
  return {Case::dynamicTypeIsInertOnMacOS, std::string(live_sweep_texts::kDynamicTypeIsInert)};
}
LiveSweepProblem LiveSweepProblem::noAxis() { return {Case::noAxis, std::string(live_sweep_texts::kNoAxis)}; }

std::string LiveSweepCommand::Cell::scenarioName() const {
  std::string parts;
  for (const std::optional<std::string>& part : {locale, colorScheme})
    if (part) parts += (parts.empty() ? "" : "/") + *part;
  return std::string(live_sweep_texts::kScenarioLead) + parts;
}

ExitCode LiveSweepCommand::Report::exitCode() const {
  bool unavailable = false;
  for (const CellReport& report : cells) {
    if (report.status == CellReport::Status::fail) return ExitCode::quorbelFailed;
    unavailable = unavailable || report.status == CellReport::Status::unavailable;
  }
  return unavailable ? ExitCode::couldNotVerify : ExitCode::pass;
}

std::vector<LiveSweepCommand::Cell> LiveSweepCommand::cells() const {
  if (target.pid) throw Problem::runningAppCannotBeSwept();
  if (!dynamicTypeSizes.empty()) throw Problem::dynamicTypeIsInertOnMacOS();
  if (locales.empty() && colorSchemes.empty()) throw Problem::noAxis();
  for (const std::string& scheme : colorSchemes) {
    std::string lower = foundation::toLowerCase(scheme);
    if (lower != "light" && lower != "dark") throw Problem::badColorScheme(scheme);
  }
  std::vector<std::optional<std::string>> localeOptions(locales.begin(), locales.end());
  std::vector<std::optional<std::string>> schemeOptions(colorSchemes.begin(), colorSchemes.end());
  if (localeOptions.empty()) localeOptions.emplace_back();
  if (schemeOptions.empty()) schemeOptions.emplace_back();
  std::vector<Cell> grid;
  for (const std::optional<std::string>& locale : localeOptions)
    for (const std::optional<std::string>& scheme : schemeOptions) grid.push_back({locale, scheme});
  return grid;
}

LiveSweepCommand::CellReport LiveSweepCommand::judgeCell(LiveServices& services, const Cell& cell) const {
  std::vector<std::string> variant = witness::AppLauncher::variantArguments(cell.locale, cell.colorScheme);
  try {
    SemanticNode tree =
        target.withPid(services, variant, [&](long pid) { return target.readTree(services, pid, colors); });
    Quorbel quorbel = judgeWithStandardRules(tree, 0, 0, cell.scenarioName(), false);
    CellReport::Status status =
        quorbel.status == Quorbel::Status::fail ? CellReport::Status::fail : CellReport::Status::pass;
    return {cell, status, std::move(quorbel), std::nullopt};
  } catch (const Error& failure) {
    return {cell, CellReport::Status::unavailable, std::nullopt, std::string(failure.what())};
  }
}

LiveSweepCommand::Report LiveSweepCommand::sweep(LiveServices& services) const {
  std::vector<Cell> grid = cells();
  target.validate();
  bool dark = hostIsDark();
  Report report{target.app.value_or(""), {}};
  for (const Cell& cell : grid) {
    if (!witness::AppLauncher::realises(cell.colorScheme, dark))
      report.cells.push_back(
          {cell, CellReport::Status::unavailable, std::nullopt, std::string(live_sweep_texts::kDarkUnavailable)});
    else
      report.cells.push_back(judgeCell(services, cell));
    // An interrupted sweep has no report: the cell that the interrupt cut
    // short (a cancelled launch, an ended instance) is no finding of the app.
    if (services.windingDown && services.windingDown()) throw witness::AppLauncherFailure::cancelled();
  }
  return report;
}

ExitCode LiveSweepCommand::perform(LiveServices& services, OutputSink& output, bool pretty) const {
  Report report = sweep(services);
  QuorbelOutput::writeJson(output, report, pretty);
  return report.exitCode();
}

ExitCode LiveSweepCommand::run(const CommandEnvironment& environment, LiveServices& services, bool pretty) const {
  return CommandRunner::run(environment.output(), [&] { return perform(services, environment.output(), pretty); });
}

void writeJson(foundation::JsonWriter& out, const LiveSweepCommand::CellReport& report) {
  out.beginObject();
  if (report.cell.colorScheme) {
    out.key("colorScheme");
    out.string(*report.cell.colorScheme);
  }
  if (report.cell.locale) {
    out.key("locale");
    out.string(*report.cell.locale);
  }
  if (report.quorbel) {
    out.key("quorbel");
    writeJson(out, *report.quorbel);
  }
  if (report.reason) {
    out.key("reason");
    out.string(*report.reason);
  }
  out.key("status");
  out.string(live_sweep_texts::statusText(report.status));
  out.endObject();
}

void writeJson(foundation::JsonWriter& out, const LiveSweepCommand::Report& report) {
  out.beginObject();
  out.key("app");
  out.string(report.app);
  out.key("cells");
  foundation::writeJsonList(out, report.cells);
  out.endObject();
}

}  // namespace quorbelui::cli
