#pragma once
// Judges an AppKit screen without showing it: starts the user's runner as a
// bounded child (under the system-access denial when asked), reads the tree
// it prints, or witnesses the subject through accessibility, and prints the
// tree or judges it into a quorbel.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/output/exit_code.hpp"
#include "front_ends/appkit/witness_act_request.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "witness/host/witness_host_process.hpp"

namespace quorbelui::cli {

class CommandEnvironment;

struct AppKitCommand {
  enum class Channel { automatic, accessibility, inMemory };

  // The accessibility operations, replaceable so tests need no bus.
  struct WitnessAccess {
    // Whether this process may read other applications; never prompts.
    std::function<bool()> available;
    // The subject's tree read from the runner's window; throws when it cannot.
    std::function<SemanticNode(const std::string& runner, const std::string& subject)> read;
    // One act on an element of the subject's window, with the trees before and after; throws when it cannot.
    std::function<witness::WitnessActObservation(const std::string& runner, const std::string& subject,
                                                 const WitnessActRequest& request)>
        act;
    // The trust of the accessibility bus, and a witness host of the runner
    // (prefix "witness", 30 s, ready 20 s) to read or to act.
    static WitnessAccess standard();
  };

  struct Failed {
    std::string message;
    friend bool operator==(const Failed&, const Failed&) = default;
  };
  struct ObtainedTree {
    SemanticNode tree;
    std::optional<std::string> note;
    std::optional<std::string> fallback;
  };
  using Obtained = std::variant<ObtainedTree, Failed>;

  static constexpr std::string_view sourceKey = "quorbel.source";
  static constexpr std::string_view unnamedContentRule = "unnamed-content";
  static constexpr double timeLimit = 60;
  static constexpr std::int64_t outputCap = 8388608;

  std::string runner;
  std::optional<std::string> subject;
  // With a subject: act on it through accessibility instead of reading it.
  std::optional<WitnessActRequest> act;
  bool judge = false;
  double viewportWidth = 0;
  double viewportHeight = 0;
  bool colors = false;
  Channel channel = Channel::automatic;
  WitnessAccess access = WitnessAccess::standard();
  bool denySystemAccess = false;

  // Prints the list, the tree or the judged quorbel; every failure is one
  // "quorbelui: ..." line and 2. Never throws.
  ExitCode run(const CommandEnvironment& environment, bool pretty, bool summary) const;

  // The runner's standard output, or why there is none; never throws.
  static std::variant<std::string, Failed> runRunner(const std::string& runnerPath,
                                                     const std::vector<std::string>& arguments, bool denySystemAccess,
                                                     const std::string& toolPath, double timeLimit,
                                                     std::int64_t outputCap);
  static std::variant<std::vector<std::string>, Failed> placeholderNames(const std::string& runnerPath,
                                                                         const std::string& subject);
  static Obtained obtainTree(const std::string& runnerPath, const std::string& subject, const WitnessAccess& access,
                             Channel channel, bool colors, bool denySystemAccess);

  // The standard rules' quorbel, then the fallback, placeholder and denial warnings.
  static Quorbel judgeTree(const ObtainedTree& obtained, const std::string& subject, double viewportWidth,
                           double viewportHeight);

  static bool isWitnessedTree(const SemanticNode& tree);
  static std::optional<std::size_t> unclassifiedHostedCount(const SemanticNode& tree);
  static SemanticNode stampSource(SemanticNode tree, std::string_view source, bool denied);
};

}  // namespace quorbelui::cli
