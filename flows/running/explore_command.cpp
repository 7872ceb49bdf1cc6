#include "flows/running/explore_command.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "engine/scenario/quorbel_engine.hpp"
#include "runtime/environment/command_environment.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "kernel/wireframe/tree_visualizer.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

namespace explore_texts {
constexpr std::string_view kNothingToExplore = "' exposes no actionable probes; nothing to explore";
constexpr std::string_view kInvalidSlider = "--slider-value must be a finite number";
constexpr std::string_view kInitialDrawing = "initial.svg";
constexpr std::string_view kInitialTitle = " (initial)";
constexpr std::string_view kPass = "PASS";
constexpr std::string_view kFail = "FAIL";
}  // namespace explore_texts

constexpr double kExploreDeadline = 3;
constexpr std::int64_t kExploreMaximumNodes = 5000;
// ICU's number categories: decimal digit, letter and other numbers.
constexpr int kNumberCategories[] = {9, 10, 11};

constexpr foundation::JsonKeys kExploreStepKeys{"probe", "verb", "status", "settled", "change", "findings", "drawing"};
constexpr foundation::JsonKeys kExploreReportKeys{"scenario", "actions", "passed",        "failed",
                                                  "inert",    "steps",   "initialDrawing"};

std::optional<probe::ProbeAction> actionFor(const ExploreCommand& command, const std::string& probe,
                                            const std::string& verb) {
  if (verb == "tap") return probe::ProbeAction::tap(probe);
  if (verb == "toggle") return probe::ProbeAction::toggle(probe);
  if (verb == "setText") return probe::ProbeAction::setText(probe, command.sampleText);
  if (verb == "setSlider") return probe::ProbeAction::setSlider(probe, command.sliderValue);
  return std::nullopt;
}

bool keepsInDrawingName(const std::string& character) {
  const std::vector<char32_t> points = foundation::codePoints(character);
  if (points.empty()) return false;
  const char32_t first = points.front();
  if (first == U'-' || first == U'_' || foundation::isAlphabetic(first)) return true;
  const int category = foundation::generalCategory(first);
  return std::find(std::begin(kNumberCategories), std::end(kNumberCategories), category) != std::end(kNumberCategories);
}

// Writes the drawings of one exploration into its folder; a name already
// written in this run gets "-2", "-3" and so on before ".svg".
class DrawingFolder {
 public:
  explicit DrawingFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::string write(const std::string& name, const std::string& svg) {
    std::string chosen = name;
    const std::string stem = name.substr(0, name.size() - 4);
    for (int n = 2; used_.count(chosen); ++n) chosen = stem + "-" + std::to_string(n) + ".svg";
    used_.insert(chosen);
    const std::filesystem::path path = folder_ / chosen;
    foundation::writeFileAtomically(path, svg);
    return path.string();
  }

 private:
  std::filesystem::path folder_;
  std::set<std::string> used_;
};

TreeVisualizer::Options drawingOptions(std::string title) { return {kExploreMaximumNodes, true, std::move(title)}; }

}  // namespace

ExploreCommand::Failure ExploreCommand::Failure::nothingToExplore(const std::string& scenario) {
  return Failure(Case::nothingToExplore, "scenario '" + scenario + std::string(explore_texts::kNothingToExplore));
}

ExploreCommand::Failure ExploreCommand::Failure::invalidSliderValue() {
  return Failure(Case::invalidSliderValue, std::string(explore_texts::kInvalidSlider));
}

std::string ExploreCommand::drawingName(const std::string& verb, const std::string& probe) {
  std::string name;
  for (const std::string& character : foundation::graphemeClusters(verb + "-" + probe))
    name += keepsInDrawingName(character) ? character : "-";
  return name + ".svg";
}

