#pragma once
// `quorbelui web <operation> [url] [options]`: drives the daemon's browser
// sessions, one request per command.

#include <optional>
#include <string>

#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Web final : public Subcommand {
 public:
  std::string operation;
  std::optional<std::string> url;
  std::string profile = "default";
  std::optional<std::string> node;
  std::optional<std::string> action;
  std::optional<std::string> text;
  std::optional<std::string> credential;
  std::optional<std::string> key;
  std::optional<std::string> modifiers;
  std::optional<std::string> expectText;
  std::optional<std::string> files;
  std::optional<std::string> outputDir;
  std::optional<std::string> outputPath;
  std::optional<std::string> baselinePath;
  std::optional<std::string> expression;
  std::optional<std::string> cdpUrl;
  std::optional<std::string> expectUrl;
  std::optional<double> timeout;
  bool keepHeaded = false;
  std::optional<std::string> socket;
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  void validate() override;
  int run() override;
};

}  // namespace quorbelui::cli
