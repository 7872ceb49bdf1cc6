#pragma once
// What kind of project lies under a root, and on which port its development
// web server listens. Everything here only reads the file system: a file that
// is missing, unreadable or unparsable is passed over as if absent, and
// nothing fails.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/init/detected_project_stack.hpp"

namespace quorbelui::cli::ProjectInitializer {

// The folders, relative to the root, searched for config files, package.json
// files and development scripts, in order; the root itself first.
inline constexpr std::array<std::string_view, 6> candidateWebDirectories{"",         "website", "web",
                                                                         "frontend", "app",     "apps/web"};

// The framework config file names, four per framework, framework by framework.
struct FrameworkConfigFiles {
  DetectedProjectStack stack;
  std::array<std::string_view, 4> names;
};
inline constexpr std::array<FrameworkConfigFiles, 4> frameworkConfigFiles{{
    {DetectedProjectStack::astro, {"astro.config.mjs", "astro.config.ts", "astro.config.js", "astro.config.cjs"}},
    {DetectedProjectStack::sveltekit,
     {"svelte.config.js", "svelte.config.ts", "svelte.config.mjs", "svelte.config.cjs"}},
    {DetectedProjectStack::nextjs, {"next.config.js", "next.config.mjs", "next.config.ts", "next.config.cjs"}},
    {DetectedProjectStack::vite, {"vite.config.ts", "vite.config.js", "vite.config.mjs", "vite.config.cjs"}},
}};

// The framework dependency names, in order of precedence.
struct FrameworkDependency {
  std::string_view name;
  DetectedProjectStack stack;
};
inline constexpr std::array<FrameworkDependency, 4> frameworkDependencies{{
    {"astro", DetectedProjectStack::astro},
    {"@sveltejs/kit", DetectedProjectStack::sveltekit},
    {"next", DetectedProjectStack::nextjs},
    {"vite", DetectedProjectStack::vite},
}};

// Entries the Xcode scan never descends into.
inline constexpr std::array<std::string_view, 6> excludedScanDirectories{".git",         ".build", "DerivedData",
                                                                         "node_modules", "Pods",   "Carthage"};

// The largest package.json that is read.
inline constexpr std::size_t packageManifestMaximumBytes = 4 * 1024 * 1024;

// The first rule that matches decides: explicit URLs, framework config files,
// package.json dependencies, index.html, public/index.html, an Xcode project,
// Package.swift, else unknown.
DetectedProjectStack detectStack(const std::filesystem::path& root, const std::vector<std::string>& explicitURLs);

// A framework named by the dependencies of the first package.json that names
// one; web when some package.json was read but none named a framework.
std::optional<DetectedProjectStack> dependencyStack(const std::filesystem::path& root);

// The Xcode workspace (not "project.*") or else project found directly in the
// folder, first in name order, without its extension.
std::optional<std::string> xcodeContainerName(const std::filesystem::path& folder);

// The container in the root, else the root's name when it holds a project
// description, else the first container one level down.
std::optional<std::string> xcodeProjectName(const std::filesystem::path& root);

// The port that the first development script with a port option names ("dev",
// else "start"), or the default unchanged.
int detectDevServerPort(const std::filesystem::path& root, int defaultPort);

// Whether the file system reports an entry at the path (a folder counts).
bool entryExists(const std::filesystem::path& path);

// The last component of a root path ("" for the file-system root).
std::string rootFolderName(const std::filesystem::path& root);

}  // namespace quorbelui::cli::ProjectInitializer
