#include "cli/command_line/formatting_options.hpp"

#include <string_view>

namespace quorbelui::cli {
namespace {

constexpr std::string_view kFormattingOptionsPrettyHelp = "Indent the JSON and sort its keys for human reading.";
constexpr std::string_view kSummaryHelp = "Print a short human summary instead of JSON.";

}  // namespace

void FormattingOptions::declare(CommandDeclaration& declaration) {
  declaration.flag("--pretty", pretty, kFormattingOptionsPrettyHelp);
  declaration.flag("--summary", summary, kSummaryHelp);
}

}  // namespace quorbelui::cli
