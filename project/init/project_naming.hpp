#pragma once
// Short names for the checks and runner that scaffolding declares.

#include <filesystem>
#include <string>
#include <string_view>

namespace quorbelui::cli::ProjectInitializer {

// Lower case, each character other than a letter or number a dash, runs of
// dashes folded and outer dashes dropped; "project" when nothing is left.
std::string slugify(std::string_view text);

// The slug of the URL's last path piece (percent-decoded), else of its host;
// the fallback unchanged when the text is no URL or has neither.
std::string urlSlug(std::string_view text, const std::string& fallback);

// The Xcode project's name, else the root's, as capitalised words joined
// without separator ("Recipe Box" gives "RecipeBox"); "App" when none is left.
std::string runnerProductName(const std::filesystem::path& root);

}  // namespace quorbelui::cli::ProjectInitializer
