#include "engine/scenario/engine_error.hpp"

#include <algorithm>
#include <string_view>

namespace quorbelui::cli {
namespace {

constexpr std::string_view kNoScenarioLead = "no scenario named '";
constexpr std::string_view kNoScenarioDash = "' \u2014 ";
constexpr std::string_view kAvailable = "available: ";
constexpr std::string_view kEmptyRegistry = "the registry is empty";
constexpr std::string_view kRenderLead = "could not render '";
constexpr std::string_view kRenderSeparator = "': ";
constexpr std::string_view kListSeparator = ", ";

std::string unknownScenarioText(const std::string& name, std::vector<std::string> available) {
  std::string text = std::string(kNoScenarioLead) + name + std::string(kNoScenarioDash);
  if (available.empty()) return text + std::string(kEmptyRegistry);
  std::sort(available.begin(), available.end());
  text += kAvailable;
  for (std::size_t i = 0; i < available.size(); ++i) {
    if (i > 0) text += kListSeparator;
    text += available[i];
  }
  return text;
}

}  // namespace

EngineError EngineError::unknownScenario(std::string name, std::vector<std::string> available) {
  std::string text = unknownScenarioText(name, available);
  return EngineError(Case::unknownScenario, std::move(name), std::move(available), {}, text);
}

EngineError EngineError::renderFailed(std::string scenario, std::string reason) {
  std::string text = std::string(kRenderLead) + scenario + std::string(kRenderSeparator) + reason;
  return EngineError(Case::renderFailed, std::move(scenario), {}, std::move(reason), text);
}

EngineError EngineError::store(std::string description) {
  return EngineError(Case::store, {}, {}, description, description);
}

}  // namespace quorbelui::cli
