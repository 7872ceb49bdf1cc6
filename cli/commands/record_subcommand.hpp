#pragma once
// `quorbelui record`: compiles shorthand actions, or what a person did in a
// web page or a running application, into a flow file; prints it
// and, where asked, files it under the project.

#include <optional>
#include <string>
#include <vector>

#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Record final : public Subcommand {
 public:
  std::string name = "recorded-flow";
  std::optional<std::string> scenario;
  std::optional<std::string> url;
  std::vector<std::string> action;
  std::optional<std::string> expectText;
  std::optional<std::string> out;
  std::optional<std::string> project;
  bool live = false;
  std::optional<std::string> app;
  double duration = 5;
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
