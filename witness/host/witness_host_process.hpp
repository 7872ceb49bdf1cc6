#pragma once
// Shows one scenario in a host program of its own, a child of this process,
// and observes it from outside through the accessibility bus: its window's
// tree, an action on one element and its outcome, the alphas its windows are
// composited with, its activation policy. Every operation starts a host and
// ends it with SIGTERM before it returns; the host's lifeline ends it with
// this process or its lifetime should that not happen.

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "witness/acting/ax_action.hpp"
#include "witness/reading/ax_reader.hpp"

namespace quorbelui::witness {

struct WitnessActObservation {
  SemanticNode before;
  SemanticNode after;
  bool changed = false;
  friend bool operator==(const WitnessActObservation&, const WitnessActObservation&) = default;
};

struct WitnessHostProcess {
  // Added to the ready time-out for the shortest lifetime a host is given.
  static constexpr double readCompletionMargin = 10;
  // Waits run the main loop in slices of these lengths (seconds).
  static constexpr double settlePoll = 0.1;
  static constexpr double afterChange = 0.25;
  static constexpr double alphaPoll = 0.05;
  static constexpr double alphaWindow = 2;

  std::filesystem::path executable;
  double lifetime = 30.0;  // seconds
  std::vector<std::string> argumentPrefix;

  // The ready time-out plus the margin when the configured lifetime is not longer.
  static double effectiveLifetime(double configured, double readyTimeout);
  // The host's arguments: the prefix, the scenario and the effective lifetime ("30.0").
  std::vector<std::string> arguments(const std::string& scenario, double readyTimeout) const;

  // The tree of the host's first window. Throws WitnessHostError when the
  // host cannot be brought up, AXReaderFailure when it cannot be read.
  SemanticNode readTree(const std::string& scenario, double readyTimeout, AXReader::ReadOptions options = {}) const;
  // Waits up to `settleTimeout` for the element at `path`, acts on it, then
  // waits up to `settleTimeout` for the tree to change (read again 0.25 s
  // after the first change). Also throws NativeInputFailure.
  WitnessActObservation act(const std::string& scenario, const std::string& path, const AXAction& action,
                            double readyTimeout, double settleTimeout) const;
  // The alphas of the host's on-screen windows, sampled for up to min(ready, 2 s) until there are any.
  std::vector<double> compositedAlphas(const std::string& scenario, double readyTimeout) const;
  // Whether the host runs as a regular application; a host gone counts as one.
  bool runsAsForegroundApp(const std::string& scenario, double readyTimeout) const;

  // The structural paths of the tree's interactive nodes, in pre-order.
  static std::vector<std::string> actionableTargets(const SemanticNode& tree);
};

}  // namespace quorbelui::witness
