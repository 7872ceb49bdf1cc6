#include "cli/commands/visualize_command.hpp"

#include <filesystem>

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "engine/pixels/sampled_colors.hpp"
#include "engine/documents/tree_document.hpp"
#include "engine/documents/tree_input.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/overloaded.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kNonPositiveNodeBound = "--max-nodes must be positive, got ";
constexpr std::string_view kBothInputsFromStdin = "the tree and --before cannot both be read from stdin";

SemanticNode readVisualizedTree(const std::string& path) { return decodeTreeDocument(readTreeInput(path)); }

struct VisualizeDrawnTree {
  SemanticNode tree;
  std::optional<std::string> title;
};

VisualizeDrawnTree obtainDrawnTree(const VisualizeCommand& command, const CommandEnvironment& environment) {
  return std::visit(Overloaded{
                        [&](const VisualizeCommand::TreeSource& source) {
                          if (source.path == kStandardInputPath && command.beforePath == kStandardInputPath)
                            throw VisualizeCommand::Failure::bothInputsFromStdin();
                          return VisualizeDrawnTree{readVisualizedTree(source.path), command.options.title};
                        },
                        [&](const VisualizeCommand::ScenarioSource& source) {
                          const QuorbelEngine& engine = environment.engine();
                          SemanticNode tree =
                              source.colors
                                  ? renderWithSampledColors(engine, source.name, VisualizeCommand::renderDeadline,
                                                            environment.pixelCacheHome())
                                  : engine.render(source.name, std::nullopt, VisualizeCommand::renderDeadline);
                          return VisualizeDrawnTree{std::move(tree), command.options.title.value_or(source.name)};
                        },
                    },
                    command.source);
}

}  // namespace

VisualizeCommand::Failure VisualizeCommand::Failure::nonPositiveNodeBound(std::int64_t bound) {
  return Failure(Case::nonPositiveNodeBound, std::string(kNonPositiveNodeBound) + std::to_string(bound));
}

VisualizeCommand::Failure VisualizeCommand::Failure::bothInputsFromStdin() {
  return Failure(Case::bothInputsFromStdin, std::string(kBothInputsFromStdin));
}

ExitCode VisualizeCommand::run(const CommandEnvironment& environment, bool pretty) const {
  OutputSink& output = environment.output();
  return CommandRunner::run(output, [&] {
    if (options.maximumNodes < 1) throw Failure::nonPositiveNodeBound(options.maximumNodes);
    VisualizeDrawnTree drawn = obtainDrawnTree(*this, environment);
    std::optional<SemanticNode> before;
    if (beforePath) before = readVisualizedTree(*beforePath);
    TreeVisualizer::Options drawing = options;
    drawing.title = drawn.title;
    const std::string svg = TreeVisualizer::svg(drawn.tree, before ? &*before : nullptr, drawing);
    if (!outputPath) {
      output.writeOut(svg);
      return ExitCode::pass;
    }
    const std::filesystem::path path = std::filesystem::absolute(*outputPath).lexically_normal();
    foundation::writeFileAtomically(path, svg);
    QuorbelOutput::writeJson(output, WrittenReport{path.string(), static_cast<std::int64_t>(svg.size())}, pretty);
    return ExitCode::pass;
  });
}

void writeJson(foundation::JsonWriter& out, const VisualizeCommand::WrittenReport& report) {
  out.beginObject();
  out.key("bytes");
  out.integer(report.bytes);
  out.key("path");
  out.string(report.path);
  out.endObject();
}

}  // namespace quorbelui::cli
