#include "project/checks/bounded_text.hpp"
#include "project/checks/project_check_judge.hpp"
#include "project/checks/project_check_runtime.hpp"
#include "runtime/process/bounded_command.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "web/rules/web_tree_judge.hpp"

namespace quorbelui::cli::ProjectCheckRuntime {
namespace {
constexpr std::size_t kWebRunnerTextLimit = 4096;
constexpr std::string_view kUnboundedWebRunner = "web runner requires bounded runner and subject";
}  // namespace

Quorbel judgeWebRunner(const std::string& runner, const std::string& subject, const std::filesystem::path& root,
                       std::stop_token stop) {
  if (!isBoundedText(runner, kWebRunnerTextLimit) || !isBoundedText(subject, kWebRunnerTextLimit))
    throw LiveRuntimeFailure::invalidRequest(std::string(kUnboundedWebRunner));
  BoundedCommand::Request request;
  request.executable = (root / runner).lexically_normal();
  request.arguments = {"render", subject};
  request.directory = root;
  request.timeLimit = runnerTimeLimit;
  request.maxOutputBytes = runnerOutputLimit;
  request.captureStandardError = false;
  BoundedCommand::Result result = BoundedCommand::run(request, std::move(stop));
  if (result.code != 0) throw LiveRuntimeFailure::unavailable();
  return web::WebTreeJudge::judge(result.output, subject);
}

}  // namespace quorbelui::cli::ProjectCheckRuntime
