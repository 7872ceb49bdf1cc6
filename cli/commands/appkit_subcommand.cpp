#include "cli/commands/appkit_subcommand.hpp"

#include "front_ends/appkit/appkit_command.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kAppKitCommandName = "appkit";
constexpr std::string_view kAppKitAbstract = "Judge an AppKit screen headlessly \u2014 no snapshot, no Automator.";
constexpr std::string_view kAppKitDiscussion =
    "Runs a runner executable YOU build (a few lines linking QuorbelUIAppKit) and judges the tree it prints. Nothing "
    "is screenshotted, no window is shown, and the app never runs.\n"
    "\n"
    "  quorbelui appkit --runner .build/debug/MyRunner\n"
    "  quorbelui appkit --runner .build/debug/MyRunner --subject login --judge\n"
    "\n"
    "Omit --subject to list the subjects the runner exposes.";
constexpr std::string_view kRunnerHelp = "Path to your runner executable.";
constexpr std::string_view kSubjectHelp = "Subject to render. Omit to list what the runner has.";
constexpr std::string_view kAppKitJudgeHelp = "Judge the tree instead of only printing it.";
constexpr std::string_view kAppKitColorsHelp =
    "Sample fill and text colours from an in-memory 1x render, so contrast can be judged.";
constexpr std::string_view kAppKitWitnessHelp =
    "Always read the subject through accessibility from an invisible window. By default this happens automatically "
    "when the in-process walk finds SwiftUI content it cannot name and Accessibility is granted.";
constexpr std::string_view kInMemoryHelp = "Never use accessibility: walk the subject in process only.";
constexpr std::string_view kAppKitActHelp =
    "With --witness: act on a witnessed element, re-read, and judge before and after. Format "
    "<verb>:<structural-path>[=<text>], e.g. press:root/group[0]/checkBox[0] or "
    "set-value:root/group[0]/textField[0]=Ada. Paths are the structuralPath values of a plain `--witness` read. "
    "Exits 2 if the path does not resolve, 1 if nothing changed.";
constexpr std::string_view kAppKitViewportWidthHelp = "Viewport width the rules judge against.";
constexpr std::string_view kAppKitViewportHeightHelp = "Viewport height the rules judge against.";
constexpr std::string_view kDenySystemAccessHelp =
    "Run the runner in a sandbox (sandbox-exec) that denies the Keychain services, outbound IP connections, every "
    "file write outside the run's own temporary directory (TMPDIR, removed afterwards) and reads of the user's app "
    "containers, Mail, Application Support, Keychains, iCloud Drive and credential folders (.ssh, .gnupg, .aws, "
    ".config). A subject that reads the Keychain or the network while it draws cannot raise a password prompt and "
    "hang, and a screen's own code cannot change or read the user's data. Everything else stays readable. Off by "
    "default: the subject keeps real access. The quorbel carries a warning that it judged the not-connected state. "
    "Cannot be combined with --witness or --act.";
constexpr std::string_view kAppKitParseFailurePrefix = "quorbelui: ";
constexpr std::string_view kChannelContradiction = "quorbelui: --witness and --in-memory contradict each other\n";

}  // namespace

std::string_view QuorbelUITool::AppKit::commandName() const { return kAppKitCommandName; }
std::string_view QuorbelUITool::AppKit::abstract() const { return kAppKitAbstract; }
std::string_view QuorbelUITool::AppKit::discussion() const { return kAppKitDiscussion; }

void QuorbelUITool::AppKit::declare(CommandDeclaration& declaration) {
  declaration.requiredOption("--runner", runner, kRunnerHelp);
  declaration.option("--subject", subject, kSubjectHelp);
  declaration.flag("--judge", judge, kAppKitJudgeHelp);
  declaration.flag("--colors", colors, kAppKitColorsHelp);
  declaration.flag("--witness", witness, kAppKitWitnessHelp);
  declaration.flag("--in-memory", inMemory, kInMemoryHelp);
  declaration.option("--act", act, kAppKitActHelp);
  declaration.option("--viewport-width", viewportWidth, kAppKitViewportWidthHelp);
  declaration.option("--viewport-height", viewportHeight, kAppKitViewportHeightHelp);
  declaration.flag("--deny-system-access", denySystemAccess, kDenySystemAccessHelp);
  formatting.declare(declaration);
}

void QuorbelUITool::AppKit::validate() {}

int QuorbelUITool::AppKit::run() {
  CommandEnvironment environment = CommandEnvironment::standard(".");
  // The act is parsed before the channel flags are compared.
  std::optional<WitnessActRequest> request;
  if (act) {
    try {
      request = WitnessActRequest::parse(*act);
    } catch (const WitnessActRequest::ParseError& error) {
      environment.output().writeError(std::string(kAppKitParseFailurePrefix) + error.what() + "\n");
      return rawValue(ExitCode::couldNotVerify);
    }
  }
  if (witness && inMemory) {
    environment.output().writeError(kChannelContradiction);
    return rawValue(ExitCode::couldNotVerify);
  }
  AppKitCommand command;
  command.runner = runner;
  command.subject = subject;
  command.judge = judge;
  command.viewportWidth = viewportWidth;
  command.viewportHeight = viewportHeight;
  command.colors = colors;
  command.act = request;
  command.channel = witness || request ? AppKitCommand::Channel::accessibility
                    : inMemory         ? AppKitCommand::Channel::inMemory
                                       : AppKitCommand::Channel::automatic;
  command.denySystemAccess = denySystemAccess;
  return rawValue(command.run(environment, formatting.pretty, formatting.summary));
}

}  // namespace quorbelui::cli
