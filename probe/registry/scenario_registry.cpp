#include "probe/registry/scenario_registry.hpp"

#include <set>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::probe {

std::vector<std::string> ScenarioRegistry::names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const ScenarioEntry& entry : entries_) names.push_back(entry.name());
  return names;
}

std::optional<ScenarioEntry> ScenarioRegistry::entry(const std::string& named) const {
  const std::string wanted = foundation::toNFC(named);
  for (const ScenarioEntry& entry : entries_) {
    if (foundation::toNFC(entry.name()) == wanted) return entry;
  }
  return std::nullopt;
}

std::vector<std::string> ScenarioRegistry::duplicateNames() const {
  std::set<std::string> seen;
  std::set<std::string> repeated;
  for (const ScenarioEntry& entry : entries_) {
    const std::string name = foundation::toNFC(entry.name());
    if (!seen.insert(name).second) repeated.insert(name);
  }
  return {repeated.begin(), repeated.end()};
}

}  // namespace quorbelui::probe
