#pragma once
// What the bridge needs of the project check runtime: one function that runs
// a project's declared checks on the calling (worker) thread, reports
// progress through a callback on that thread and stops early when the token
// asks for it. The bridge is given the runtime's run, or a fake in tests.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "project/checks/check_matrix.hpp"
#include "project/checks/project_check_report.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::web {
class WebSessionManager;
}

namespace quorbelui::workbench {

struct CheckRunInputs {
  std::filesystem::path root;
  std::optional<std::filesystem::path> executable;
  std::shared_ptr<web::WebSessionManager> sessions;
  std::optional<std::string> filter;
  std::optional<cli::CheckMatrixPreset> matrixPreset;
};

// One progress record: the check's name and position in the expanded list,
// the list's length and "running" or the check's final status.
struct CheckRunProgress {
  std::string name;
  std::int64_t index = 0;
  std::int64_t total = 0;
  std::string status;
  bool operator==(const CheckRunProgress&) const = default;
};

// The page message of a progress record: its members beside "type": "progress".
void writeProgressMessage(foundation::JsonWriter& out, const CheckRunProgress& progress);

using CheckRunProgressAction = std::function<void(const CheckRunProgress&)>;
using CheckRunner =
    std::function<cli::ProjectCheckReport(const CheckRunInputs&, const CheckRunProgressAction&, std::stop_token)>;

}  // namespace quorbelui::workbench
