#pragma once
// `quorbelui capture`: one window of a running application to a PNG.

#include <cstdint>
#include <string>

#include "cli/command_line/formatting_options.hpp"
#include "cli/command_line/live_target_options.hpp"
#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Capture final : public Subcommand {
 public:
  LiveTargetOptions target;
  std::int64_t window = 0;
  std::string out;
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
