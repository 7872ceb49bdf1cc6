#include "discover/census/project_index.hpp"

#include <algorithm>
#include <array>

namespace quorbelui::discover {
namespace {

using TypedCensus::Access;

constexpr std::array<std::string_view, 34> kAppKitViewClasses{"NSView",
                                                              "NSControl",
                                                              "NSButton",
                                                              "NSTextField",
                                                              "NSSecureTextField",
                                                              "NSSearchField",
                                                              "NSStackView",
                                                              "NSTableCellView",
                                                              "NSTableRowView",
                                                              "NSTableView",
                                                              "NSOutlineView",
                                                              "NSScrollView",
                                                              "NSImageView",
                                                              "NSBox",
                                                              "NSVisualEffectView",
                                                              "NSSplitView",
                                                              "NSTabView",
                                                              "NSTextView",
                                                              "NSPopUpButton",
                                                              "NSSegmentedControl",
                                                              "NSSlider",
                                                              "NSProgressIndicator",
                                                              "NSCollectionView",
                                                              "NSClipView",
                                                              "NSHostingView",
                                                              "NSStatusBarButton",
                                                              "NSComboBox",
                                                              "NSDatePicker",
                                                              "NSStepper",
                                                              "NSLevelIndicator",
                                                              "NSPathControl",
                                                              "NSRuleEditor",
                                                              "NSTokenField",
                                                              "NSMatrix"};

constexpr std::array<std::string_view, 7> kAppKitControllerClasses{"NSViewController",
                                                                   "NSHostingController",
                                                                   "NSSplitViewController",
                                                                   "NSTabViewController",
                                                                   "NSPageController",
                                                                   "NSCollectionViewItem",
                                                                   "NSTitlebarAccessoryViewController"};

constexpr std::string_view kViewProtocol = "View";
constexpr std::string_view kProjectIndexFixturesName = "QuorbelFixtures";
constexpr std::string_view kSources = "Sources";

template <std::size_t N>
NameSet nameSet(std::array<std::string_view, N> const& names) {
  NameSet set;
  for (std::string_view name : names) set.emplace(name);
  return set;
}

// The built-in tables, built once and copied into each index.
NameSet const& builtInViews() {
  static NameSet const set = nameSet(kAppKitViewClasses);
  return set;
}
NameSet const& builtInControllers() {
  static NameSet const set = nameSet(kAppKitControllerClasses);
  return set;
}

bool anyIn(std::vector<std::string> const& names, NameSet const& set) {
  return std::any_of(names.begin(), names.end(), [&](std::string const& name) { return set.contains(name); });
}

std::string dottedName(std::vector<std::string> const& path) {
  std::string out;
  for (std::string const& part : path) {
    if (!out.empty()) out += '.';
    out += part;
  }
  return out;
}

// Adds the names of declarations of `kind` that inherit from a member, until nothing changes.
void close(NameSet& set, std::vector<TypeDecl> const& types, DeclKind kind) {
  for (bool added = true; added;) {
    added = false;
    for (TypeDecl const& type : types)
      if (type.kind == kind && !set.contains(type.name) && anyIn(type.inherited, set))
        added = set.insert(type.name).second || added;
  }
}

}  // namespace

std::optional<std::string> moduleFromSourcesPath(std::string_view path) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  for (std::size_t i = parts.size(); i-- > 0;) {
    if (parts[i] != kSources) continue;
    if (parts.size() - i - 1 >= 2) return std::string(parts[i + 1]);
    return std::nullopt;
  }
  return std::nullopt;
}

