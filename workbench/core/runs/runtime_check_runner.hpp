#pragma once
// The project check runtime as the bridge's check runner.

#include "workbench/core/runs/check_runner.hpp"

namespace quorbelui::workbench {

CheckRunner runtimeCheckRunner();

}  // namespace quorbelui::workbench
