#include "cli/commands/web_subcommand.hpp"

#include "cli/commands/web_command.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kWebCommandName = "web";
constexpr std::string_view kWebAbstract = "Drive, scrape, upload/download, capture, handoff, and verify websites.";
constexpr std::string_view kWebDiscussion =
    "Browser sessions persist in the daemon. Use web close --profile NAME when finished, or daemon stop to close all "
    "sessions.";
constexpr std::string_view kURLHelp = "URL for open, verify, download or handoff; file:// fixtures are supported.";
constexpr std::string_view kCredentialHelp = "Credential name or op:// reference; never a password.";
constexpr std::string_view kModifiersHelp = "Comma-separated key modifiers.";
constexpr std::string_view kFilesHelp = "Comma-separated absolute file paths for upload.";
constexpr std::string_view kOutputDirHelp = "Destination directory for download.";
constexpr std::string_view kOutputPathHelp = "Destination PNG path for capture.";
constexpr std::string_view kBaselinePathHelp = "Baseline PNG path for capture comparison.";
constexpr std::string_view kExpressionHelp = "JavaScript expression for eval.";
constexpr std::string_view kCdpUrlHelp = "Loopback ws:// or http:// DevTools endpoint for handoff attach.";
constexpr std::string_view kExpectUrlHelp = "URL substring to await during interactive handoff.";
constexpr std::string_view kTimeoutHelp = "Deadline in seconds for download or handoff.";
constexpr std::string_view kKeepHeadedHelp = "Keep visible browser window open after handoff.";
constexpr std::string_view kNoHelp = "";

}  // namespace

std::string_view QuorbelUITool::Web::commandName() const { return kWebCommandName; }
std::string_view QuorbelUITool::Web::abstract() const { return kWebAbstract; }
std::string_view QuorbelUITool::Web::discussion() const { return kWebDiscussion; }

void QuorbelUITool::Web::declare(CommandDeclaration& declaration) {
  declaration.argument("operation", operation, kNoHelp);
  declaration.optionalArgument("url", url, kURLHelp);
  declaration.option("--profile", profile, kNoHelp);
  declaration.option("--node", node, kNoHelp);
  declaration.option("--action", action, kNoHelp);
  declaration.option("--text", text, kNoHelp);
  declaration.option("--credential", credential, kCredentialHelp);
  declaration.option("--key", key, kNoHelp);
  declaration.option("--modifiers", modifiers, kModifiersHelp);
  declaration.option("--expect-text", expectText, kNoHelp);
  declaration.option("--files", files, kFilesHelp);
  declaration.option("--output-dir", outputDir, kOutputDirHelp);
  declaration.option("--output-path", outputPath, kOutputPathHelp);
  declaration.option("--baseline-path", baselinePath, kBaselinePathHelp);
  declaration.option("--expression", expression, kExpressionHelp);
  declaration.option("--cdp-url", cdpUrl, kCdpUrlHelp);
  declaration.option("--expect-url", expectUrl, kExpectUrlHelp);
  declaration.option("--timeout", timeout, kTimeoutHelp);
  declaration.flag("--keep-headed", keepHeaded, kKeepHeadedHelp);
  declaration.option("--socket", socket, kNoHelp);
  declaration.flag("--pretty", pretty, kNoHelp);
}

void QuorbelUITool::Web::validate() {
  if (!WebCommand::isOperation(operation))
    throw ValidationError::invalidValue("The value '" + operation + "' is invalid for '<operation>'");
}

int QuorbelUITool::Web::run() {
  WebRequest request{profile,      url,        action,     node,      text,      credential,
                     key,          modifiers,  expectText, files,     outputDir, outputPath,
                     baselinePath, expression, cdpUrl,     expectUrl, timeout,   std::nullopt};
  // Carried only when asked for: the daemon's default is false.
  if (keepHeaded) request.keepHeaded = true;
  WebCommand command{operation, std::move(request), socket, pretty};
  return rawValue(command.run(CommandEnvironment::standard(".")));
}

}  // namespace quorbelui::cli
