#pragma once
// The work of `init`: refuse to overwrite scaffolding unless forced, detect
// the stack, build the checks file, the optional workflow and starter flow,
// write them unless this is a dry run, and report what was done.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "project/init/init_result.hpp"

namespace quorbelui::cli::ProjectInitializer {

inline constexpr std::string_view checksFile = ".quorbelui/checks.json";
inline constexpr std::string_view workflowFile = ".github/workflows/quorbelui.yml";
inline constexpr std::string_view flowFile = ".quorbelui/flows/smoke.json";

// `root` is absolute and standardised. Fails with LiveRuntimeFailure's
// invalidRequest for a file that exists without `force` (nothing written,
// nothing detected) and for a flow with nothing to open; with the checks
// reader's error for a manifest it refuses; with the file system's error
// for the first file not written, an InitWriteError once an earlier one was.
// Without `force` a file is only ever created, never replaced.
InitResult run(const std::filesystem::path& root, const std::vector<std::string>& urls, bool includeCI,
               bool includeFlow, bool force, bool dryRun);

// The report of a run that failed with `description`; `written` tells
// whether some of its files are on disk.
InitResult failedRun(const std::filesystem::path& root, const std::vector<std::string>& urls, bool includeCI,
                     bool includeFlow, bool dryRun, const std::string& description, bool written);

}  // namespace quorbelui::cli::ProjectInitializer
