#include "discover/scan/source_scan.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

#include "discover/census/resolved_path.hpp"
#include "discover/synthesis/init_candidates.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::discover::TypedCensus {
namespace {

// A file naming any of these registers scenarios.
constexpr std::array<std::string_view, 5> kRegistrationNames{"ScenarioRegistry", "ScenarioEntry", "QuorbelScenario",
                                                             "AppKitSubject", "AppKitTreeRunner"};

bool registersScenarios(FileFacts const& file) {
  return std::any_of(kRegistrationNames.begin(), kRegistrationNames.end(),
                     [&](std::string_view name) { return file.identifiers.contains(std::string(name)); });
}

// A screen with its sort key: file and name compared after canonical composition.
struct SortedScreen {
  std::string fileKey;
  std::string nameKey;
  Screen screen;
};

}  // namespace

Scan scan(std::string const& root, std::optional<std::string> const& excluding, SourceReader const& read) {
  std::optional<std::string> left;
  if (excluding) left = resolvedPath(*excluding);
  SourceTree tree = walkSources(root, left, read);
  Scan result = scan(root, std::move(tree.sources), std::move(tree.targetByFile));
  result.report.diagnostics.insert(result.report.diagnostics.end(), tree.notes.begin(), tree.notes.end());
  return result;
}

Scan scan(std::string const& root, std::vector<SourceFile> sources, TargetTable targetByFile) {
  std::vector<FileFacts> facts;
  facts.reserve(sources.size());
  for (SourceFile& source : sources)
    facts.push_back(FileFacts::collect(std::move(source.path), std::move(source.text)));
  Scan result{{}, ProjectIndex(std::move(facts), std::move(targetByFile))};
  result.report = census(root, result.index);
  return result;
}

Report census(std::string const& root, ProjectIndex const& index) {
  NameSet referenced;
  for (FileFacts const& file : index.files)
    if (registersScenarios(file)) referenced.insert(file.identifiers.begin(), file.identifiers.end());

  std::vector<SortedScreen> sorted;
  for (TypeDecl const& type : index.types) {
    std::optional<Kind> kind = index.viewKind(type);
    if (!kind) continue;
    Screen screen{type.qualified,
                  *kind,
                  type.file,
                  static_cast<std::int64_t>(type.line),
                  needsArguments(type, index),
                  referenced.contains(type.name),
                  index.effectiveAccessOf(type),
                  index.moduleOfFile(type.file)};
    sorted.push_back({foundation::toNFC(screen.file), foundation::toNFC(screen.name), std::move(screen)});
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](SortedScreen const& a, SortedScreen const& b) {
    return std::tie(a.fileKey, a.screen.line, a.nameKey) < std::tie(b.fileKey, b.screen.line, b.nameKey);
  });

  Report report;
  report.root = root;
  for (SortedScreen& entry : sorted) {
    report.covered += entry.screen.covered ? 1 : 0;
    report.screens.push_back(std::move(entry.screen));
  }
  report.total = static_cast<std::int64_t>(report.screens.size());
  report.uncovered = report.total - report.covered;
  report.diagnostics = index.diagnostics;
  return report;
}

}  // namespace quorbelui::discover::TypedCensus