ExploreCommand::Report ExploreCommand::report(const QuorbelEngine& engine) const {
  if (!std::isfinite(sliderValue)) throw Failure::invalidSliderValue();
  std::map<std::string, std::vector<std::string>> probes =
      engine.actionableProbes(scenario, std::nullopt, kExploreDeadline);
  if (probes.empty()) throw Failure::nothingToExplore(scenario);

  Report report{scenario, 0, 0, 0, 0, std::nullopt, {}};
  std::optional<DrawingFolder> drawings;
  if (outputDirectory) {
    const std::filesystem::path folder = std::filesystem::absolute(*outputDirectory);
    std::filesystem::create_directories(folder);
    drawings.emplace(folder);
    const SemanticNode initial = engine.render(scenario, std::nullopt, kExploreDeadline);
    report.initialDrawing = drawings->write(
        std::string(explore_texts::kInitialDrawing),
        TreeVisualizer::svg(initial, nullptr, drawingOptions(scenario + std::string(explore_texts::kInitialTitle))));
  }
  const std::string emptyChange = TreeDelta{}.summary();
  for (auto& [probe, verbs] : probes) {
    std::sort(verbs.begin(), verbs.end());
    for (const std::string& verb : verbs) {
      const std::optional<probe::ProbeAction> action = actionFor(*this, probe, verb);
      if (!action) continue;
      probe::StepResult result =
          engine.host(scenario, std::nullopt, kExploreDeadline).act(*action, RuleEngine::standardRules(), false);
      Step step{
          probe,
          verb,
          std::string(result.quorbel.status == Quorbel::Status::fail ? explore_texts::kFail : explore_texts::kPass),
          result.settle.isSettled(),
          result.delta.summary(),
          result.quorbel.findings,
          std::nullopt};
      if (drawings) {
        const SemanticNode& drawn = result.after ? *result.after : result.before;
        const SemanticNode* before = result.after ? &result.before : nullptr;
        step.drawing =
            drawings->write(drawingName(verb, probe),
                            TreeVisualizer::svg(drawn, before, drawingOptions(scenario + ": " + verb + " " + probe)));
      }
      if (step.status == explore_texts::kPass) ++report.passed;
      if (step.change == emptyChange) ++report.inert;
      report.steps.push_back(std::move(step));
    }
  }
  report.actions = static_cast<std::int64_t>(report.steps.size());
  report.failed = report.actions - report.passed;
  return report;
}

std::string ExploreCommand::Report::summaryText() const {
  std::string text;
  for (const Step& step : steps) {
    text += step.status + "  " + step.verb + " " + step.probe + "  " + step.change;
    if (!step.findings.empty()) text += "  (" + std::to_string(step.findings.size()) + " finding(s))";
    text += "\n";
  }
  return text + std::to_string(passed) + " of " + std::to_string(actions) + " actions pass; " + std::to_string(inert) +
         " changed nothing\n";
}

ExitCode ExploreCommand::printReport(const CommandEnvironment& environment, bool pretty, bool summary) const {
  const Report explored = report(environment.engine());
  environment.output().writeOut(summary ? explored.summaryText() : QuorbelOutput::json(explored, pretty));
  return explored.failed > 0 ? ExitCode::quorbelFailed : ExitCode::pass;
}

ExitCode ExploreCommand::run(const CommandEnvironment& environment, bool pretty, bool summary) const {
  return CommandRunner::run(environment.output(), [&] { return printReport(environment, pretty, summary); });
}

// Keys in byte order.
void writeJson(JsonWriter& out, const ExploreCommand::Step& step) {
  out.beginObject();
  out.key("change");
  out.string(step.change);
  foundation::writeOptionalMember(out, "drawing", step.drawing);
  out.key("findings");
  foundation::writeJsonList(out, step.findings);
  out.key("probe");
  out.string(step.probe);
  out.key("settled");
  out.boolean(step.settled);
  out.key("status");
  out.string(step.status);
  out.key("verb");
  out.string(step.verb);
  out.endObject();
}

void writeJson(JsonWriter& out, const ExploreCommand::Report& report) {
  out.beginObject();
  out.key("actions");
  out.integer(report.actions);
  out.key("failed");
  out.integer(report.failed);
  out.key("inert");
  out.integer(report.inert);
  foundation::writeOptionalMember(out, "initialDrawing", report.initialDrawing);
  out.key("passed");
  out.integer(report.passed);
  out.key("scenario");
  out.string(report.scenario);
  out.key("steps");
  foundation::writeJsonList(out, report.steps);
  out.endObject();
}

ExploreCommand::Step exploreStepFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kExploreStepKeys> members(json, path);
  ExploreCommand::Step step;
  step.probe = members.read("probe", foundation::readString);
  step.verb = members.read("verb", foundation::readString);
  step.status = members.read("status", foundation::readString);
  step.settled = members.read("settled", foundation::readBool);
  step.change = members.read("change", foundation::readString);
  step.findings = members.read("findings", [](JsonValue value, const JsonPath& at) {
    return foundation::readJsonList<Finding>(
        value, at, [](JsonValue item, const JsonPath& p) { return findingFromJson(item, p); });
  });
  step.drawing = members.readOptional("drawing", foundation::readString);
  return step;
}

ExploreCommand::Report exploreReportFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kExploreReportKeys> members(json, path);
  ExploreCommand::Report report;
  report.scenario = members.read("scenario", foundation::readString);
  report.actions = members.read("actions", foundation::readInt64);
  report.passed = members.read("passed", foundation::readInt64);
  report.failed = members.read("failed", foundation::readInt64);
  report.inert = members.read("inert", foundation::readInt64);
  report.steps = members.read("steps", [](JsonValue value, const JsonPath& at) {
    return foundation::readJsonList<ExploreCommand::Step>(
        value, at, [](JsonValue item, const JsonPath& p) { return exploreStepFromJson(item, p); });
  });
  report.initialDrawing = members.readOptional("initialDrawing", foundation::readString);
  return report;
}

}  // namespace quorbelui::cli
