#pragma once
// `quorbelui flow <specPath>`: runs a flow file and prints its
// trace as JSON, an agent brief or Markdown; exits by the trace's status.

#include <string>

#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Flow final : public Subcommand {
 public:
  std::string specPath;
  std::string format = "json";
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
