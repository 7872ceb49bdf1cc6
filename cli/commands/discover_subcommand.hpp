#pragma once
// `quorbelui discover [path]`: lists the views a code base declares and which
// are covered, or writes a file of render subjects for them.

#include <optional>
#include <string>
#include <vector>

#include "cli/command_line/formatting_options.hpp"
#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Discover final : public Subcommand {
 public:
  std::optional<std::string> path;
  bool uncovered = false;
  std::optional<std::string> emitSubjects;
  std::vector<std::string> imports;
  std::vector<std::string> testableImports;
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
