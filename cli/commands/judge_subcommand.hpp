#pragma once
// `quorbelui judge`: judges a semantic tree that the caller supplies as JSON,
// or the live accessibility tree of a running application.

#include <optional>
#include <string>

#include "cli/command_line/formatting_options.hpp"
#include "cli/command_line/live_target_options.hpp"
#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Judge final : public Subcommand {
 public:
  std::optional<std::string> tree;
  LiveTargetOptions live;
  bool colors = false;
  bool external = false;
  bool web = false;
  double viewportWidth = 0;
  double viewportHeight = 0;
  std::string name = "judged-tree";
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
