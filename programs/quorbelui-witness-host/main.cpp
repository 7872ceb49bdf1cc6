// The witness host: shows one scenario of the demonstration catalogue, or one
// cross-validation fixture, in a window that an outside observer reads.
//
//   quorbelui-witness-host <scenario> [lifetime]
//
// QUORBELUI_WITNESS_PARENT_PID names the launcher: the host ends when it
// exits, when the lifetime (30 seconds unless given) passes, or on SIGTERM.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "demo-scenarios/lies/lie_scenarios.hpp"
#include "platform/accessibility/shell/launch_settings.hpp"
#include "witness/acting/ax_action.hpp"
#include "witness/host/witness_host.hpp"

namespace {

constexpr double kDefaultLifetime = 30;
constexpr const char* kUsage = "usage: quorbelui-witness-host <scenario> [lifetime]\n";

// The whole text as a finite number of seconds, or nothing.
std::optional<double> lifetimeOf(const std::string& text) {
  std::optional<double> value = quorbelui::witness::parseCNumber(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all(argv, argv + argc);
  // The shell's launch settings are not the host's own arguments.
  const std::vector<std::string> own = quorbelui::platform::accessibility::readLaunchSettings(all).arguments;
  if (own.size() < 2 || own.size() > 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::optional<double> lifetime = own.size() == 3 ? lifetimeOf(own[2]) : kDefaultLifetime;
  if (!lifetime) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::optional<quorbelui::demo::DemoScenarioEntry> entry = quorbelui::demo::LieScenarios::anyEntry(own[1]);
  if (!entry) {
    std::fprintf(stderr, "quorbelui-witness-host: no scenario named '%s'\n", own[1].c_str());
    return 2;
  }
  const quorbelui::Size viewport = entry->recommendedViewport;
  quorbelui::witness::WitnessHost host(entry->witnessBody(), {viewport.width, viewport.height}, all);
  host.run(*lifetime);
}
