#pragma once
// `quorbelui sweep`: renders a scenario across a variant matrix, or launches
// a real application once per locale x appearance cell.

#include <optional>
#include <string>
#include <vector>

#include "cli/command_line/formatting_options.hpp"
#include "cli/command_line/live_target_options.hpp"
#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::SweepRun final : public Subcommand {
 public:
  std::optional<std::string> scenario;
  LiveTargetOptions live;
  bool colors = false;
  std::vector<std::string> locales;
  std::vector<std::string> colorSchemes;
  std::vector<std::string> dynamicTypeSizes;
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
