#pragma once
// `quorbelui live <operation>`: one live operation on a running application,
// run in process through the request dispatcher and printed as its answer.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/commands/root_command.hpp"
#include "server/vocabulary/daemon_request.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Live final : public Subcommand {
 public:
  std::string operation;
  std::optional<std::int32_t> pid;
  std::optional<std::string> app;
  std::string surface = "window:0";
  std::optional<std::string> path;
  std::optional<std::string> action;
  std::optional<std::string> value;
  std::optional<std::string> expectText;
  double timeout = 5.0;
  std::optional<std::string> detail;
  std::optional<std::int64_t> maxFindings;
  std::optional<std::string> target;
  std::optional<std::string> navigate;
  std::optional<std::string> navigateSurface;
  std::optional<std::string> outputPath;
  std::optional<std::string> baselinePath;
  std::optional<std::string> targetText;
  bool includeRectangles = false;
  bool activate = false;
  std::optional<std::string> script;
  std::optional<std::string> language;
  bool allowMenuActivate = false;
  bool pretty = false;

  // The eight operations, as the command line spells them.
  static const std::vector<std::string_view>& operations();

  // "live_" and the operation with "-" as "_", carrying the options
  // unchecked; flags only when given.
  DaemonRequest request() const;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  void validate() override;
  int run() override;
};

}  // namespace quorbelui::cli
