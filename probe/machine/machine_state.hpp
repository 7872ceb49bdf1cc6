#pragma once
// One state of a scenario state machine: its name and what must hold on arrival.

#include <string>
#include <vector>

#include "kernel/lint/expectation.hpp"

namespace quorbelui::probe {

struct MachineState {
  // The expectation set takes the state's name as its own.
  MachineState(std::string name, std::vector<Expectation> expectations)
      : name(name), expectations(std::move(name), std::move(expectations)) {}

  std::string name;
  ExpectationSet expectations;
};

}  // namespace quorbelui::probe
