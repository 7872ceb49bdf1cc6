#pragma once
// Shows how a scenario's tree (rendered, or supplied as JSON) drifts from its
// recorded baseline, or records the tree as the new baseline; replacing an
// existing one needs acceptance.

#include <optional>
#include <string>

#include "runtime/output/exit_code.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct BaselineCommand {
  struct Mode {
    enum class Case { update, diff };
    Case modeCase = Case::diff;
    bool accepted = false;  // update only

    static Mode update(bool accepted) { return {Case::update, accepted}; }
    static Mode diff() { return {Case::diff, false}; }
    friend bool operator==(const Mode& a, const Mode& b) {
      return a.modeCase == b.modeCase && (a.modeCase == Case::diff || a.accepted == b.accepted);
    }
  };

  std::string scenario;
  Mode mode;
  std::optional<std::string> treePath;  // a file path, or "-" for standard input

  // diff: the drift findings, pass when none; update: the outcome, pass.
  ExitCode run(const CommandEnvironment& environment, bool pretty) const;
};

// Each " --update --accept`" in the suggestion becomes
// " --tree <path as one shell word> --update --accept`".
std::string namingTreeFile(const std::string& suggestion, const std::string& treePath);

}  // namespace quorbelui::cli
