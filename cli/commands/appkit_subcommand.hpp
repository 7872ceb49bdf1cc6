#pragma once
// `quorbelui appkit --runner R [--subject S] [--judge] ...`: judges an AppKit
// screen through the user's runner, without showing it.

#include <optional>
#include <string>

#include "cli/command_line/formatting_options.hpp"
#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::AppKit final : public Subcommand {
 public:
  std::string runner;
  std::optional<std::string> subject;
  bool judge = false;
  bool colors = false;
  bool witness = false;
  bool inMemory = false;
  std::optional<std::string> act;
  double viewportWidth = 0;
  double viewportHeight = 0;
  bool denySystemAccess = false;
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  void validate() override;
  int run() override;
};

}  // namespace quorbelui::cli
