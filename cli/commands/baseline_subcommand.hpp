#pragma once
// `quorbelui baseline`: shows or accepts baseline drift.

#include <optional>
#include <string>

#include "cli/command_line/formatting_options.hpp"
#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Baseline final : public Subcommand {
 public:
  std::string scenario;
  std::optional<std::string> tree;
  bool update = false;
  bool accept = false;
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
