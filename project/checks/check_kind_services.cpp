#include "project/checks/check_kind_services.hpp"

#include "live/runtime/live_runtime.hpp"
#include "live/runtime/live_services.hpp"
#include "project/checks/project_check_judge.hpp"
#include "project/checks/project_scenarios.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "simulator/control/simulator_runtime.hpp"
#include "simulator/control/simulator_tool.hpp"
#include "platform/foundation/process_environment.hpp"
#include "web/session/web_session_manager.hpp"

namespace quorbelui::cli {
namespace {
constexpr std::string_view kLiveVerifyMethod = "live_verify";
}  // namespace

Quorbel judgeWebPage(web::WebSessionManager& sessions, const WebPageCheck& page, std::stop_token stop) {
  sessions.open(page.profile, page.url, static_cast<int>(page.width), static_cast<int>(page.height), stop);
  std::optional<Quorbel> quorbel;
  try {
    if (page.colorScheme) sessions.setColorScheme(page.profile, *page.colorScheme, stop);
    if (page.reducedMotion) sessions.setReducedMotion(page.profile, *page.reducedMotion, stop);
    quorbel = sessions.verify(page.profile, page.expectText, stop);
    sessions.close(page.profile);
  } catch (...) {
    try {
      sessions.close(page.profile);
    } catch (...) {
      // The first failure is the one reported.
    }
    // A judged page stands even when its browser would not close; the owner's closeAll reports the leak.
    if (quorbel) return std::move(*quorbel);
    throw;
  }
  return std::move(*quorbel);
}

Quorbel judgeSimulator(const SimulatorCheck& check, const std::filesystem::path& root) {
  const SimulatorRuntime::Rendered rendered =
      SimulatorRuntime::render(check.device, check.bundleId, check.appearance, check.contentSize, root,
                               SimulatorTool::executableFrom(foundation::processEnvironment()));
  return SimulatorRuntime::judgeTree(rendered.tree, rendered.device, check.expectText);
}

CheckKindServices CheckKindServices::standard(web::WebSessionManager& sessions) {
  CheckKindServices services;
  services.webRunner = [](const std::string& runner, const std::string& subject, const std::filesystem::path& root,
                          std::stop_token stop) {
    return ProjectCheckRuntime::judgeWebRunner(runner, subject, root, std::move(stop));
  };
  services.webPage = [&sessions](const WebPageCheck& page, std::stop_token stop) {
    return judgeWebPage(sessions, page, std::move(stop));
  };
  services.liveVerify = [](const LiveRequest& request, std::stop_token stop) {
    LiveServices live = LiveServices::standard();
    return LiveRuntime::handle(request, kLiveVerifyMethod, live, std::move(stop));
  };
  services.runChild = [](const BoundedCommand::Request& request, std::stop_token stop) {
    return BoundedCommand::run(request, std::move(stop));
  };
  services.declaredRunner = [](const std::filesystem::path& root) {
    return ProjectScenarios::declaredRunnerStrict(root);
  };
  services.simulator = [](const SimulatorCheck& check, const std::filesystem::path& root, std::stop_token) {
    return judgeSimulator(check, root);
  };
  return services;
}

}  // namespace quorbelui::cli
