#pragma once
// Starting a subject's runner with the system out of its reach: inside a
// bubblewrap sandbox with no network, no session sockets, the home folder and
// the shared temporary folders hidden, everything else read-only, and one
// private scratch folder as the only place it may write. Its environment is
// an allow-list, so no credential held in a variable reaches the subject.
// This unit plans the run; the caller runs it bounded and removes the scratch.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::cli::SystemAccessDenial {

inline constexpr std::string_view kSandboxTool = "/usr/bin/bwrap";
// On the root of a tree observed from a denied runner.
inline constexpr std::string_view kMarkerKey = "quorbel.system-access";
inline constexpr std::string_view kMarkerValue = "keychain-and-network-denied";

inline constexpr std::string_view timeoutHint =
    "the subject may be waiting on a Keychain or network prompt; rerun with --deny-system-access "
    "(judge_appkit: deny_system_access: true)";

// What to start. `inheritedVariables` is the allow-list of inherited
// variables; absent lets the whole environment through.
struct Plan {
  std::filesystem::path executable;
  std::vector<std::string> arguments;
  std::map<std::string, std::string> environment;
  std::optional<std::vector<std::string>> inheritedVariables;
  friend bool operator==(const Plan&, const Plan&) = default;
};

struct Failure {
  std::string message;
  friend bool operator==(const Failure&, const Failure&) = default;
};

// The plan or why there is none, and the scratch folder when one was made
// (the caller removes it, whatever the outcome).
struct Planned {
  std::variant<Plan, Failure> outcome;
  std::optional<std::filesystem::path> scratch;
};

// The folders a plan hides from or shows to the runner.
struct Places {
  std::filesystem::path home;
  std::filesystem::path workingFolder;
  std::filesystem::path temporaryFolder;
  // This user's runtime folder (session sockets), when there is one.
  std::optional<std::filesystem::path> runtimeFolder;
  // Shared folders hidden besides those above, when they exist.
  std::vector<std::filesystem::path> sharedFolders;
  // This process's: the user's home, the current folder, the temporary folder
  // ($TMPDIR), the runtime folder ($XDG_RUNTIME_DIR, else /run/user/<uid>),
  // and as shared folders /tmp and /run/user/<uid>, wherever the first two are.
  static Places current();
};

Planned plan(const std::string& runnerPath, const std::vector<std::string>& arguments, bool denySystemAccess,
             const std::string& toolPath, const Places& places = Places::current());

// The sandbox options for one run whose runner lives in `runnerFolder`.
std::vector<std::string> profile(const std::filesystem::path& scratch, const Places& places,
                                 const std::filesystem::path& runnerFolder);

// The variables a denied runner inherits ("LC_*" names a prefix).
const std::vector<std::string>& inheritedVariables();

// The warning that `root` was drawn under the denial; none without the marker.
std::optional<Finding> deniedFinding(const SemanticNode& root, const std::string& subject);

}  // namespace quorbelui::cli::SystemAccessDenial
