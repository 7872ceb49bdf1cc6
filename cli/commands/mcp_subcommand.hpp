#pragma once
// `quorbelui mcp`: serves the MCP tool catalogue over standard input and
// output.

#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::MCP final : public Subcommand {
 public:
  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
