#pragma once
// The one error of the simulator runtime. Each case carries the text it was
// raised with; two failures are equal when case and payload are equal.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli::SimulatorRuntime {

class Failure : public Error {
 public:
  enum class Case {
    invalidBundleID,
    simctlUnavailable,
    noBootedSimulator,
    appLaunchFailed,
    screenshotFailed,
    captureLacksContent,
    invalidAppearance,
    invalidContentSize,
    invalidAction,
  };

  // `identifier` as passed in, untrimmed.
  static Failure invalidBundleID(const std::string& identifier);
  static Failure simctlUnavailable(const std::string& detail);
  static Failure noBootedSimulator(const std::string& query);
  static Failure appLaunchFailed(const std::string& bundleID, const std::string& detail);
  static Failure screenshotFailed(const std::string& detail);
  static Failure captureLacksContent(const std::string& deviceName);
  // `value` as written by the caller.
  static Failure invalidAppearance(const std::string& value);
  static Failure invalidContentSize(const std::string& value);
  static Failure invalidAction(const std::string& detail);

  Case errorCase() const { return case_; }
  // The values the case was raised with (the second only for appLaunchFailed).
  const std::string& payload() const { return payload_; }
  const std::string& secondPayload() const { return secondPayload_; }

  friend bool operator==(const Failure& a, const Failure& b) {
    return a.case_ == b.case_ && a.payload_ == b.payload_ && a.secondPayload_ == b.secondPayload_;
  }

 private:
  Failure(Case c, const std::string& description, std::string payload, std::string secondPayload = {});

  Case case_;
  std::string payload_;
  std::string secondPayload_;
};

}  // namespace quorbelui::cli::SimulatorRuntime
