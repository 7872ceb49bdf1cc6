#pragma once
// The checks file that `init` declares: one real target of the detected
// stack, or one web check per URL the user named.

#include <filesystem>
#include <string>
#include <vector>

#include "project/checks/project_checks.hpp"
#include "project/init/detected_project_stack.hpp"

namespace quorbelui::cli::ProjectInitializer {

// The manifest as read back through ProjectChecks::decode, so that what init
// writes always reads; fails with that reader's errors (a URL of another
// scheme or with credentials, more than 100 URLs, two checks of one name).
ProjectChecks buildManifest(const std::filesystem::path& root, DetectedProjectStack stack,
                            const std::vector<std::string>& explicitURLs);

}  // namespace quorbelui::cli::ProjectInitializer
