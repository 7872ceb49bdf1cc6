#pragma once
// What every in-process command works against: where its output goes, where
// pixel artefacts are written, and the project it serves.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cli/command_line/output_sink.hpp"

namespace quorbelui::cli {

class CommandEnvironment {
 public:
  CommandEnvironment(bool usesFallbackCatalog, std::shared_ptr<OutputSink> output,
                     std::filesystem::path pixelArtifactRoot, std::optional<std::filesystem::path> projectRoot);

  // The bare environment for a command run from the given folder.
  static CommandEnvironment standard(const std::filesystem::path& root);

  // The daemon socket that serves a project, or the user-wide one for none:
  // ~/.quorbelui/daemon.sock, or ~/.quorbelui/project-<fnv1a64 of the resolved
  // root path, lowercase hex, unpadded>.sock.
  static std::string daemonSocketPath(const std::optional<std::filesystem::path>& projectRoot);
  std::string daemonSocketPath() const { return daemonSocketPath(projectRoot_); }

  OutputSink& output() const { return *output_; }
  const std::shared_ptr<OutputSink>& sharedOutput() const { return output_; }
  const std::filesystem::path& pixelArtifactRoot() const { return pixelArtifactRoot_; }
  const std::optional<std::filesystem::path>& projectRoot() const { return projectRoot_; }
  bool usesFallbackCatalog() const { return usesFallbackCatalog_; }

 private:
  bool usesFallbackCatalog_;
  std::shared_ptr<OutputSink> output_;
  std::filesystem::path pixelArtifactRoot_;
  std::optional<std::filesystem::path> projectRoot_;
};

}  // namespace quorbelui::cli
