// Exporting the plug-in bundle into a directory.

#include "runtime/output/release_version.hpp"
#include "plugin/install/plugin_bundle.hpp"
#include "plugin/install/plugin_command.hpp"
#include "plugin/install/plugin_files.hpp"

namespace quorbelui::cli {

std::vector<FileOperation> PluginCommand::exportBundle(const std::filesystem::path& directory, bool force,
                                                       bool dryRun) const {
  std::filesystem::path root = std::filesystem::absolute(directory);
  std::vector<FileOperation> operations;
  for (const PluginBundle::Entry& entry : PluginBundle::files(ReleaseVersion::current)) {
    std::filesystem::path target = root / entry.relativePath;
    FileChangeState state = changeState(readExistingFile(target), entry.contents);
    if (state == FileChangeState::updated && !force) throw Failure::modifiedFile(target);
    if (state != FileChangeState::unchanged && !dryRun) atomicWrite(entry.contents, target, entry.executable);
    operations.push_back({target.string(), state});
  }
  return operations;
}

}  // namespace quorbelui::cli