ProjectIndex::ProjectIndex(std::vector<FileFacts> facts, TargetTable targets) : targetByFile(std::move(targets)) {
  // 1. Target kinds by module: a kind other than library is never replaced by library.
  for (auto const& [file, target] : targetByFile) {
    auto [entry, inserted] = kindByModule.emplace(target.name, target.kind);
    if (!inserted && target.kind != PackageLayout::Kind::library) entry->second = target.kind;
  }
  // 2-3. Files in path order and their diagnostics.
  files = std::move(facts);
  std::stable_sort(files.begin(), files.end(), [](FileFacts const& a, FileFacts const& b) { return a.path < b.path; });
  for (FileFacts const& file : files)
    diagnostics.insert(diagnostics.end(), file.diagnostics.begin(), file.diagnostics.end());

  // 4. Types, the first of one file and qualified name kept, and the name tables.
  // The declarations move into the index: each lives once, in `types`.
  std::unordered_set<std::string> seen;
  for (FileFacts& file : files) {
    for (TypeDecl& type : file.types)
      if (seen.insert(file.path + '\0' + type.qualified).second) types.push_back(std::move(type));
    file.types.clear();
  }
  for (std::size_t i = 0; i < types.size(); ++i) {
    bySimpleName[types[i].name].push_back(i);
    byQualifiedName[types[i].qualified].push_back(i);
  }

  // 5. Extensions dottedName to the types they extend, preferring types of the extension's module.
  for (FileFacts const& file : files) {
    for (ExtensionDecl const& extension : file.extensions) {
      std::vector<std::size_t> candidates;
      if (auto found = byQualifiedName.find(dottedName(extension.extendedPath)); found != byQualifiedName.end())
        candidates = found->second;
      else if (extension.extendedPath.size() == 1)
        if (auto simple = bySimpleName.find(extension.extendedPath.front()); simple != bySimpleName.end())
          candidates = simple->second;
      std::optional<std::string> module = moduleOfFile(extension.file);
      std::vector<std::size_t> chosen;
      std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(chosen),
                   [&](std::size_t i) { return moduleOfFile(types[i].file) == module; });
      if (chosen.empty()) chosen = candidates;
      for (std::size_t i : chosen) {
        TypeDecl& type = types[i];
        for (std::string const& name : extension.inherited)
          if (std::find(type.inherited.begin(), type.inherited.end(), name) == type.inherited.end())
            type.inherited.push_back(name);
        type.inits.insert(type.inits.end(), extension.inits.begin(), extension.inits.end());
        type.referenced.insert(extension.referenced.begin(), extension.referenced.end());
      }
    }
  }

  // 6. Aliases: the first in path order wins.
  for (FileFacts const& file : files)
    for (AliasDecl const& alias : file.aliases) aliases.emplace(alias.name, alias.target);

  // 7. Effective access, iteratively along the chain of enclosing types;
  // a cycle of enclosing types ends at the type's own access.
  effectiveAccess.assign(types.size(), Access::internal);
  std::vector<char> done(types.size(), 0);
  std::vector<char> inProgress(types.size(), 0);
  std::vector<std::size_t> chain;
  for (std::size_t start = 0; start < types.size(); ++start) {
    if (done[start]) continue;
    std::optional<Access> above;
    for (std::size_t current = start;;) {
      if (done[current]) {
        above = effectiveAccess[current];
        break;
      }
      if (inProgress[current]) {
        above = types[current].ownAccess;
        break;
      }
      inProgress[current] = 1;
      chain.push_back(current);
      std::optional<std::size_t> parent = enclosingIndex(current);
      if (!parent || *parent == current) break;
      current = *parent;
    }
    while (!chain.empty()) {
      std::size_t i = chain.back();
      chain.pop_back();
      Access access = above ? std::min(types[i].ownAccess, *above) : types[i].ownAccess;
      effectiveAccess[i] = access;
      done[i] = 1;
      inProgress[i] = 0;
      above = access;
    }
  }

  // 8. Fixture samples and their access, narrowed by the fixtures type of their file.
  for (FileFacts const& file : files) fixtures.insert(fixtures.end(), file.fixtures.begin(), file.fixtures.end());
  std::vector<std::size_t> const* fixtureTypes = nullptr;
  if (auto found = bySimpleName.find(std::string(kProjectIndexFixturesName)); found != bySimpleName.end())
    fixtureTypes = &found->second;
  for (FixtureMember const& member : fixtures) {
    Access access = std::min(member.access, Access::internal);
    bool declared = false;
    if (fixtureTypes != nullptr)
      for (std::size_t i : *fixtureTypes)
        if (types[i].file == member.file) {
          access = declared ? std::min(access, effectiveAccess[i]) : std::min(member.access, effectiveAccess[i]);
          declared = true;
        }
    fixtureAccess.push_back(access);
  }

  // 9-10. View protocols and AppKit classes, closed over the project's declarations.
  viewProtocols.insert(std::string(kViewProtocol));
  close(viewProtocols, types, DeclKind::protocol);
  appKitViews = builtInViews();
  appKitControllers = builtInControllers();
  for (bool added = true; added;) {
    added = false;
    for (TypeDecl const& type : types) {
      if (type.kind != DeclKind::class_) continue;
      if (!appKitViews.contains(type.name) && anyIn(type.inherited, appKitViews))
        added = appKitViews.insert(type.name).second || added;
      if (!appKitControllers.contains(type.name) && anyIn(type.inherited, appKitControllers))
        added = appKitControllers.insert(type.name).second || added;
    }
  }

  // 11. The modules of the indexed types.
  for (TypeDecl const& type : types)
    if (std::optional<std::string> module = moduleOfFile(type.file)) moduleNames.insert(std::move(*module));
}

