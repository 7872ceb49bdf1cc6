#include "workbench/gtk/host/bundle_lookup.hpp"

#include <system_error>

#include "platform/foundation/file_io.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

fs::path mainBundleFor(const fs::path& executable) {
  const fs::path folder = executable.parent_path();
  const fs::path contents = folder.parent_path();
  const fs::path candidate = contents.parent_path();
  if (folder.filename() == "MacOS" && contents.filename() == "Contents" && candidate.extension() == ".app")
    return candidate;
  return folder;
}

std::optional<fs::path> findModuleResourceBundle(const fs::path& executableFolder) {
  const fs::path candidates[] = {executableFolder / "resources", executableFolder / ".." / "share" / "quorbelui",
                                 executableFolder};
  for (const fs::path& candidate : candidates) {
    const fs::path bundle = (candidate / bundle_lookup::pageBundleName).lexically_normal();
    std::error_code error;
    if (fs::is_directory(bundle, error)) return bundle;
  }
  return std::nullopt;
}

fs::path pageBundleFolder(const fs::path& mainBundle, const fs::path& (*moduleBundle)()) {
  if (mainBundle.extension() == ".app") return mainBundle / "Contents" / "Resources" / bundle_lookup::pageBundleName;
  return moduleBundle();
}

fs::path commandLineProgram(const fs::path& mainBundle, const fs::path& executable) {
  const fs::path helper = mainBundle / "Contents" / "Helpers" / bundle_lookup::programName;
  if (foundation::isExecutableFile(helper)) return helper;
  return executable.parent_path() / bundle_lookup::programName;
}

fs::path runningExecutable() {
  std::error_code error;
  fs::path running = fs::canonical("/proc/self/exe", error);
  return error ? fs::path("/proc/self/exe") : running;
}

const fs::path& moduleResourceBundle() {
  // Computed once; a missing bundle is a packaging fault and stays one.
  static const std::optional<fs::path> bundle = findModuleResourceBundle(runningExecutable().parent_path());
  if (!bundle) throw MissingPageBundle();
  return *bundle;
}

}  // namespace quorbelui::workbench
