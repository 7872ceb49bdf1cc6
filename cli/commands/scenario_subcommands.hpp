#pragma once
// `quorbelui list`, `render`, `actions`, `act` and `verify`: the command lines
// of the scenario commands.

#include <optional>
#include <string>

#include "cli/command_line/formatting_options.hpp"
#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::List final : public Subcommand {
 public:
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

class QuorbelUITool::Render final : public Subcommand {
 public:
  std::string scenario;
  bool pixels = false;
  bool colors = false;
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

class QuorbelUITool::Actions final : public Subcommand {
 public:
  std::string scenario;
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

class QuorbelUITool::Act final : public Subcommand {
 public:
  std::string scenario;
  std::string kind;
  std::string probe;
  std::optional<std::string> text;
  std::optional<double> value;
  bool includeTree = false;
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  // A non-finite value, then an action that does not translate.
  void validate() override;
  int run() override;
};

class QuorbelUITool::Verify final : public Subcommand {
 public:
  std::string scenario;
  bool baseline = false;
  bool includeTree = false;
  bool crossValidate = false;
  FormattingOptions formatting;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
