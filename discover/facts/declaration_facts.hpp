#pragma once
// What one Swift source file declares, as plain values: its types with their
// stored properties, initializers and enum cases, its extensions, typealiases
// and fixture samples. Lists keep source order unless a field says otherwise.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "discover/facts/access.hpp"
#include "discover/facts/sorted_names.hpp"
#include "discover/facts/type_ref.hpp"

namespace quorbelui::discover {

// `struct`, `class` and `enum` are C++ keywords, hence the trailing underscores.
enum class DeclKind { struct_, class_, enum_, actor, protocol };

// "struct", "class", "enum", "actor" or "protocol".
std::string_view declKindName(DeclKind kind);

// One parameter of an initializer, or one associated value of an enum case.
struct ParamDecl {
  std::optional<std::string> label;  // absent for `_` and for unlabelled associated values
  std::string name;
  std::optional<TypeRef> type;
  bool hasDefault = false;
  bool variadic = false;

  bool operator==(ParamDecl const&) const = default;
};

struct InitDecl {
  std::vector<ParamDecl> params;
  bool failable = false;  // `init?` or `init!`
  bool throwing = false;
  bool isAsync = false;
  TypedCensus::Access access = TypedCensus::Access::internal;
  std::size_t line = 0;  // of the `init` keyword
  bool fromExtension = false;

  bool operator==(InitDecl const&) const = default;
};

// One non-static stored property of a type body.
struct StoredProperty {
  std::string name;
  std::optional<TypeRef> type;
  bool hasInitializer = false;
  bool isLet = false;
  bool isLazy = false;
  TypedCensus::Access access = TypedCensus::Access::internal;
  std::optional<std::string> wrapper;  // last name component of the wrapper attribute
  bool wrapperHasArguments = false;
  std::optional<TypeRef> environmentType;  // T of `@Environment(T.self)`

  bool operator==(StoredProperty const&) const = default;
};

struct EnumCaseDecl {
  std::string name;
  std::vector<ParamDecl> params;

  bool operator==(EnumCaseDecl const&) const = default;
};

struct AliasDecl {
  std::string name;  // the simple name, also inside a type
  TypeRef target;
  std::string file;
};

struct ExtensionDecl {
  std::vector<std::string> extendedPath;  // never empty
  std::vector<std::string> inherited;
  std::vector<InitDecl> inits;  // each with fromExtension set
  std::string file;
  SortedNames referenced;  // identifier texts of the body
};

struct TypeDecl {
  DeclKind kind = DeclKind::struct_;
  std::string name;
  std::string qualified;  // enclosing qualified name, ".", name; just name at file level
  std::string file;
  std::size_t line = 0;  // of the declaration keyword
  TypedCensus::Access ownAccess = TypedCensus::Access::internal;
  std::optional<std::string> parent;
  std::vector<std::string> generics;    // empty for protocols
  std::vector<std::string> inherited;   // last component of each named entry
  std::vector<std::string> attributes;  // last component of each attribute name
  std::vector<StoredProperty> stored;
  std::vector<InitDecl> inits;
  std::vector<EnumCaseDecl> cases;
  bool hasBodyInit = false;
  bool isFinalOrOpen = false;
  SortedNames referenced;  // identifier texts of the body, nested declarations included
};

// One sample offered by the project's fixtures type.
struct FixtureMember {
  std::string name;
  bool isFunction = false;
  TypeRef type;  // never `opaque`
  std::string file;
  std::size_t line = 0;  // of the member's name
  TypedCensus::Access access = TypedCensus::Access::internal;

  bool operator==(FixtureMember const&) const = default;
};

}  // namespace quorbelui::discover
