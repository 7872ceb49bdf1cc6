#pragma once
// The root command of `quorbelui`: its name, texts, version and the catalogue
// of its subcommands. Each subcommand is declared here by name, so that its
// own header can define it; the members, which assemble every subcommand,
// are defined above them all, in cli/root/root_command.cpp.

#include <memory>
#include <string>
#include <vector>

#include "cli/command_line/command_line.hpp"

namespace quorbelui::cli {

class QuorbelUITool {
 public:
  class List;
  class Render;
  class Actions;
  class Act;
  class Verify;
  class Judge;
  class Visualize;
  class Baseline;
  class SweepRun;
  class Discover;
  class Explore;
  class Inspect;
  class Capture;
  class AppKit;
  class Live;
  class Simulator;
  class Web;
  class Flow;
  class Record;
  class Check;
  class Init;
  class Daemon;
  class MCP;
  class Plugin;

  QuorbelUITool() = delete;

  // Built once, on first use.
  static const RootConfiguration& configuration();
  // The subcommands in catalogue order; each call makes fresh values to parse into.
  static std::vector<std::unique_ptr<Subcommand>> subcommands();

  // Parses the arguments (without the program path), runs the chosen
  // subcommand and returns 0, 1 or 2, having printed what the outcome calls
  // for. Never throws.
  static int parseAndRun(const std::vector<std::string>& arguments);
  // The same over a program's own argument vector.
  static int main(int argc, const char* const* argv);
};

}  // namespace quorbelui::cli
