#pragma once
// Where the running program finds its page bundle: inside the application
// tree it runs from, else beside the executable or in an installed share
// folder.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace quorbelui::workbench {

namespace bundle_lookup {
inline constexpr std::string_view pageBundleName = "QuorbelUI_QuorbelUIWorkbench.bundle";
inline constexpr std::string_view programName = "quorbelui";
inline constexpr std::string_view notFoundText = "unable to find bundle named QuorbelUI_QuorbelUIWorkbench";
}  // namespace bundle_lookup

// No page bundle in any of the places looked at; what() is the fixed text.
struct MissingPageBundle : std::runtime_error {
  MissingPageBundle() : std::runtime_error(std::string(bundle_lookup::notFoundText)) {}
};

// X.app when the executable is X.app/Contents/MacOS/<name>, else the
// executable's folder.
std::filesystem::path mainBundleFor(const std::filesystem::path& executable);
// The first of <dir>/resources, <dir>/../share/quorbelui and <dir> that holds
// the page bundle folder, that folder appended; absent when none does.
std::optional<std::filesystem::path> findModuleResourceBundle(const std::filesystem::path& executableFolder);
// The page bundle folder for a main bundle: inside an .app tree its
// Contents/Resources folder; otherwise `moduleBundle()`.
std::filesystem::path pageBundleFolder(const std::filesystem::path& mainBundle,
                                       const std::filesystem::path& (*moduleBundle)());

// The command-line program the application runs and installs: the main
// bundle's Contents/Helpers/quorbelui when that is an executable file, else
// "quorbelui" beside the running executable (links resolved), untested.
std::filesystem::path commandLineProgram(const std::filesystem::path& mainBundle,
                                         const std::filesystem::path& executable);

// The running executable, links resolved.
std::filesystem::path runningExecutable();
// The module resource bundle of the running executable, looked up once per
// process. Throws MissingPageBundle when there is none.
const std::filesystem::path& moduleResourceBundle();

}  // namespace quorbelui::workbench
