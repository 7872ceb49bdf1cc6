#pragma once
// The consumer build: running the project's build tool for the runner that
// the manifest declares as a build product, and asking it where the product
// lies. The tool is `quorbelui-build` beside the running program; its output
// goes to standard error, so standard output carries only the command's
// document. Every child is stopped before a failure is reported.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "project/checks/project_scenarios.hpp"

namespace quorbelui::cli::ProjectRunner {

using SignalReader = std::function<std::optional<int>()>;
using Cancellation = std::function<bool()>;

// How long a consumer build waits between looks at its child, and how long a
// stopped child may take to end.
struct BuildTiming {
  double pollSeconds = 0.025;
  double stopGraceSeconds = 0.2;
  double binPathLimitSeconds = 60;
};

// `quorbelui-build` beside this program's own executable (links resolved).
std::filesystem::path buildTool();

// "build", "--package-path", P, "--product=X", "--configuration=C", then `extra`.
std::vector<std::string> consumerBuildArguments(const ProjectScenarios::BuildConfiguration& configuration,
                                                const std::vector<std::string>& extra);

// The project-build event: one compact JSON line with sorted keys.
std::string buildEventLine(const ProjectScenarios::BuildConfiguration& configuration, double limitSeconds);

// A limit as the shortest decimal that reads back as itself, ".0" on whole numbers.
std::string limitText(double seconds);

// Builds the declared product (nothing without "buildProduct"): writes the
// event line to standard error, then runs the tool under the limit (the
// manifest's unless `timeout` is given), noting SIGINT, SIGTERM and SIGHUP.
// Throws ProjectRunnerFailure, MalformedManifest or the launcher's error.
void buildConsumer(const std::filesystem::path& projectRoot, std::optional<double> timeout,
                   const std::filesystem::path& tool, const Cancellation& isCancelled,
                   const BuildTiming& timing = {});

// Runs the tool to its end with both its output streams on standard error;
// fails when a signal is noted, when cancelled, at the limit, or on a
// nonzero exit.
void runConsumerBuild(const SignalReader& signals, const std::filesystem::path& tool,
                      const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                      const std::map<std::string, std::string>& environment, double limitSeconds,
                      const Cancellation& isCancelled, const BuildTiming& timing = {});

// The built runner: the last nonempty line of the tool's "--show-bin-path"
// output plus the product's name, which must be an executable. The tool's
// output is read while it runs, so a long one cannot stall it.
std::filesystem::path resolveBuiltRunner(const ProjectScenarios::BuildConfiguration& configuration,
                                         const std::filesystem::path& projectRoot, const std::filesystem::path& tool,
                                         const std::map<std::string, std::string>& environment,
                                         double limitSeconds, const BuildTiming& timing = {});

}  // namespace quorbelui::cli::ProjectRunner
