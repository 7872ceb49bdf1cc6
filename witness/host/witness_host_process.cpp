#include "witness/host/witness_host_process.hpp"

#include <algorithm>

#include "kernel/delta/tree_diff.hpp"
#include "platform/accessibility/client/window_server.hpp"
#include "platform/foundation/main_loop.hpp"
#include "platform/foundation/number_text.hpp"
#include "witness/acting/ax_act.hpp"
#include "witness/host/running_host.hpp"
#include "witness/host/witness_host_error.hpp"
#include "witness/launcher/bus_child.hpp"

namespace quorbelui::witness {
namespace {

bool treeHasPath(const SemanticNode& tree, const std::string& path) {
  const std::vector<const SemanticNode*> nodes = tree.flattened();
  return std::any_of(nodes.begin(), nodes.end(),
                     [&](const SemanticNode* node) { return node->structuralPath == path; });
}

WitnessActObservation actOnHost(RunningHost& host, const std::string& path, const AXAction& action,
                                double settleTimeout) {
  SemanticNode current = host.readWindow();
  const foundation::LoopTime found = loopDeadlineIn(settleTimeout);
  while (!treeHasPath(current, path)) {
    if (loopDeadlinePassed(found)) throw AXReader::Failure::elementNotFound();
    runLoopFor(WitnessHostProcess::settlePoll);
    current = host.readWindow();
  }
  SemanticNode before = current;
  witness::act(host.reader(), ActingInput::onBus(host.folder()), host.pid(), path, Surface::window(0), action);
  const foundation::LoopTime settled = loopDeadlineIn(settleTimeout);
  SemanticNode latest = before;
  while (!loopDeadlinePassed(settled)) {
    runLoopFor(WitnessHostProcess::settlePoll);
    SemanticNode read = host.readWindow();
    if (!TreeDiff::compute(before, read).isEmpty()) {
      runLoopFor(WitnessHostProcess::afterChange);
      return {std::move(before), host.readWindow(), true};
    }
    latest = std::move(read);
  }
  return {std::move(before), std::move(latest), false};
}

std::vector<double> onScreenAlphas(const std::filesystem::path& folder, long pid) {
  std::vector<double> out;
  for (const platform::accessibility::ListedWindow& listed : platform::accessibility::WindowServer(folder).windows(pid))
    if (listed.window.onScreen) out.push_back(listed.window.alpha);
  return out;
}

// The checks, then one host for the length of one operation.
RunningHost launchHost(const WitnessHostProcess& process, const std::string& scenario, double readyTimeout) {
  if (!isExecutableFile(process.executable)) throw WitnessHostError::missingExecutable(process.executable.string());
  if (!scenario.empty() && scenario.front() == '-') throw WitnessHostError::invalidScenario(scenario);
  return RunningHost(process.executable, process.arguments(scenario, readyTimeout), readyTimeout,
                     WitnessHostProcess::effectiveLifetime(process.lifetime, readyTimeout));
}

}  // namespace

double WitnessHostProcess::effectiveLifetime(double configured, double readyTimeout) {
  const double shortest = readyTimeout + readCompletionMargin;
  return configured <= shortest ? shortest : configured;
}

std::vector<std::string> WitnessHostProcess::arguments(const std::string& scenario, double readyTimeout) const {
  std::vector<std::string> out = argumentPrefix;
  out.push_back(scenario);
  out.push_back(foundation::platformDescription(effectiveLifetime(lifetime, readyTimeout)));
  return out;
}

SemanticNode WitnessHostProcess::readTree(const std::string& scenario, double readyTimeout,
                                          AXReader::ReadOptions options) const {
  RunningHost host = launchHost(*this, scenario, readyTimeout);
  return host.readWindow(options);
}

WitnessActObservation WitnessHostProcess::act(const std::string& scenario, const std::string& path,
                                              const AXAction& action, double readyTimeout, double settleTimeout) const {
  RunningHost host = launchHost(*this, scenario, readyTimeout);
  return actOnHost(host, path, action, settleTimeout);
}

std::vector<double> WitnessHostProcess::compositedAlphas(const std::string& scenario, double readyTimeout) const {
  RunningHost host = launchHost(*this, scenario, readyTimeout);
  const foundation::LoopTime deadline = loopDeadlineIn(std::min(readyTimeout, alphaWindow));
  for (;;) {
    std::vector<double> alphas = onScreenAlphas(host.folder(), host.pid());
    if (!alphas.empty() || loopDeadlinePassed(deadline)) return alphas;
    runLoopFor(alphaPoll);
  }
}

bool WitnessHostProcess::runsAsForegroundApp(const std::string& scenario, double readyTimeout) const {
  RunningHost host = launchHost(*this, scenario, readyTimeout);
  platform::accessibility::AxResult<platform::accessibility::HelloInfo> hello = host.source().hello(host.pid());
  return !hello.ok() || hello.value->policy == "regular";
}

std::vector<std::string> WitnessHostProcess::actionableTargets(const SemanticNode& tree) {
  std::vector<std::string> out;
  for (const SemanticNode* node : tree.flattened())
    if (node->role.isInteractive()) out.push_back(node->structuralPath);
  return out;
}

}  // namespace quorbelui::witness
