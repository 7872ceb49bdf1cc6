#include "server/tools/runner_tools.hpp"

#include <array>

namespace quorbelui::cli {
namespace {

constexpr std::array<std::string_view, 2> kRunnerTools{"judge_web", "judge_appkit"};

constexpr std::string_view kJudgeWeb =
    "Run a developer-owned web consumer renderer and judge its observed DOM tree with browser layout rules. Requires "
    "runner and subject; executes render <subject>. Paint uncertainty remains explicit. A failing quorbel is a "
    "successful call; unavailable rendering is a tool error.";
constexpr MCPArgumentRow kWebRunner{"runner", "string",
                                    "Path to the developer-owned executable that emits its observed DOM tree."};
constexpr MCPArgumentRow kWebSubject{"subject", "string", "Real consumer surface to render and judge."};

constexpr std::string_view kJudgeAppKit =
    "Judge an AppKit/Swift screen headlessly — no screenshot, no Automator, no running app and no visible window. "
    "Drives a small runner executable the DEVELOPER builds (a few lines linking QuorbelUIAppKit that names their "
    "NSViewControllers), lays the view out off-screen, and judges the resulting tree with the same rules every other "
    "verb uses. Omit 'subject' to list the screens the runner exposes. Pass 'act' to act on the subject through "
    "accessibility and re-read it: the answer is both quorbels plus the tree delta, and an act that changed nothing "
    "fails with act-no-effect. A FAILING quorbel is a SUCCESSFUL call — isError is set only when the runner could "
    "not be run, did not emit a tree, or the act could not be performed.";
constexpr MCPArgumentRow kAppKitRunner{"runner", "string",
                                       "Path to the developer's runner executable, e.g. .build/debug/MyRunner."};
constexpr MCPArgumentRow kAppKitSubject{"subject", "string",
                                        "Screen to judge, as named in the runner. Omit to list what the runner has."};
constexpr MCPArgumentRow kAppKitIncludeTree{
    "include_tree", "boolean",
    "Return the semantic tree instead of a quorbel. Off by default: a full tree per call is the token cost that makes "
    "an agent loop unaffordable."};
constexpr MCPArgumentRow kAppKitAct{
    "act", "string",
    "Act on the subject, then re-read and judge it: <verb>:<structural-path>[=<text>], e.g. "
    "press:root/group[0]/checkBox[0] or set-value:root/textField[0]=hi. Paths are the structuralPath values of an "
    "include_tree read. Needs 'subject' and the Accessibility grant."};
constexpr MCPArgumentRow kAppKitDenySystemAccess{
    "deny_system_access", "boolean",
    "Run the runner in a sandbox that denies the Keychain, outbound IP connections, file writes outside the run's own "
    "temporary directory and reads of the user's app containers, Mail and credential folders, so a subject that "
    "reads the Keychain or network while it draws cannot raise a prompt and hang or touch the user's data. Off by "
    "default. The quorbel carries a system-access-denied warning. Cannot be combined with 'act'."};

std::vector<MCPCatalogueEntry> runnerTools() {
  return {{8, MCPTool(std::string(kRunnerTools[0]), std::string(kJudgeWeb),
                      schemaOf({kWebRunner, kWebSubject}, {"runner", "subject"}))},
          {9, MCPTool(std::string(kRunnerTools[1]), std::string(kJudgeAppKit),
                      schemaOf({kAppKitRunner, kAppKitSubject, kAppKitIncludeTree, kAppKitAct, kAppKitDenySystemAccess},
                               {"runner"}))}};
}

std::optional<std::string> runnerMethod(std::string_view toolName) { return sameNameMethod(kRunnerTools, toolName); }

}  // namespace

const MCPToolGroup& runnerToolGroup() {
  static const MCPToolGroup group{runnerTools, runnerMethod};
  return group;
}

}  // namespace quorbelui::cli
