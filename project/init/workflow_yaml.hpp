#pragma once
// The CI workflow that runs `check` on every pull request and push to main
// and uploads its SARIF report.

#include <string>
#include <string_view>

namespace quorbelui::cli::ProjectInitializer {

// The workflow's lines joined by line feeds, without a final one. Line feeds
// in the project name become spaces; a name of other than letters, digits,
// spaces, ".", "_" and "-" is written as an escaped double-quoted scalar, so
// that no folder name can add keys or steps to the workflow.
std::string workflowYAML(std::string_view projectName);

}  // namespace quorbelui::cli::ProjectInitializer
