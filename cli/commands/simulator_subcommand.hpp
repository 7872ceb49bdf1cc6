#pragma once
// `quorbelui simulator [list|render|verify|act]`: lists, renders, judges or
// acts on booted simulators through the simulator runtime; `verify` runs
// when no subcommand is named.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands/root_command.hpp"

namespace quorbelui::cli {

class QuorbelUITool::Simulator final : public Subcommand {
 public:
  class ListDevices;
  class RenderDevice;
  class VerifyDevice;
  class ActDevice;

  Simulator();
  ~Simulator() override;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
  std::vector<Subcommand*> subcommands() override;
  std::string_view defaultSubcommand() const override;

 private:
  std::unique_ptr<ListDevices> list_;
  std::unique_ptr<RenderDevice> render_;
  std::unique_ptr<VerifyDevice> verify_;
  std::unique_ptr<ActDevice> act_;
};

class QuorbelUITool::Simulator::ListDevices final : public Subcommand {
 public:
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

class QuorbelUITool::Simulator::RenderDevice final : public Subcommand {
 public:
  std::string device = "booted";
  std::optional<std::string> bundleID;
  std::string appearance;   // empty when not given
  std::string contentSize;  // empty when not given
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

class QuorbelUITool::Simulator::VerifyDevice final : public Subcommand {
 public:
  std::string device = "booted";
  std::optional<std::string> bundleID;
  std::optional<std::string> expectText;
  std::string appearance;
  std::string contentSize;
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

class QuorbelUITool::Simulator::ActDevice final : public Subcommand {
 public:
  std::string device = "booted";
  std::optional<std::string> bundleID;
  std::string action;
  std::optional<std::string> value;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> endX;
  std::optional<double> endY;
  std::optional<std::string> expectText;
  bool pretty = false;

  std::string_view commandName() const override;
  std::string_view abstract() const override;
  void declare(CommandDeclaration& declaration) override;
  int run() override;
};

}  // namespace quorbelui::cli
