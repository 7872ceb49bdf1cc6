#include "cli/commands/discover_subcommand.hpp"

#include <string_view>

#include "cli/commands/discover_command.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kDiscoverCommandName = "discover";
constexpr std::string_view kDiscoverAbstract =
    "List every view a codebase declares and which ones QuorbelUI can already render.";
constexpr std::string_view kDiscoverDiscussion =
    "Scans Swift sources for SwiftUI views and AppKit views and view controllers, and reports each with its file, "
    "line, whether it needs data to build, and whether a scenario or AppKit subject already covers it. The scan is "
    "lexical and the report says so (`heuristic: true`).\n"
    "\n"
    "  quorbelui discover Sources\n"
    "  quorbelui discover . --uncovered --summary";
constexpr std::string_view kDiscoverPathHelp = "Directory to scan. Defaults to the current directory.";
constexpr std::string_view kDiscoverUncoveredHelp = "List only screens no scenario or subject covers.";
constexpr std::string_view kDiscoverEmitHelp =
    "Write a Swift file registering every uncovered, argument-free SwiftUI view as an AppKit subject.";
constexpr std::string_view kDiscoverImportHelp =
    "Module the emitted file imports; only its public views are listed. Repeatable.";
constexpr std::string_view kDiscoverTestableHelp =
    "Module imported with @testable, so its internal views are listed too (debug builds only). Repeatable.";
constexpr std::string_view kDiscoverDefaultPath = ".";

}  // namespace

std::string_view QuorbelUITool::Discover::commandName() const { return kDiscoverCommandName; }
std::string_view QuorbelUITool::Discover::abstract() const { return kDiscoverAbstract; }
std::string_view QuorbelUITool::Discover::discussion() const { return kDiscoverDiscussion; }

void QuorbelUITool::Discover::declare(CommandDeclaration& declaration) {
  declaration.optionalArgument("path", path, kDiscoverPathHelp);
  declaration.flag("--uncovered", uncovered, kDiscoverUncoveredHelp);
  declaration.option("--emit-subjects", emitSubjects, kDiscoverEmitHelp);
  declaration.repeatedOption("--import", imports, kDiscoverImportHelp);
  declaration.repeatedOption("--testable-import", testableImports, kDiscoverTestableHelp);
  formatting.declare(declaration);
}

int QuorbelUITool::Discover::run() {
  DiscoverCommand command;
  command.path = path.value_or(std::string(kDiscoverDefaultPath));
  command.uncoveredOnly = uncovered;
  command.emitSubjects = emitSubjects;
  command.imports = imports;
  command.testableImports = testableImports;
  return rawValue(command.run(CommandEnvironment::standard("."), formatting.pretty, formatting.summary));
}

}  // namespace quorbelui::cli
