#pragma once
// The owners a check reaches, one function for each: a web runner judged,
// a web page judged in a browser profile, a running application verified, a
// child program run bounded, the project's declared runner looked up, and a
// simulator rendered and judged. Tests replace single entries.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "live/runtime/live_result.hpp"
#include "live/runtime/live_request.hpp"
#include "project/checks/project_checks.hpp"
#include "runtime/process/bounded_command.hpp"
#include "simulator/control/simulator_presets.hpp"
#include "kernel/lint/quorbel.hpp"

namespace quorbelui::web {
class WebSessionManager;
}

namespace quorbelui::cli {

// What a web URL check asks of its browser profile.
struct WebPageCheck {
  std::string profile;
  std::string url;
  std::int64_t width = 1280;
  std::int64_t height = 800;
  std::optional<std::string> colorScheme;  // lower case
  std::optional<bool> reducedMotion;
  std::optional<std::string> expectText;
};

// What a simulator check asks of the booted simulator, its colour scheme and content size already read.
struct SimulatorCheck {
  std::optional<std::string> device;
  std::optional<std::string> bundleId;
  std::optional<SimulatorAppearance> appearance;
  std::optional<SimulatorContentSize> contentSize;
  std::optional<std::string> expectText;
};

struct CheckKindServices {
  std::function<Quorbel(const std::string& runner, const std::string& subject, const std::filesystem::path& root,
                        std::stop_token stop)>
      webRunner;
  std::function<Quorbel(const WebPageCheck& page, std::stop_token stop)> webPage;
  std::function<LiveResult(const LiveRequest& request, std::stop_token stop)> liveVerify;
  std::function<BoundedCommand::Result(const BoundedCommand::Request& request, std::stop_token stop)> runChild;
  std::function<std::optional<std::filesystem::path>(const std::filesystem::path& root)> declaredRunner;
  // Renders the simulator and judges its tree.
  std::function<Quorbel(const SimulatorCheck& check, const std::filesystem::path& root, std::stop_token stop)>
      simulator;

  // The real owners; web pages open in `sessions`.
  static CheckKindServices standard(web::WebSessionManager& sessions);
};

// The page opened in its profile, scheme and motion set, verified, and the
// profile closed; on a failure after opening, closed once more and the first
// failure thrown. A close that fails after a good verification keeps the quorbel.
Quorbel judgeWebPage(web::WebSessionManager& sessions, const WebPageCheck& page, std::stop_token stop);

// The simulator the check names, rendered through the control tool that
// QUORBELUI_XCRUN names (else /usr/bin/xcrun) in `root`, and its tree judged.
Quorbel judgeSimulator(const SimulatorCheck& check, const std::filesystem::path& root);

}  // namespace quorbelui::cli
