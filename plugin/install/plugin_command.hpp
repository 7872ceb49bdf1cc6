#pragma once
// One request of the plug-in installer: report the status of harnesses,
// install into them, or export the plug-in bundle, with everything the
// request needs from its surroundings.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/output/exit_code.hpp"
#include "runtime/output/output_sink.hpp"
#include "plugin/install/plugin_failure.hpp"
#include "plugin/install/plugin_harness.hpp"
#include "plugin/install/plugin_records.hpp"

namespace quorbelui::cli {

struct PluginCommand {
  using Failure = PluginFailure;

  // An empty target list means every harness.
  struct Status {
    std::vector<PluginHarness> targets;
    PluginScope scope = PluginScope::user;
    friend bool operator==(const Status&, const Status&) = default;
  };
  struct Export {
    std::filesystem::path outputDirectory;
    bool force = false;
    friend bool operator==(const Export&, const Export&) = default;
  };
  struct Install {
    std::vector<PluginHarness> targets;
    PluginScope scope = PluginScope::user;
    bool dryRun = false;
    friend bool operator==(const Install&, const Install&) = default;
  };
  using Action = std::variant<Status, Export, Install>;

  Action action;
  std::filesystem::path homeDirectory;
  std::filesystem::path projectDirectory;
  // When present and not blank, the command path.
  std::optional<std::string> commandOverride;
  // Only QUORBELUI_BIN and XDG_CONFIG_HOME are read.
  std::map<std::string, std::string> environment;
  std::optional<std::filesystem::path> runningBinary;
  bool pretty = false;

  // The path of the program that harness configurations start: the override,
  // QUORBELUI_BIN (both trimmed, looked up by name or made absolute, whether or
  // not the program is there yet), the first executable of the fixed install
  // locations, the running binary, else the bare "quorbelui".
  std::string resolvedExecutablePath() const;

  // Carries out the action and prints one JSON report, or one
  // "quorbelui plugin: " line on the error channel and couldNotVerify.
  ExitCode run(OutputSink& output) const;

  // Writes the bundle's files into the directory (or only reports what it
  // would do); refuses a modified file unless forced.
  std::vector<FileOperation> exportBundle(const std::filesystem::path& directory, bool force, bool dryRun) const;

  // In project scope, refuses first (linkInProject) when a path it would read
  // or write passes through a symbolic link below the project directory.
  HarnessInstallResult installHarness(PluginHarness harness, PluginScope scope, const std::string& command,
                                      bool dryRun) const;
  // That refusal alone, so that a request over several harnesses writes nothing.
  void refuseProjectLinks(PluginHarness harness) const;

  // Never fails: every problem reads as not configured. A registration whose
  // command path names no executable file yet reads as a missing command.
  HarnessStatus harnessStatus(PluginHarness harness, PluginScope scope, bool commandMissing = false) const;

  // The home directory for user scope, the project directory for project scope.
  const std::filesystem::path& baseDirectory(PluginScope scope) const;
  // $XDG_CONFIG_HOME when it is absolute, else ~/.config.
  std::filesystem::path configHome() const;
};

}  // namespace quorbelui::cli
