#pragma once
// The report of one `init`: what was detected, where the files go, whether
// they were written, and what to do next.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/json.hpp"
#include "project/init/detected_project_stack.hpp"

namespace quorbelui::cli {

struct InitResult {
  static constexpr std::string_view okStatus = "ok";
  static constexpr std::string_view unavailableStatus = "unavailable";

  std::string status;
  DetectedProjectStack detectedStack = DetectedProjectStack::unknown;
  std::string checksPath;
  std::optional<std::string> workflowPath;
  std::optional<std::string> flowPath;
  std::int64_t checksCount = 0;
  bool written = false;
  bool dryRun = false;
  std::vector<std::string> nextSteps;
  std::optional<std::string> error;

  friend bool operator==(const InitResult&, const InitResult&) = default;

  // Reads the JSON form: the seven always-present keys are required, the
  // three optional ones may be missing or null.
  static InitResult decode(std::string_view bytes);
};

// Absent optional fields are left out, never written as null.
void writeJson(foundation::JsonWriter& out, const InitResult& result);

}  // namespace quorbelui::cli
