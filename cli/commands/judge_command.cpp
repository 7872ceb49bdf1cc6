#include "cli/commands/judge_command.hpp"

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "engine/documents/tree_input.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/bus_error_exit.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/kept_until_exit.hpp"
#include "platform/foundation/mapped_file.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/rules/web_tree_judge.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kWebViewportObserved = "web viewport comes from the observed root";

// A file's nodes are read from its mapping, where the page cache holds its
// bytes: no copy of a large tree is made, and the mapping goes once they are
// read. A file another process cuts short meanwhile ends the command with an
// error line, as an unreadable file does.
PreOrderNodes readNodes(std::string_view treePath) {
  if (treePath != kStandardInputPath) {
    const std::filesystem::path path{std::string(treePath)};
    if (std::optional<foundation::MappedFile> file =
            foundation::MappedFile::map(path, kMaxTreeInputBytes, foundation::kJsonPadding)) {
      foundation::BusErrorExit cutShort(CommandRunner::errorLine(foundation::FileError::cutShort(path).what()),
                                        rawValue(ExitCode::couldNotVerify));
      return readPaddedPreOrderNodes(file->bytes());
    }
  }
  return readPreOrderNodes(readTreeInput(treePath));
}

}  // namespace

ExitCode JudgeCommand::run(const CommandEnvironment& environment, bool pretty, bool summary) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    // The input is released once the tree is read, and the tree once it is judged.
    Quorbel quorbel = [&] {
      if (webObserved) {
        if (viewportWidth != 0 || viewportHeight != 0)
          throw web::WebBrowserError::invalidWebOperation(std::string(kWebViewportObserved));
        return web::WebTreeJudge::judge(readTreeInputPrefix(treePath, web::WebTreeJudge::maximumBytes), scenarioName);
      }
      // Judged from its nodes in pre-order: the command needs no nested copy of the tree.
      FlatTree tree(readNodes(treePath));
      return judgeWithStandardRules(tree, viewportWidth, viewportHeight, scenarioName, !externallyObserved);
    }();
    if (summary)
      output.writeOut(QuorbelOutput::humanReadable(quorbel));
    else
      QuorbelOutput::writeJson(output, quorbel, pretty);
    if (webObserved)
      if (std::optional<std::string> note = QuorbelOutput::paintUnverifiedNote(quorbel))
        output.writeError(*note + "\n");
    ExitCode status = quorbel.status == Quorbel::Status::pass ? ExitCode::pass : ExitCode::quorbelFailed;
    // Its findings are many small blocks: a one-shot process leaves them to the exit.
    foundation::keepUntilExit(quorbel);
    return status;
  });
}

}  // namespace quorbelui::cli
