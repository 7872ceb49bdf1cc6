#pragma once
// The initializers through which generated code could build a declared type:
// those written in its body and extensions, the memberwise one of a struct and
// the argument-free one Swift gives when every stored property has a default.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "discover/facts/access.hpp"
#include "discover/census/project_index.hpp"
#include "discover/facts/declaration_facts.hpp"

namespace quorbelui::discover {

struct InitCandidate {
  // An `init` of the body or an extension, by the line it is declared on.
  struct Explicit {
    std::size_t line = 0;
    bool operator==(const Explicit&) const = default;
  };
  struct Memberwise {
    bool operator==(const Memberwise&) const = default;
  };
  struct ImplicitDefault {
    bool operator==(const ImplicitDefault&) const = default;
  };
  using Source = std::variant<Explicit, Memberwise, ImplicitDefault>;

  Source source;
  std::vector<ParamDecl> params;
  // Absent when generated code may call it; else why it may not.
  std::optional<std::string> unusable;
  TypedCensus::Access access = TypedCensus::Access::internal;

  bool operator==(const InitCandidate&) const = default;

  // The callable candidates, fewest required parameters first, ties in the given order.
  static std::vector<InitCandidate> preferred(const std::vector<InitCandidate>& candidates);
};

// Whether the stored property has a default: an initial value, or an implicit
// nil for an optional `var` outside the binding wrappers.
bool hasDefaultValue(const StoredProperty& property);

// The stored properties that take part in the synthesised initializers, in order.
std::vector<StoredProperty> memberwiseProperties(const TypeDecl& type);

// Explicit candidates by line (body before extension on one line), then the
// memberwise and the implicit default candidates where Swift gives them.
std::vector<InitCandidate> initCandidates(const TypeDecl& type, const ProjectIndex& index);

// The parameters a call must pass: no default and not variadic.
std::vector<ParamDecl> requiredParameters(const std::vector<ParamDecl>& params);

// "the memberwise initializer is private because `token` is private"
std::string memberwiseAccessReason(const StoredProperty& property);

// True when generated code cannot build the type without arguments: a generic
// type (also through an enclosing type), or no callable candidate without
// required parameters.
bool needsArguments(const TypeDecl& type, const ProjectIndex& index);

}  // namespace quorbelui::discover
