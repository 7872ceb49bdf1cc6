#pragma once
// The hand-over of a command to the project's own runner program: for the
// subcommands that host scenarios, `quorbelui` builds the runner when the
// manifest declares a build product, then replaces its own image with the
// runner, in the project root, with the same arguments and a loop-guard
// variable set to the root's path.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/runner/project_runner_failure.hpp"

namespace quorbelui::cli::ProjectRunner {

using Failure = ProjectRunnerFailure;

// The subcommands that host the project's scenarios, flows and explorations
// included, and so run in the project's own runner.
inline constexpr std::array<std::string_view, 12> forwardedSubcommands = {
    "list", "render", "verify", "actions", "act", "focus", "baseline", "sweep", "daemon", "mcp", "flow", "explore"};

// Present (with any value) in a process that is itself a project runner.
inline constexpr const char* kDelegatedVariable = "QUORBELUI_PROJECT_RUNNER_DELEGATED";
// "1" when the daemon client started this program as a stock daemon.
inline constexpr const char* kStockDaemonVariable = "QUORBELUI_STOCK_DAEMON";

struct Destination {
  std::filesystem::path executable;   // links resolved, standardised
  std::filesystem::path projectRoot;  // as the root search found it
  friend bool operator==(const Destination&, const Destination&) = default;
};

// Whether the command line (without the program path) is one to hand over.
bool shouldForward(const std::vector<std::string>& arguments);

// The arguments as the runner gets them: it starts in the project's root, so
// the file arguments of `flow` (its spec) and `explore` (its --out) are made
// absolute against the folder the command started in. Others pass unchanged.
std::vector<std::string> argumentsForRunner(std::vector<std::string> arguments, const std::filesystem::path& start);

// "daemon" "start" with QUORBELUI_STOCK_DAEMON exactly "1".
bool isStockDaemonStart(const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment);

// The runner to hand over to from `startingAt`, none outside a project or
// without a declared runner. Throws ProjectRunnerFailure (loop guard, the
// stock launcher as runner, a missing runner) or MalformedManifest.
std::optional<Destination> destination(const std::filesystem::path& startingAt,
                                       const std::filesystem::path& runningBinary, bool alreadyDelegated,
                                       const std::optional<std::filesystem::path>& catalogRoot);

// Throws ProjectRunnerFailure unless something executable that is not a folder lies there.
void requireExecutableRunner(const std::filesystem::path& runner);

// Whether the manifest's runner is where the build tool puts the product:
// [package path/].build/<debug|release>/<product>, or with a platform
// triple folder between.
bool runnerIsBuildProduct(const std::filesystem::path& projectRoot, std::string_view product);

// This process's executable, links resolved.
std::filesystem::path runningExecutable();

// Hands the command over when the project declares a runner: returns only
// when nothing is handed over. An interrupted build ends the process with
// 128 plus the signal after its message. Throws ProjectRunnerFailure,
// MalformedManifest or the launcher's error.
void forwardIfDeclared(const std::vector<std::string>& arguments);

// The message and exit status of a build interrupted by a signal.
struct InterruptedExit {
  std::string message;  // with its line feed
  int status;
};
InterruptedExit interruptedExit(const std::string& description, int signal);

// Replaces the process image with the runner, in the project root, with the
// loop-guard variable set and standard output flushed, the signal mask empty
// and every disposition default again. Returns only by throwing.
[[noreturn]] void executeRunner(const std::filesystem::path& executable, const std::filesystem::path& projectRoot,
                                const std::vector<std::string>& arguments);

}  // namespace quorbelui::cli::ProjectRunner
