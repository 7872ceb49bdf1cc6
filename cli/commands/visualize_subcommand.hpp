#pragma once
// `quorbelui visualize [tree]`: draws a semantic tree as an SVG wireframe.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Visualize final : public Subcommand {
 public:
  std::optional<std::string> tree;
  std::optional<std::string> scenario;
  bool colors = false;
  std::optional<std::string> before;
  std::optional<std::string> out;
  std::optional<std::string> title;
  std::int64_t maxNodes = 5000;
  bool noLabels = false;
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  void validate() override;
  int run() override;
};

}  // namespace quorbelui::cli
