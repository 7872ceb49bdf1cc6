#pragma once
// The starter flow that `init` derives from its checks file.

#include "flows/spec/flow_spec.hpp"
#include "project/checks/project_checks.hpp"

namespace quorbelui::cli::ProjectInitializer {

// Opens, verifies and diffs the first web check's URL, else the first
// declared scenario, else the scenario "smoke".
FlowSpec starterFlow(const ProjectChecks& manifest);

}  // namespace quorbelui::cli::ProjectInitializer
