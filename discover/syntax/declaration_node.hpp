#pragma once
// The declarations a Swift file holds, as token spans into its text. Bodies,
// closures and expressions are not kept: only what names and types the
// declarations, and which members each type or extension has.

#include <cstddef>
#include <optional>
#include <vector>

#include "discover/syntax/swift_source_span.hpp"

namespace quorbelui::discover {

constexpr std::size_t noToken = static_cast<std::size_t>(-1);

enum class DeclarationKind { typeDeclaration, extension, variable, initializer, function, enumCase, typeAlias };

// How a `var` binding gets its value after its annotation.
enum class AccessorKind {
  none,       // stored, no block
  observers,  // `{ willSet … didSet … }`
  getSet,     // `{ get set }` or bodies of `get`/`set`
  computed,   // a bare `{ … }` body
};

struct Binding {
  TokenSpan pattern;
  std::optional<TokenSpan> type;
  std::optional<TokenSpan> value;  // the expression after `=`
  AccessorKind accessors = AccessorKind::none;
};

struct Parameter {
  std::size_t label = noToken;  // the argument label when it differs from the name
  std::size_t name = noToken;
  std::optional<TokenSpan> type;   // specifiers and attributes included, `...` excluded
  std::optional<TokenSpan> value;  // the default value
  bool variadic = false;
};

struct CaseElement {
  std::size_t name = noToken;
  std::optional<TokenSpan> associated;  // the parenthesised list
  std::optional<TokenSpan> rawValue;
};

struct Declaration {
  DeclarationKind kind;
  std::size_t introducer;  // `struct`, `extension`, `var`, `init`, …
  std::size_t name = noToken;
  std::vector<TokenSpan> attributes;  // those inside an `#if` among them are left out
  std::vector<TokenSpan> modifiers;   // `private(set)` as one span
  std::optional<TokenSpan> genericParameters;
  std::optional<TokenSpan> extendedType;
  std::vector<TokenSpan> inherited;
  std::optional<TokenSpan> whereClause;
  std::optional<TokenSpan> body;  // a type's or extension's member block, braces included
  std::vector<Binding> bindings;
  std::vector<Parameter> parameters;
  std::vector<CaseElement> cases;
  std::optional<TokenSpan> result;      // after `->`, or the aliased type
  std::optional<TokenSpan> thrownType;  // `throws(E)`
  bool isAsync = false;
  bool throws = false;
  std::vector<std::size_t> members;  // indices into DeclarationTree::declarations
};

struct DeclarationTree {
  std::vector<Declaration> declarations;
  std::vector<std::size_t> topLevel;
};

}  // namespace quorbelui::discover
