#pragma once
// `quorbelui plugin [status|install|export]`: inspects, installs or exports
// the agent plug-in across coding-agent harnesses.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Plugin final : public Subcommand {
 public:
  class Status;
  class Install;
  class Export;

  Plugin();
  ~Plugin() override;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  std::string_view discussion() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
  std::vector<Subcommand*> subcommands() override;
  std::string_view defaultSubcommand() const override;

 private:
  std::unique_ptr<Status> status_;
  std::unique_ptr<Install> install_;
  std::unique_ptr<Export> export_;
};

class QuorbelUITool::Plugin::Status final : public Subcommand {
 public:
  std::vector<std::string> targets;
  std::string scope = "user";
  std::optional<std::string> projectDir;
  std::optional<std::string> command;
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

class QuorbelUITool::Plugin::Install final : public Subcommand {
 public:
  std::vector<std::string> targets;
  bool all = false;
  std::string scope = "user";
  std::optional<std::string> projectDir;
  std::optional<std::string> command;
  bool dryRun = false;
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  void validate() override;
  int run() override;
};

class QuorbelUITool::Plugin::Export final : public Subcommand {
 public:
  std::string out;
  bool force = false;
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
