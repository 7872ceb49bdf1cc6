#include "simulator/control/simulator_bundle_id.hpp"

#include <algorithm>

#include "simulator/control/simulator_failure.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::SimulatorRuntime {
namespace {

constexpr std::size_t maximumBundleIDBytes = 255;

bool isBundleIDCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

}  // namespace

std::string validateBundleID(std::string_view identifier) {
  std::string trimmed = foundation::trimWhitespace(identifier);
  bool valid = !trimmed.empty() && trimmed.size() <= maximumBundleIDBytes && trimmed.find('.') != std::string::npos &&
               trimmed.front() != '.' && trimmed.back() != '.' && trimmed.front() != '-' &&
               std::all_of(trimmed.begin(), trimmed.end(), isBundleIDCharacter);
  if (!valid) throw Failure::invalidBundleID(std::string(identifier));
  return trimmed;
}

}  // namespace quorbelui::cli::SimulatorRuntime
