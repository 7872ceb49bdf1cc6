#include "front_ends/discover/screen_census.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <set>
#include <system_error>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::ScreenCensus {
namespace fs = std::filesystem;
namespace {

constexpr std::array<std::string_view, 6> kNeverEntered{".build", ".git",     "DerivedData",
                                                        "Pods",   "Carthage", "node_modules"};
constexpr std::array<std::string_view, 5> kRegistrationMarkers{"ScenarioRegistry", "ScenarioEntry", "QuorbelScenario",
                                                               "AppKitSubject", "AppKitTreeRunner"};
constexpr std::string_view kViewSeed = "NSView";
constexpr std::string_view kViewControllerSeed = "NSViewController";
constexpr std::string_view kSwiftUIView = "View";
constexpr std::string_view kSwiftExtension = ".swift";

bool isWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The maximal runs of word characters: a name is mentioned exactly when it is one of them.
void addWords(std::string_view text, std::set<std::string, std::less<>>& words) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isWordCharacter(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isWordCharacter(text[end])) ++end;
    words.emplace(text.substr(i, end - i));
    i = end;
  }
}

bool registers(std::string_view maskedText) {
  return std::any_of(kRegistrationMarkers.begin(), kRegistrationMarkers.end(),
                     [&](std::string_view marker) { return maskedText.find(marker) != std::string_view::npos; });
}

// Grows a family from its seed through the first inherited names of classes, to a fixed point.
std::set<std::string, std::less<>> family(const std::vector<Declaration>& all, std::string_view seed) {
  std::set<std::string, std::less<>> members{std::string(seed)};
  for (bool grew = true; grew;) {
    grew = false;
    for (const Declaration& d : all)
      if (d.isClass && !d.inherited.empty() && members.count(d.inherited.front()) && !members.count(d.name))
        grew = members.insert(d.name).second;
  }
  return members;
}

std::optional<Kind> kindOf(const Declaration& d, const std::set<std::string, std::less<>>& views,
                           const std::set<std::string, std::less<>>& controllers) {
  if (!d.isClass) {
    if (std::find(d.inherited.begin(), d.inherited.end(), kSwiftUIView) != d.inherited.end()) return Kind::swiftUIView;
    return std::nullopt;
  }
  if (d.inherited.empty()) return std::nullopt;
  if (controllers.count(d.inherited.front())) return Kind::appKitViewController;
  if (views.count(d.inherited.front())) return Kind::appKitView;
  return std::nullopt;
}

bool neverEntered(const fs::path& path) {
  const std::string name = path.filename().string();
  return std::find(kNeverEntered.begin(), kNeverEntered.end(), name) != kNeverEntered.end();
}

std::string canonicalText(const fs::path& path) {
  std::error_code ignored;
  fs::path resolved = fs::weakly_canonical(path, ignored);
  return (resolved.empty() ? path : resolved).string();
}

// The path without separators at its end ("/" itself kept), the form the
// companion program reports.
std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

Report Report::uncoveredOnly() const {
  Report copy = *this;
  std::erase_if(copy.screens, [](const Screen& screen) { return screen.covered; });
  return copy;
}

Report census(const std::string& root, const std::vector<std::pair<std::string, std::string>>& sources) {
  std::vector<Declaration> all;
  std::set<std::string, std::less<>> mentioned;
  for (const auto& [path, text] : sources) {
    std::string maskedText = masked(text);
    std::vector<Declaration> found = declarations(maskedText, path);
    if (registers(maskedText)) {
      // A declaration names its type without covering it.
      for (const Declaration& d : found) std::fill_n(maskedText.begin() + d.nameOffset, d.name.size(), ' ');
      addWords(maskedText, mentioned);
    }
    all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  const auto views = family(all, kViewSeed);
  const auto controllers = family(all, kViewControllerSeed);
  Report report{root, true, {}, 0, 0, 0};
  for (const Declaration& d : all) {
    std::optional<Kind> kind = kindOf(d, views, controllers);
    if (!kind) continue;
    const bool covered = mentioned.count(d.name) > 0;
    report.screens.push_back({d.name, *kind, d.file, d.line, d.needsArguments, covered, d.access, moduleOf(d.file)});
    report.covered += covered ? 1 : 0;
  }
  report.total = static_cast<std::int64_t>(report.screens.size());
  report.uncovered = report.total - report.covered;
  return report;
}

std::optional<std::vector<fs::directory_entry>> listFolder(const fs::path& folder) {
  std::error_code error;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator walk(folder, fs::directory_options::none, error), end; !error && walk != end;
       walk.increment(error))
    entries.push_back(*walk);
  if (error) return std::nullopt;
  return entries;
}

Report scan(const fs::path& root, const std::optional<fs::path>& excluding, const FolderListing& list) {
  const std::optional<std::string> excluded =
      excluding ? std::optional<std::string>(canonicalText(*excluding)) : std::nullopt;
  std::optional<std::vector<fs::directory_entry>> entries = list(root);
  if (!entries) throw foundation::FileError::cannotRead(fs::path(), ENOENT);
  const std::string rootPrefix = canonicalText(root) + "/";
  std::vector<std::pair<std::string, std::string>> sources;
  std::vector<fs::path> folders;
  std::error_code error;
  for (;;) {
    for (const fs::directory_entry& entry : *entries) {
      const fs::path& path = entry.path();
      const std::string name = path.filename().string();
      if (name.starts_with(".") || neverEntered(path)) continue;
      if (entry.is_directory(error) && !entry.is_symlink(error)) {
        folders.push_back(path);
        continue;
      }
      if (path.extension().string() != kSwiftExtension || !entry.is_regular_file(error)) continue;
      const std::string resolved = canonicalText(path);
      if (excluded && resolved == *excluded) continue;
      if (entry.file_size(error) > kMaxSourceBytes || error) continue;
      std::string text;
      try {
        text = foundation::readFile(path, kMaxSourceBytes);
      } catch (const std::exception&) {
        continue;
      }
      if (!foundation::isValidUtf8(text)) continue;
      std::string reported = resolved.starts_with(rootPrefix) ? resolved.substr(rootPrefix.size()) : resolved;
      sources.emplace_back(std::move(reported), std::move(text));
    }
    if (folders.empty()) break;
    // A folder below the root that cannot be listed is left out; the walk goes on.
    entries = list(folders.back());
    folders.pop_back();
    if (!entries) entries.emplace();
  }
  std::stable_sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return census(withoutTrailingSeparator(root.string()), sources);
}

}  // namespace quorbelui::cli::ScreenCensus
