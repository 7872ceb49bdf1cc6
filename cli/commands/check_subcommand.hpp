#pragma once
// `quorbelui check`: the command-line face of the project checks.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Check final : public Subcommand {
 public:
  std::optional<std::string> project;
  std::string format = "json";
  std::optional<std::string> filter;
  std::optional<std::string> output;
  std::optional<std::string> sarifOut;
  std::optional<std::string> junitOut;
  bool matrix = false;
  std::string matrixPreset = "four-viewport";
  bool watch = false;
  double watchInterval = 0.75;
  std::int64_t watchMaxCycles = 0;
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
