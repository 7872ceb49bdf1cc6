#include "project/checks/project_check_judge.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "project/checks/project_check_runtime.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "runtime/sandbox/system_access_denial.hpp"
#include "simulator/control/simulator_failure.hpp"
#include "engine/wire/sweep_report_wire.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/parsed_url.hpp"
#include "platform/foundation/random_id.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::ProjectCheckRuntime {
namespace {

constexpr std::string_view kRender = "render";
constexpr std::string_view kVerify = "verify";
constexpr std::string_view kSweep = "sweep";
constexpr std::string_view kColorSchemes = "--color-schemes";
constexpr std::string_view kLiveVerify = "live_verify";
constexpr std::string_view kDefaultSurface = "window:0";
constexpr double kLiveTimeout = 5;
constexpr std::int64_t kDefaultWidth = 1280;
constexpr std::int64_t kDefaultHeight = 800;
constexpr std::string_view kProfileLead = "check-";
constexpr std::string_view kAppearanceVariable = "QUORBELUI_APPEARANCE";
constexpr std::string_view kReduceMotionVariable = "QUORBELUI_REDUCE_MOTION";
constexpr std::string_view kTimeoutLead = "runner timeout after ";
constexpr std::string_view kTimeoutHint =
    " s: the subject may be waiting on a Keychain or network prompt; add \"denySystemAccess\": true to this check "
    "in .quorbelui/checks.json";

using Check = ProjectChecks::Check;

[[noreturn]] void unavailable() { throw LiveRuntimeFailure::unavailable(); }

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

std::filesystem::path resolvedProgram(const std::filesystem::path& root, const std::string& program) {
  return (root / program).lexically_normal();
}

BoundedCommand::Request childRequest(std::filesystem::path executable, std::vector<std::string> arguments,
                                     const std::filesystem::path& root, double timeLimit) {
  BoundedCommand::Request request;
  request.executable = std::move(executable);
  request.arguments = std::move(arguments);
  request.directory = root;
  request.timeLimit = timeLimit;
  request.maxOutputBytes = runnerOutputLimit;
  request.captureStandardError = false;
  return request;
}

Quorbel judgeWebUrl(const Check& check, std::int64_t index, const CheckKindServices& services, std::stop_token stop) {
  if (!check.url || !foundation::ParsedUrl(*check.url).isValid()) unavailable();
  WebPageCheck page;
  page.profile =
      std::string(kProfileLead) + foundation::toLowerCase(foundation::randomUuid()) + "-" + std::to_string(index);
  page.url = *check.url;
  page.width = check.width.value_or(kDefaultWidth);
  page.height = check.height.value_or(kDefaultHeight);
  if (check.colorScheme) page.colorScheme = foundation::toLowerCase(*check.colorScheme);
  page.reducedMotion = check.reducedMotion;
  page.expectText = check.expectText;
  return services.webPage(page, std::move(stop));
}

Quorbel judgeLive(const Check& check, const CheckKindServices& services, std::stop_token stop) {
  if (!check.pid) unavailable();
  LiveRequest request;
  request.pid = check.pid;
  request.surface = check.surface.value_or(std::string(kDefaultSurface));
  request.expectText = check.expectText;
  request.timeout = kLiveTimeout;
  LiveResult result = services.liveVerify(request, std::move(stop));
  if (auto* quorbel = std::get_if<Quorbel>(&result)) return std::move(*quorbel);
  unavailable();
}

Quorbel scenarioVerdict(const Check& check, const BoundedCommand::Result& result) {
  Quorbel quorbel = readQuorbel(result.output);
  Quorbel::Status expected = result.code == 0 ? Quorbel::Status::pass : Quorbel::Status::fail;
  if (quorbel.scenario != *check.scenario || quorbel.status != expected) unavailable();
  return quorbel;
}

Quorbel sweepVerdict(const Check& check, const std::string& scheme, const BoundedCommand::Result& result) {
  foundation::JsonDocument document = foundation::parseJson(result.output);
  SweepReportWire sweep = sweepReportWireFromJson(document.root());
  if (sweep.scenario != *check.scenario || sweep.cells.empty() || !sweep.cells.front().status) unavailable();
  const SweepCellWire& first = sweep.cells.front();
  if ((*first.status == Quorbel::text(Quorbel::Status::pass)) != (result.code == 0)) unavailable();
  Quorbel::Timing timing;
  timing.settleMs = 0;
  timing.evaluateMs = 0;
  return Quorbel(*check.scenario + "@" + scheme, first.findings, std::chrono::system_clock::now(), std::nullopt,
                 std::nullopt, timing);
}

Quorbel judgeScenario(const Check& check, const std::filesystem::path& root, const std::filesystem::path& executable,
                      const CheckKindServices& services, std::stop_token stop) {
  if (!present(check.scenario)) unavailable();
  if (!services.declaredRunner(root)) unavailable();
  std::optional<std::string> scheme;
  if (check.colorScheme) scheme = foundation::toLowerCase(*check.colorScheme);
  std::vector<std::string> arguments =
      scheme ? std::vector<std::string>{std::string(kSweep), *check.scenario, std::string(kColorSchemes), *scheme}
             : std::vector<std::string>{std::string(kVerify), *check.scenario};
  BoundedCommand::Result result =
      services.runChild(childRequest(executable, std::move(arguments), root, runnerTimeLimit), std::move(stop));
  if (result.code != 0 && result.code != 1) unavailable();
  return scheme ? sweepVerdict(check, *scheme, result) : scenarioVerdict(check, result);
}

std::string limitText(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// Removes the denial's scratch folder on every way out.
struct ScratchRemoval {
  std::optional<std::filesystem::path> scratch;
  ~ScratchRemoval() {
    std::error_code ignored;
    if (scratch) std::filesystem::remove_all(*scratch, ignored);
  }
};

Quorbel judgeAppKit(const Check& check, const std::filesystem::path& root, const CheckKindServices& services,
                    double timeout, const std::string& sandboxExecutable, std::stop_token stop) {
  if (!present(check.runner) || !present(check.subject)) unavailable();
  const std::string& subject = *check.subject;
  const bool denied = check.denySystemAccess.value_or(false);
  std::string runner = resolvedProgram(root, *check.runner).string();
  SystemAccessDenial::Planned planned =
      SystemAccessDenial::plan(runner, {std::string(kRender), subject}, denied, sandboxExecutable);
  ScratchRemoval removal{planned.scratch};
  if (const auto* failure = std::get_if<SystemAccessDenial::Failure>(&planned.outcome))
    throw Explained::explained(failure->message);
  const SystemAccessDenial::Plan& plan = std::get<SystemAccessDenial::Plan>(planned.outcome);
  if (!(timeout > 0) || !std::isfinite(timeout)) throw BoundedCommand::Failure::invalidLimits(plan.executable.string());
  BoundedCommand::Request request = childRequest(plan.executable, plan.arguments, root, timeout);
  request.environment = plan.environment;
  request.inheritedVariables = plan.inheritedVariables;
  if (check.colorScheme)
    request.environment.insert_or_assign(std::string(kAppearanceVariable), foundation::toLowerCase(*check.colorScheme));
  if (check.reducedMotion)
    request.environment.insert_or_assign(std::string(kReduceMotionVariable), *check.reducedMotion ? "1" : "0");
  BoundedCommand::Result result;
  try {
    result = services.runChild(request, std::move(stop));
  } catch (const BoundedCommand::Failure& failure) {
    if (failure.errorCase() == BoundedCommand::Failure::Case::timeout && !denied)
      throw Explained::explained(std::string(kTimeoutLead) + limitText(timeout) + std::string(kTimeoutHint));
    throw;
  }
  if (result.code != 0) unavailable();
  SemanticNode tree = readSemanticNode(result.output);
  if (denied)
    tree.attributes.insert_or_assign(std::string(SystemAccessDenial::kMarkerKey),
                                     AttributeValue(std::string(SystemAccessDenial::kMarkerValue)));
  Quorbel quorbel = judgeWithStandardRules(tree, tree.frame.width, tree.frame.height, subject, true);
  if (auto finding = SystemAccessDenial::deniedFinding(tree, subject)) quorbel.findings.push_back(*finding);
  return quorbel;
}

Quorbel judgeSimulator(const Check& check, const std::filesystem::path& root, const CheckKindServices& services,
                       std::stop_token stop) {
  SimulatorCheck simulator{check.device, check.bundleId, std::nullopt, std::nullopt, check.expectText};
  if (check.colorScheme) {
    simulator.appearance = simulatorAppearanceFromText(foundation::toLowerCase(*check.colorScheme));
    if (!simulator.appearance) throw SimulatorRuntime::Failure::invalidAppearance(*check.colorScheme);
  }
  if (check.contentSize) {
    simulator.contentSize = simulatorContentSizeFromText(*check.contentSize);
    if (!simulator.contentSize) throw SimulatorRuntime::Failure::invalidContentSize(*check.contentSize);
  }
  return services.simulator(simulator, root, std::move(stop));
}

}  // namespace

Quorbel judge(const Check& check, std::int64_t index, const std::filesystem::path& root,
              const std::filesystem::path& executable, const CheckKindServices& services, double timeout,
              const std::string& sandboxExecutable, std::stop_token stop) {
  if (check.kind == Check::webKind) {
    if (check.runner && check.subject) return services.webRunner(*check.runner, *check.subject, root, std::move(stop));
    return judgeWebUrl(check, index, services, std::move(stop));
  }
  if (check.kind == Check::liveKind) return judgeLive(check, services, std::move(stop));
  if (check.kind == Check::scenarioKind) return judgeScenario(check, root, executable, services, std::move(stop));
  if (check.kind == Check::appkitKind)
    return judgeAppKit(check, root, services, timeout, sandboxExecutable, std::move(stop));
  if (check.kind == Check::simulatorKind) return judgeSimulator(check, root, services, std::move(stop));
  unavailable();
}

}  // namespace quorbelui::cli::ProjectCheckRuntime
