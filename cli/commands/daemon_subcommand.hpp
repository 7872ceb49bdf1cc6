#pragma once
// `quorbelui daemon [start|stop|status] [--socket P]`: runs, stops or
// queries the warm verification daemon.

#include <optional>
#include <string>

#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Daemon final : public Subcommand {
 public:
  std::optional<std::string> action;
  std::optional<std::string> socket;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  void validate() override;
  int run() override;
};

}  // namespace quorbelui::cli
