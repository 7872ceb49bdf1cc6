#include "server/methods/judge_appkit_methods.hpp"

#include <stdexcept>

#include "front_ends/appkit/appkit_command.hpp"
#include "server/methods/admitted_runner.hpp"
#include "front_ends/appkit/witness_act.hpp"
#include "runtime/sandbox/system_access_denial.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kJudgeAppKitMethod = "judge_appkit";
constexpr std::string_view kNeedsRunner = "method 'judge_appkit' requires a runner";
constexpr std::string_view kRunnerRefused =
    "judge_appkit refused: the runner is not the project's declared runner (.quorbelui/config.json or a checks.json "
    "web/appkit check)";
constexpr std::string_view kActDenied =
    "deny_system_access cannot be combined with 'act': acting starts the subject outside the sandbox";
constexpr std::string_view kActNeedsSubject = "'act' needs a 'subject' to act on";
constexpr std::string_view kListBlanks = " \t";

std::optional<std::string> needsRunner(const DaemonRequest& request) {
  if (!request.runner || request.runner->empty()) return std::string(kNeedsRunner);
  return std::nullopt;
}

// The listed names in output order: lines trimmed of spaces and tabs, empty ones dropped.
std::vector<std::string> listedSubjects(const std::string& output) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    const std::size_t first = line.find_first_not_of(kListBlanks);
    if (first != std::string::npos) names.push_back(line.substr(first, line.find_last_not_of(kListBlanks) - first + 1));
    start = end + 1;
  }
  return names;
}

template <class Value>
Value orRefuse(std::variant<Value, AppKitCommand::Failed> outcome) {
  if (auto* failed = std::get_if<AppKitCommand::Failed>(&outcome)) throw std::runtime_error(failed->message);
  return std::get<Value>(std::move(outcome));
}

DaemonResult handleJudgeAppKit(const DaemonRequest& request, const std::string& runner) {
  const bool denied = request.denySystemAccess.value_or(false);
  if (request.act) {
    if (denied) throw std::runtime_error(std::string(kActDenied));
    if (!request.subject || request.subject->empty()) throw std::runtime_error(std::string(kActNeedsSubject));
    const WitnessActRequest act = WitnessActRequest::parse(*request.act);
    const witness::WitnessActObservation observation =
        observeWitnessAct(AppKitCommand::WitnessAccess::standard(), runner, *request.subject, act);
    // Each tree is judged against its own root frame.
    return judgeWitnessAct(observation, act, *request.subject, 0, 0);
  }
  if (!request.subject || request.subject->empty()) {
    std::string listed =
        orRefuse(AppKitCommand::runRunner(runner, {"list"}, denied, std::string(SystemAccessDenial::kSandboxTool),
                                          AppKitCommand::timeLimit, AppKitCommand::outputCap));
    return ScenarioNames{listedSubjects(listed)};
  }
  AppKitCommand::ObtainedTree obtained =
      orRefuse(AppKitCommand::obtainTree(runner, *request.subject, AppKitCommand::WitnessAccess::standard(),
                                         AppKitCommand::Channel::automatic, false, denied));
  if (request.includeTree.value_or(false)) return std::move(obtained.tree);
  return AppKitCommand::judgeTree(obtained, *request.subject, 0, 0);
}

}  // namespace

std::vector<DaemonMethod> judgeAppKitMethods() {
  return {
      {{kJudgeAppKitMethod},
       MethodThread::mainLoop,
       needsRunner,
       [](const DaemonRequest& request, const QuorbelEngine&, const DaemonPixelPlaces& places,
          foundation::CancellationToken) -> DaemonResult {
         std::optional<std::string> runner = admittedRunnerPath(*request.runner, places.projectRoot);
         if (!runner) throw std::runtime_error(std::string(kRunnerRefused));
         return handleJudgeAppKit(request, *runner);
       }},
  };
}

}  // namespace quorbelui::cli
