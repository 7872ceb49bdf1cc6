#pragma once
// `quorbelui inspect`: reads, presses or acts on a running application.

#include <optional>
#include <string>

#include "cli/command_line/formatting_options.hpp"
#include "cli/command_line/live_target_options.hpp"
#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Inspect final : public Subcommand {
 public:
  LiveTargetOptions target;
  bool colors = false;
  std::optional<std::string> path;
  std::optional<std::string> act;
  std::optional<std::string> value;
  std::optional<std::string> press;
  std::optional<std::string> pressPath;
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
