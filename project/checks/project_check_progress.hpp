#pragma once
// One progress event of a run of a project's checks: a check starting
// ("running") or settled (its entry's status).

#include <cstdint>
#include <string>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct ProjectCheckProgress {
  static constexpr std::string_view runningStatus = "running";

  std::string name;
  std::int64_t index = 0;  // zero-based position in the run
  std::int64_t total = 0;  // checks in the run, after matrix expansion and filtering
  std::string status;
};

void writeJson(foundation::JsonWriter& out, const ProjectCheckProgress& progress);
ProjectCheckProgress projectCheckProgressFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
