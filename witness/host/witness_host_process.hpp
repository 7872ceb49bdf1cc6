#pragma once
// The program that shows one scenario in a window of its own so that an
// outside observer can read that window's tree.

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::witness {

struct WitnessHostProcess {
  std::filesystem::path executable;
  double lifetime = 30.0;  // seconds
  std::vector<std::string> argumentPrefix;

  // The host's arguments: the prefix, the scenario and the effective
  // lifetime (the larger of the lifetime and the ready time-out plus 10).
  std::vector<std::string> arguments(const std::string& scenario, double readyTimeout) const;

  // The tree of the host's window; throws WitnessHostError.
  SemanticNode readTree(const std::string& scenario, double readyTimeout) const;
};

}  // namespace quorbelui::witness
