#pragma once
// The readings of declaration syntax that the facts visitor shares between
// its hooks: access from modifiers, attribute and inherited names, the
// property wrapper of a variable, parameters and associated values.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "discover/facts/access.hpp"
#include "discover/facts/declaration_facts.hpp"
#include "discover/syntax/declaration_node.hpp"
#include "discover/syntax/swift_source.hpp"

namespace quorbelui::discover {

// The first access word among the modifiers, skipping those written with a detail (`private(set)`).
std::optional<TypedCensus::Access> explicitAccess(SwiftSource const& source, Declaration const& declaration);

// Whether a modifier of the declaration is the word `name`.
bool hasModifier(SwiftSource const& source, Declaration const& declaration, std::string_view name);

// The last component of each inheritance entry that converts to a named type.
std::vector<std::string> inheritedNames(SwiftSource const& source, Declaration const& declaration);

// The last name component of each attribute whose name converts to a named type.
std::vector<std::string> attributeNames(SwiftSource const& source, Declaration const& declaration);

// The names of the generic parameters in order (`each T` and `let N: Int` give T and N).
std::vector<std::string> genericParameterNames(SwiftSource const& source, TokenSpan clause);

struct PropertyWrapper {
  std::optional<std::string> name;
  bool hasArguments = false;
  std::optional<TypeRef> environmentType;
};

// The first attribute that is not one of the known non-wrapper names.
PropertyWrapper propertyWrapper(SwiftSource const& source, Declaration const& declaration);

// A parameter of an initializer: `_` as first name gives no label.
ParamDecl initializerParameter(SwiftSource const& source, Parameter const& parameter);

// The associated values of an enum case element, from its parenthesised list.
std::vector<ParamDecl> associatedValues(SwiftSource const& source, TokenSpan list);

// A written type, or an `unsupported` empty text when none is written.
TypeRef typeOf(SwiftSource const& source, std::optional<TokenSpan> span);

}  // namespace quorbelui::discover
