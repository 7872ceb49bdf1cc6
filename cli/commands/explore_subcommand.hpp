#pragma once
// `quorbelui explore <scenario>`: performs every action a scenario's probes
// accept, each on a fresh host, and reports each result.

#include <optional>
#include <string>

#include "cli/command_line/formatting_options.hpp"
#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Explore final : public Subcommand {
 public:
  std::string scenario;
  std::optional<std::string> out;
  std::string text = "Sample text";
  double sliderValue = 0.5;
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
