#include "simulator/control/simulator_presets.hpp"

#include <cstddef>

namespace quorbelui::cli {
namespace {

template <typename Enum, std::size_t N>
std::optional<Enum> presetFromRawValue(const std::array<std::string_view, N>& rawValues, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (rawValues[i] == text) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view rawValue(SimulatorAppearance appearance) {
  return simulatorAppearanceRawValues[static_cast<std::size_t>(appearance)];
}

std::string_view rawValue(SimulatorContentSize contentSize) {
  return simulatorContentSizeRawValues[static_cast<std::size_t>(contentSize)];
}

std::string_view rawValue(SimulatorAction action) { return simulatorActionRawValues[static_cast<std::size_t>(action)]; }

std::optional<SimulatorAppearance> simulatorAppearanceFromText(std::string_view text) {
  return presetFromRawValue<SimulatorAppearance>(simulatorAppearanceRawValues, text);
}

std::optional<SimulatorContentSize> simulatorContentSizeFromText(std::string_view text) {
  return presetFromRawValue<SimulatorContentSize>(simulatorContentSizeRawValues, text);
}

std::optional<SimulatorAction> simulatorActionFromText(std::string_view text) {
  return presetFromRawValue<SimulatorAction>(simulatorActionRawValues, text);
}

}  // namespace quorbelui::cli
