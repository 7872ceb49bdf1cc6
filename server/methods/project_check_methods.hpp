#pragma once
// "check_project": the project's declared checks run in a private browser
// folder and answered in one of four formats; "judge_web": a project's
// declared web runner run for one subject and its tree judged.

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "server/methods/daemon_method.hpp"
#include "project/checks/check_matrix.hpp"
#include "project/checks/project_check_report.hpp"

namespace quorbelui::web {
class WebSessionManager;
}

namespace quorbelui::cli {

// The two owners a check_project call reaches; tests replace them.
struct CheckProjectServices {
  std::function<ProjectCheckReport(const std::filesystem::path& root, web::WebSessionManager& sessions,
                                   const std::optional<std::string>& filter, std::optional<CheckMatrixPreset> preset,
                                   std::stop_token stop)>
      run;
  // Closes every session; the failures' descriptions.
  std::function<std::vector<std::string>(web::WebSessionManager& sessions)> closeAll;

  static CheckProjectServices standard();
};

// Refusals and an unavailable report throw; nothing starts before the
// preset, the format and the root have been accepted.
DaemonResult handleCheckProject(const DaemonRequest& request, const std::optional<std::filesystem::path>& projectRoot,
                                const CheckProjectServices& services, std::stop_token stop = {});

std::vector<DaemonMethod> checkProjectMethods();
std::vector<DaemonMethod> judgeWebMethods();

}  // namespace quorbelui::cli
