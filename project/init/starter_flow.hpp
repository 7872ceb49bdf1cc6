#pragma once
// The starter flow that `init` derives from its checks file.

#include "flows/spec/flow_spec.hpp"
#include "project/checks/project_checks.hpp"

namespace quorbelui::cli::ProjectInitializer {

// Opens, verifies and diffs the first web check's URL, else the first
// declared scenario, else the scenario "smoke".
FlowSpec starterFlow(const ProjectChecks& manifest);

// Whether the manifest declares a web check with a URL or a scenario check:
// a target that the starter flow can open.
bool declaresFlowTarget(const ProjectChecks& manifest);

}  // namespace quorbelui::cli::ProjectInitializer
