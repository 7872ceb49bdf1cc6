#include "simulator/control/simulator_failure.hpp"

#include <utility>

namespace quorbelui::cli::SimulatorRuntime {

Failure::Failure(Case c, const std::string& description, std::string payload, std::string secondPayload)
    : Error(description), case_(c), payload_(std::move(payload)), secondPayload_(std::move(secondPayload)) {}

Failure Failure::invalidBundleID(const std::string& identifier) {
  return Failure(Case::invalidBundleID, "invalid simulator bundle identifier '" + identifier + "'", identifier);
}

Failure Failure::simctlUnavailable(const std::string& detail) {
  return Failure(Case::simctlUnavailable, "xcrun simctl is unavailable or returned malformed JSON: " + detail, detail);
}

Failure Failure::noBootedSimulator(const std::string& query) {
  return Failure(Case::noBootedSimulator,
                 "no booted iOS/visionOS simulator matched '" + query + "'; boot one with `xcrun simctl boot <device>`",
                 query);
}

Failure Failure::appLaunchFailed(const std::string& bundleID, const std::string& detail) {
  return Failure(Case::appLaunchFailed, "could not launch '" + bundleID + "' on simulator: " + detail, bundleID,
                 detail);
}

Failure Failure::screenshotFailed(const std::string& detail) {
  return Failure(Case::screenshotFailed, "simulator framebuffer capture failed: " + detail, detail);
}

Failure Failure::captureLacksContent(const std::string& deviceName) {
  return Failure(Case::captureLacksContent,
                 "simulator '" + deviceName + "' produced a single uniform-colour framebuffer with no UI content",
                 deviceName);
}

Failure Failure::invalidAppearance(const std::string& value) {
  return Failure(Case::invalidAppearance, "invalid simulator appearance '" + value + "'; expected 'light' or 'dark'",
                 value);
}

Failure Failure::invalidContentSize(const std::string& value) {
  return Failure(Case::invalidContentSize, "invalid simulator content_size '" + value + "'", value);
}

Failure Failure::invalidAction(const std::string& detail) {
  return Failure(Case::invalidAction, "invalid simulator action: " + detail, detail);
}

}  // namespace quorbelui::cli::SimulatorRuntime
