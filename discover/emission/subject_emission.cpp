#include "discover/emission/subject_emission.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "discover/census/resolved_path.hpp"
#include "discover/emission/module_names.hpp"
#include "discover/emission/subjects_file.hpp"
#include "discover/synthesis/placeholder_synthesizer.hpp"
#include "discover/synthesis/target_phrase.hpp"

namespace quorbelui::discover::TypedSubjectEmitter {
namespace {

constexpr std::string_view kModuleSkipMiddle = " view(s) in module ";
constexpr std::string_view kModuleSkipIs = " are not emitted: it is ";
constexpr std::string_view kModuleSkipAfter = " target, which a runner cannot import";
constexpr std::string_view kClashAfter =
    " is declared more than once among the views to register; none of them is emitted";

bool hasPlainName(std::string const& name) {
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t dot = name.find('.', start);
    if (dot == std::string::npos) dot = name.size();
    if (dot > start && !isPlainIdentifier(std::string_view(name).substr(start, dot - start))) return false;
    start = dot + 1;
  }
  return true;
}

bool contains(std::vector<std::string> const& names, std::string const& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

struct BuiltEntry {
  TypedCensus::Screen const* screen;
  BuiltView view;
};

}  // namespace

Emission emit(TypedCensus::Report const& report, ProjectIndex const& index, Options const& options) {
  std::vector<std::string> testable = validatedModuleNames(options.testableImports);
  std::vector<std::string> plain;
  for (std::string const& module : validatedModuleNames(options.imports))
    if (!contains(testable, module)) plain.push_back(module);

  SynthesisContext context;
  context.index = &index;
  context.imports = plain;
  context.testableImports = testable;
  // In the form the index holds files in, so that the same-folder rule compares like with like.
  if (options.outputPath)
    context.outputDirectory = deletingLastPathComponent(pathAsScanned(report.root, *options.outputPath));
  context.maxDepth = 6;
  PlaceholderSynthesizer const synthesizer(context);

  std::map<std::tuple<std::string, std::size_t, std::string>, TypeDecl const*> declarations;
  for (TypeDecl const& type : index.types)
    declarations.emplace(std::make_tuple(type.file, type.line, type.qualified), &type);

  Summary summary;
  std::map<std::string, std::int64_t> moduleSkips;
  std::vector<BuiltEntry> built;
  for (TypedCensus::Screen const& screen : report.screens) {
    if (screen.kind != TypedCensus::Kind::swiftUIView || screen.covered) continue;
    if (!hasPlainName(screen.name)) {
      ++summary.skippedName;
      continue;
    }
    if (auto problem = synthesizer.visibilityProblem(screen.access, screen.module, screen.name, std::nullopt)) {
      if (problem->moduleKind) {
        ++summary.skippedModule;
        ++moduleSkips[screen.module.value_or("")];
      } else {
        ++summary.skippedAccess;
      }
      continue;
    }
    auto found = declarations.find(std::make_tuple(screen.file, static_cast<std::size_t>(screen.line), screen.name));
    if (found == declarations.end()) continue;
    std::variant<BuiltView, Blocker> outcome = synthesizer.synthesizeView(*found->second);
    if (auto* blocker = std::get_if<Blocker>(&outcome))
      summary.unavailable.push_back(Unavailable{screen.name, screen.file, screen.line, std::move(*blocker)});
    else
      built.push_back(BuiltEntry{&screen, std::move(std::get<BuiltView>(outcome))});
  }

  std::map<std::string, int> nameCounts;
  for (BuiltEntry const& entry : built) ++nameCounts[entry.screen->name];
  std::vector<std::string> duplicates;
  for (auto const& [name, count] : nameCounts)
    if (count > 1) {
      duplicates.push_back(name);
      summary.skippedAmbiguous += count;
    }
  std::erase_if(built, [&](BuiltEntry const& entry) { return nameCounts[entry.screen->name] > 1; });
  std::sort(built.begin(), built.end(),
            [](BuiltEntry const& a, BuiltEntry const& b) { return a.screen->name < b.screen->name; });

  SubjectsFileInput file{{}, plain, testable, options.generator};
  ImportNeeds needs;
  for (BuiltEntry const& entry : built) {
    Subject subject{entry.screen->name, entry.screen->file, entry.screen->line, entry.view.placeholders,
                    entry.view.fixtureParameters};
    if (subject.placeholders.empty() && subject.fixtures.empty()) ++summary.argumentFree;
    if (!subject.placeholders.empty()) ++summary.placeholderFilled;
    if (!subject.fixtures.empty()) ++summary.fixtureFilled;
    file.subjects.push_back(SubjectEntry{subject.name, subject.placeholders, entry.view.expression});
    summary.subjects.push_back(std::move(subject));
    mergeNeeds(needs, entry.view.needs);
  }
  for (auto const& [module, isTestable] : needs) {
    if (contains(plain, module) || contains(testable, module)) continue;
    (isTestable ? summary.addedTestableImports : summary.addedImports).push_back(module);
  }

  std::stable_sort(
      summary.unavailable.begin(), summary.unavailable.end(),
      [](Unavailable const& a, Unavailable const& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });

  summary.diagnostics = index.diagnostics;
  summary.diagnostics.insert(summary.diagnostics.end(), synthesizer.diagnostics().begin(),
                             synthesizer.diagnostics().end());
  for (auto const& [module, count] : moduleSkips) {
    auto kind = index.kindByModule.find(module);
    std::string_view phrase = kind == index.kindByModule.end() ? "a library" : targetPhrase(kind->second);
    summary.diagnostics.push_back(std::to_string(count) + std::string(kModuleSkipMiddle) + module +
                                  std::string(kModuleSkipIs) + std::string(phrase) + std::string(kModuleSkipAfter));
  }
  for (std::string const& name : duplicates) summary.diagnostics.push_back(name + std::string(kClashAfter));
  summary.path = options.outputPath.value_or("");

  file.imports.insert(file.imports.end(), summary.addedImports.begin(), summary.addedImports.end());
  file.testableImports.insert(file.testableImports.end(), summary.addedTestableImports.begin(),
                              summary.addedTestableImports.end());
  return Emission{subjectsFileText(file), std::move(summary)};
}

}  // namespace quorbelui::discover::TypedSubjectEmitter
