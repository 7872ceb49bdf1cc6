#pragma once
// `quorbelui init`: detects the project's stack and scaffolds its checks
// file, optionally a CI workflow and a starter flow; prints one InitResult.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Init final : public Subcommand {
 public:
  std::optional<std::string> project;
  std::vector<std::string> url;
  bool ci = false;
  bool flow = false;
  bool force = false;
  bool dryRun = false;
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

// The folder given, or the working folder when none or an empty path is:
// absolute, without "." or ".." components or a trailing separator. No
// search upward for a project. `init` and `check` take their root so.
std::filesystem::path initProjectRoot(const std::optional<std::string>& project);

}  // namespace quorbelui::cli
