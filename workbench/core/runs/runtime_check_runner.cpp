#include "workbench/core/runs/runtime_check_runner.hpp"

#include "project/checks/project_check_runtime.hpp"

namespace quorbelui::workbench {

CheckRunner runtimeCheckRunner() {
  return [](const CheckRunInputs& inputs, const CheckRunProgressAction& progress, std::stop_token stop) {
    return cli::ProjectCheckRuntime::run(
        inputs.root, inputs.executable.value_or(std::filesystem::path()), *inputs.sessions, inputs.filter,
        inputs.matrixPreset,
        [&progress](const cli::ProjectCheckProgress& record) {
          progress({record.name, record.index, record.total, record.status});
        },
        stop);
  };
}

}  // namespace quorbelui::workbench
