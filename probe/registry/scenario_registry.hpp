#pragma once
// The catalogue of scenarios a runner serves, in the order given; it checks
// nothing, so it may be empty and may hold one name twice.

#include <optional>
#include <string>
#include <vector>

#include "probe/registry/scenario_entry.hpp"

namespace quorbelui::probe {

class ScenarioRegistry {
 public:
  explicit ScenarioRegistry(std::vector<ScenarioEntry> entries) : entries_(std::move(entries)) {}

  const std::vector<ScenarioEntry>& entries() const { return entries_; }
  // One name per entry, in entry order.
  std::vector<std::string> names() const;
  // The first entry of the name (names compare under canonical equivalence).
  std::optional<ScenarioEntry> entry(const std::string& named) const;
  // The names registered more than once, each once, in ascending order.
  std::vector<std::string> duplicateNames() const;

 private:
  std::vector<ScenarioEntry> entries_;
};

}  // namespace quorbelui::probe
