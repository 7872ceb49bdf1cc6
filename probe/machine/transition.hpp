#pragma once
// A move of a scenario state machine: the action that leads from one named state to another.

#include <string>

#include "probe/scenario/probe_action.hpp"

namespace quorbelui::probe {

struct Transition {
  Transition(std::string from, ProbeAction action, std::string to)
      : from(std::move(from)), to(std::move(to)), action(std::move(action)) {}

  std::string from;
  std::string to;
  ProbeAction action;

  // "idle --tap(login)--> loading".
  std::string label() const;
};

// The label of any move: the source, the action's description and the target.
std::string moveLabel(const std::string& from, const ProbeAction& action, const std::string& to);

}  // namespace quorbelui::probe
