#pragma once
// The merged declaration facts of one scanned project: types with their
// extensions joined in, effective access, aliases, fixture samples, the view
// protocol and AppKit class sets closed over the project, and name tables.
// Built once per scan and read-only afterwards.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "discover/facts/access.hpp"
#include "discover/census/package_layout.hpp"
#include "discover/census/source_walk.hpp"
#include "discover/census/view_kind.hpp"
#include "discover/facts/file_facts.hpp"

namespace quorbelui::discover {

using NameSet = std::unordered_set<std::string>;
using IndexTable = std::unordered_map<std::string, std::vector<std::size_t>>;

struct ProjectIndex {
  // Files in path order, declarations in file order, extensions merged in.
  std::vector<TypeDecl> types;
  // One entry per element of types.
  std::vector<TypedCensus::Access> effectiveAccess;
  // The first declaration in path order wins.
  std::unordered_map<std::string, TypeRef> aliases;
  std::vector<FixtureMember> fixtures;
  // One entry per element of fixtures.
  std::vector<TypedCensus::Access> fixtureAccess;
  // Sorted by path; their type declarations have moved into `types`.
  std::vector<FileFacts> files;
  std::vector<std::string> diagnostics;
  NameSet viewProtocols;
  NameSet appKitViews;
  NameSet appKitControllers;
  IndexTable bySimpleName;
  IndexTable byQualifiedName;
  NameSet moduleNames;
  TargetTable targetByFile;
  std::unordered_map<std::string, PackageLayout::Kind> kindByModule;

  ProjectIndex() = default;
  // From the facts of every scanned file, in any order, and the scan's file-to-target table.
  ProjectIndex(std::vector<FileFacts> facts, TargetTable targets);

  // The declarations a dotted type path names; a leading module name is dropped when nothing matches.
  std::vector<TypeDecl const*> resolve(std::vector<std::string> const& path) const;
  // The declaration's own access narrowed by its enclosing types.
  TypedCensus::Access effectiveAccessOf(TypeDecl const& type) const;
  // None when the type is not a view.
  std::optional<TypedCensus::Kind> viewKind(TypeDecl const& type) const;
  TypedCensus::Access fixtureAccessOf(FixtureMember const& member) const;
  // The target that owns the file, else the module its Sources folder names.
  std::optional<std::string> moduleOfFile(std::string const& path) const;
  // The generic parameters of the enclosing types, outermost first, then the type's own.
  std::vector<std::string> genericParametersOf(TypeDecl const& type) const;

 private:
  // The index of the type's enclosing declaration, or none.
  std::optional<std::size_t> enclosingIndex(std::size_t index) const;
  std::optional<std::size_t> indexOf(TypeDecl const& type) const;
};

// "Sources/<Module>/..." names a module when a file lies at least one level
// below the module folder; only the last "Sources" counts.
std::optional<std::string> moduleFromSourcesPath(std::string_view path);

}  // namespace quorbelui::discover