std::optional<std::size_t> ProjectIndex::enclosingIndex(std::size_t index) const {
  TypeDecl const& type = types[index];
  if (!type.parent) return std::nullopt;
  auto found = byQualifiedName.find(*type.parent);
  if (found == byQualifiedName.end() || found->second.empty()) return std::nullopt;
  std::vector<std::size_t> const& candidates = found->second;
  for (std::size_t i : candidates)
    if (types[i].file == type.file) return i;
  std::optional<std::string> module = moduleOfFile(type.file);
  for (std::size_t i : candidates)
    if (moduleOfFile(types[i].file) == module) return i;
  return candidates.front();
}

std::optional<std::size_t> ProjectIndex::indexOf(TypeDecl const& type) const {
  auto found = byQualifiedName.find(type.qualified);
  if (found == byQualifiedName.end()) return std::nullopt;
  for (std::size_t i : found->second)
    if (types[i].file == type.file && types[i].line == type.line) return i;
  return std::nullopt;
}

std::vector<TypeDecl const*> ProjectIndex::resolve(std::vector<std::string> const& path) const {
  std::size_t first = 0;
  std::vector<TypeDecl const*> out;
  for (;;) {
    std::vector<std::string> rest(path.begin() + static_cast<std::ptrdiff_t>(first), path.end());
    std::vector<std::size_t> const* indices = nullptr;
    if (auto found = byQualifiedName.find(dottedName(rest)); found != byQualifiedName.end())
      indices = &found->second;
    else if (rest.size() == 1)
      if (auto simple = bySimpleName.find(rest.front()); simple != bySimpleName.end()) indices = &simple->second;
    if (indices != nullptr) {
      for (std::size_t i : *indices) out.push_back(&types[i]);
      return out;
    }
    if (rest.size() < 2 || !moduleNames.contains(rest.front())) return out;
    ++first;
  }
}

TypedCensus::Access ProjectIndex::effectiveAccessOf(TypeDecl const& type) const {
  std::optional<std::size_t> index = indexOf(type);
  return index ? effectiveAccess[*index] : type.ownAccess;
}

std::optional<TypedCensus::Kind> ProjectIndex::viewKind(TypeDecl const& type) const {
  switch (type.kind) {
    case DeclKind::struct_:
    case DeclKind::enum_:
      if (anyIn(type.inherited, viewProtocols)) return TypedCensus::Kind::swiftUIView;
      return std::nullopt;
    case DeclKind::class_:
      if (anyIn(type.inherited, appKitControllers)) return TypedCensus::Kind::appKitViewController;
      if (anyIn(type.inherited, appKitViews)) return TypedCensus::Kind::appKitView;
      return std::nullopt;
    case DeclKind::actor:
    case DeclKind::protocol: return std::nullopt;
  }
  return std::nullopt;
}

TypedCensus::Access ProjectIndex::fixtureAccessOf(FixtureMember const& member) const {
  for (std::size_t i = 0; i < fixtures.size(); ++i)
    if (fixtures[i] == member) return fixtureAccess[i];
  return member.access;
}

std::optional<std::string> ProjectIndex::moduleOfFile(std::string const& path) const {
  if (auto found = targetByFile.find(path); found != targetByFile.end()) return found->second.name;
  return moduleFromSourcesPath(path);
}

std::vector<std::string> ProjectIndex::genericParametersOf(TypeDecl const& type) const {
  std::vector<std::string> parameters = type.generics;
  std::optional<std::size_t> index = indexOf(type);
  if (!index) return parameters;
  // Outward along the enclosing types (a short chain), stopping where it comes round.
  std::vector<std::size_t> chain{*index};
  for (std::optional<std::size_t> outer = enclosingIndex(*index);
       outer && std::find(chain.begin(), chain.end(), *outer) == chain.end(); outer = enclosingIndex(*outer)) {
    chain.push_back(*outer);
    parameters.insert(parameters.begin(), types[*outer].generics.begin(), types[*outer].generics.end());
  }
  return parameters;
}

}  // namespace quorbelui::discover
