#include "server/methods/project_check_methods.hpp"

#include <stdexcept>
#include <system_error>

#include "server/methods/admitted_runner.hpp"
#include "runtime/process/build_guard.hpp"
#include "project/checks/check_pass_sessions.hpp"
#include "project/checks/project_check_judge.hpp"
#include "project/checks/project_check_runtime.hpp"
#include "project/reports/check_report_formatter.hpp"
#include "runtime/environment/path_containment.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/session/web_session_manager.hpp"

namespace quorbelui::cli {
namespace {

namespace check_project_texts {
constexpr std::string_view kMethod = "check_project";
constexpr std::string_view kFolderPrefix = "quorbelui-mcp-check-";
constexpr std::string_view kInvalidPresetLead = "invalid matrix_preset '";
constexpr std::string_view kInvalidPresetTail = "'; expected four-viewport, appearance, or full";
constexpr std::string_view kUnsupportedFormatLead = "unsupported check_project format '";
constexpr std::string_view kUnsupportedFormatTail = "'; expected json, sarif, markdown, or agent-brief";
constexpr std::string_view kRootOutsideLead = "check_project root must lie inside '";
constexpr std::string_view kRootOutsideTail = "'";
constexpr std::string_view kBrowserCleanup = "Browser cleanup incomplete";
constexpr std::string_view kCheckProjectUnavailable = "check_project unavailable";
constexpr std::string_view kDefaultFormat = "json";
}  // namespace check_project_texts

namespace judge_web_texts {
constexpr std::string_view kMethod = "judge_web";
constexpr std::string_view kNeedsRunnerAndSubject = "judge_web requires runner and subject";
constexpr std::string_view kRefused =
    "judge_web refused: the runner is not the project's declared runner (.quorbelui/config.json or a checks.json "
    "web/appkit check)";
constexpr std::string_view kUnavailableLead = "web consumer unavailable: ";
}  // namespace judge_web_texts

std::filesystem::path realPath(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::path absolute = std::filesystem::absolute(path, ignored).lexically_normal();
  std::filesystem::path real = std::filesystem::weakly_canonical(absolute, ignored);
  return real.empty() ? absolute : real;
}

std::filesystem::path dispatcherFolder() {
  std::error_code ignored;
  return std::filesystem::current_path(ignored);
}

std::optional<CheckMatrixPreset> presetOf(const CheckProjectRequest& payload) {
  using namespace check_project_texts;
  std::optional<CheckMatrixPreset> preset;
  if (payload.matrix.value_or(false)) preset = CheckMatrixPreset::fourViewport;
  if (!payload.matrixPreset) return preset;
  if (auto named = checkMatrixPresetFromText(*payload.matrixPreset)) return named;
  throw std::runtime_error(std::string(kInvalidPresetLead) + *payload.matrixPreset + std::string(kInvalidPresetTail));
}

CheckReportFormat formatOf(const CheckProjectRequest& payload) {
  using namespace check_project_texts;
  std::string name = foundation::toLowerCase(payload.format.value_or(std::string(kDefaultFormat)));
  std::optional<CheckReportFormat> format = checkReportFormatFromText(name);
  if (format == CheckReportFormat::json || format == CheckReportFormat::sarif ||
      format == CheckReportFormat::markdown || format == CheckReportFormat::agentBrief)
    return *format;
  throw std::runtime_error(std::string(kUnsupportedFormatLead) + name + std::string(kUnsupportedFormatTail));
}

// The root to check: the payload's, else the dispatcher's project, else the
// current folder; its real path must lie inside the project (or the current
// folder), since its checks file picks the programs that are run.
std::filesystem::path rootOf(const CheckProjectRequest& payload,
                             const std::optional<std::filesystem::path>& projectRoot) {
  using namespace check_project_texts;
  std::filesystem::path allowed = realPath(projectRoot.value_or(dispatcherFolder()));
  std::filesystem::path root = payload.root ? std::filesystem::absolute(*payload.root).lexically_normal()
                                            : projectRoot.value_or(dispatcherFolder());
  if (!isSameOrBelow(realPath(root), allowed))
    throw std::runtime_error(std::string(kRootOutsideLead) + allowed.string() + std::string(kRootOutsideTail));
  return root;
}

std::string formattedOutput(const ProjectCheckReport& report, CheckReportFormat format) {
  try {
    return CheckReportFormatter::format(report, format, false);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

CheckProjectServices CheckProjectServices::standard() {
  CheckProjectServices services;
  services.run = [](const std::filesystem::path& root, web::WebSessionManager& sessions,
                    const std::optional<std::string>& filter, std::optional<CheckMatrixPreset> preset,
                    std::stop_token stop) {
    return ProjectCheckRuntime::run(root, std::filesystem::path(BuildGuard::standardExecutablePath()), sessions, filter,
                                    preset, {}, std::move(stop));
  };
  services.closeAll = [](web::WebSessionManager& sessions) {
    std::vector<std::string> failures;
    for (const auto& failure : sessions.closeAll()) failures.emplace_back(failure.what());
    return failures;
  };
  return services;
}

DaemonResult handleCheckProject(const DaemonRequest& request, const std::optional<std::filesystem::path>& projectRoot,
                                const CheckProjectServices& services, std::stop_token stop) {
  using namespace check_project_texts;
  const CheckProjectRequest payload = request.checkProject.value_or(CheckProjectRequest{});
  const std::optional<CheckMatrixPreset> preset = presetOf(payload);
  const CheckReportFormat format = formatOf(payload);
  const std::filesystem::path root = rootOf(payload, projectRoot);
  CheckPassSessions sessions(kFolderPrefix);
  ProjectCheckReport report = services.run(root, sessions.manager(), payload.filter, preset, std::move(stop));
  if (!services.closeAll(sessions.manager()).empty()) throw std::runtime_error(std::string(kBrowserCleanup));
  CheckPassSessions::removeFolder(sessions.folder());
  if (report.status == ProjectCheckReport::unavailableStatus)
    throw std::runtime_error(report.error.value_or(std::string(kCheckProjectUnavailable)));
  std::string output = formattedOutput(report, format);
  std::string status = report.status;
  return CheckProjectMCPResult{std::move(status), std::string(rawValue(format)), std::move(output), std::move(report)};
}

std::vector<DaemonMethod> checkProjectMethods() {
  return {{{check_project_texts::kMethod},
           MethodThread::mainLoop,
           [](const DaemonRequest&) { return std::optional<std::string>(); },
           [](const DaemonRequest& request, const QuorbelEngine&, const DaemonPixelPlaces& places,
              foundation::CancellationToken stop) {
             return handleCheckProject(request, places.projectRoot, CheckProjectServices::standard(), std::move(stop));
           }}};
}

std::vector<DaemonMethod> judgeWebMethods() {
  using namespace judge_web_texts;
  return {{{kMethod},
           MethodThread::mainLoop,
           [](const DaemonRequest& request) -> std::optional<std::string> {
             if (!request.runner || !request.subject) return std::string(kNeedsRunnerAndSubject);
             return std::nullopt;
           },
           [](const DaemonRequest& request, const QuorbelEngine&, const DaemonPixelPlaces& places,
              foundation::CancellationToken stop) -> DaemonResult {
             std::optional<std::string> runner = admittedRunnerPath(*request.runner, places.projectRoot);
             if (!runner) throw std::runtime_error(std::string(kRefused));
             const std::filesystem::path root = places.projectRoot.value_or(dispatcherFolder());
             try {
               return ProjectCheckRuntime::judgeWebRunner(*runner, *request.subject, root, std::move(stop));
             } catch (const std::exception& error) {
               throw std::runtime_error(std::string(kUnavailableLead) + error.what());
             }
           }}};
}

}  // namespace quorbelui::cli
