#pragma once
// What every in-process command works against: the engine, where its output
// goes, where pixel artefacts are written, and the project it serves.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/output/output_sink.hpp"
#include "engine/scenario/quorbel_engine.hpp"

namespace quorbelui::cli {

class CommandEnvironment {
 public:
  // The pixel cache lives under `pixelCacheHome`: the user's home folder
  // ($HOME when absolute, else the password database's) unless a caller
  // such as a test gives another.
  CommandEnvironment(bool usesFallbackCatalog, QuorbelEngine engine, std::shared_ptr<OutputSink> output,
                     std::filesystem::path pixelArtifactRoot, std::optional<std::filesystem::path> projectRoot,
                     std::optional<std::filesystem::path> pixelCacheHome = std::nullopt);

  // The environment bound for the whole command when there is one (the root
  // is then not used); else the bare environment for a command run from the
  // given folder: an empty registry, baselines under the root, the external
  // witness allowed, standard output, no project.
  static CommandEnvironment standard(const std::filesystem::path& root);

  // The daemon socket that serves a project, or the user-wide one for none:
  // ~/.quorbelui/daemon.sock, or ~/.quorbelui/project-<fnv1a64 of the resolved
  // root path, lowercase hex, unpadded>.sock, under the same home folder as
  // the pixel cache: a run given its own HOME never reaches the user's daemon.
  static std::string daemonSocketPath(const std::optional<std::filesystem::path>& projectRoot);
  std::string daemonSocketPath() const { return daemonSocketPath(projectRoot_); }

  const QuorbelEngine& engine() const { return engine_; }
  OutputSink& output() const { return *output_; }
  const std::shared_ptr<OutputSink>& sharedOutput() const { return output_; }
  const std::filesystem::path& pixelArtifactRoot() const { return pixelArtifactRoot_; }
  const std::optional<std::filesystem::path>& projectRoot() const { return projectRoot_; }
  bool usesFallbackCatalog() const { return usesFallbackCatalog_; }
  const std::filesystem::path& pixelCacheHome() const { return pixelCacheHome_; }

 private:
  bool usesFallbackCatalog_;
  QuorbelEngine engine_;
  std::shared_ptr<OutputSink> output_;
  std::filesystem::path pixelArtifactRoot_;
  std::optional<std::filesystem::path> projectRoot_;
  std::filesystem::path pixelCacheHome_;
};

// Binds an environment that `CommandEnvironment::standard` returns on the
// binding thread for as long as the binding lives; other threads never see it.
// Only the runner entry binds one, around a whole command.
class EnvironmentOverride {
 public:
  explicit EnvironmentOverride(CommandEnvironment environment);
  ~EnvironmentOverride();
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

  // The environment bound on the calling thread, if any.
  static const CommandEnvironment* current();

 private:
  CommandEnvironment environment_;
  const CommandEnvironment* previous_;
};

}  // namespace quorbelui::cli
