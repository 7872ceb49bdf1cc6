#include "project/init/detected_project_stack.hpp"

#include <array>
#include <utility>

namespace quorbelui::cli {
namespace {

constexpr std::array<std::pair<DetectedProjectStack, std::string_view>, 9> kStackRawValues{{
    {DetectedProjectStack::astro, "astro"},
    {DetectedProjectStack::nextjs, "nextjs"},
    {DetectedProjectStack::sveltekit, "sveltekit"},
    {DetectedProjectStack::vite, "vite"},
    {DetectedProjectStack::web, "web"},
    {DetectedProjectStack::swiftpm, "swiftpm"},
    {DetectedProjectStack::xcode, "xcode"},
    {DetectedProjectStack::customURL, "customURL"},
    {DetectedProjectStack::unknown, "unknown"},
}};

}  // namespace

std::string_view rawValue(DetectedProjectStack stack) {
  for (const auto& [value, raw] : kStackRawValues)
    if (value == stack) return raw;
  return "unknown";
}

std::optional<DetectedProjectStack> detectedProjectStackFromRaw(std::string_view text) {
  for (const auto& [value, raw] : kStackRawValues)
    if (raw == text) return value;
  return std::nullopt;
}

}  // namespace quorbelui::cli
