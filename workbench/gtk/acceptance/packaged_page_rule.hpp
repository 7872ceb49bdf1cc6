#pragma once
// Whether a page URI names the packaged page: the index.html of the page
// bundle inside the running application's .app tree
// (<X.app>/Contents/Resources/QuorbelUI_QuorbelUIWorkbench.bundle/...),
// reached through no symbolic link.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::workbench {

namespace packaged_page_texts {
inline constexpr std::string_view notPackagedFileURL = "loaded page is not a packaged file URL";
inline constexpr std::string_view outsideBundle = "loaded page is outside the packaged resource bundle";
}  // namespace packaged_page_texts

// The failure text when `pageURI` (absent: no page) is not the packaged page
// of the application whose main bundle folder is `mainBundle`; none when it is.
std::optional<std::string_view> packagedPageProblem(const std::filesystem::path& mainBundle,
                                                    const std::optional<std::string>& pageURI);

}  // namespace quorbelui::workbench
