#pragma once
// A type as written in Swift source: a recursive value whose payloads are
// immutable and shared between copies, so copying a TypeRef copies a pointer.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "discover/syntax/swift_source.hpp"
#include "discover/syntax/swift_source_span.hpp"

namespace quorbelui::discover {

class TypeRef {
 public:
  enum class Case { named, optional, array, dictionary, tuple, function, opaque, existential, unsupported };

  // Type syntax nested deeper than this converts to `unsupported`.
  static constexpr int maxDepth = 64;

  // The empty tuple `()`.
  TypeRef();

  static TypeRef named(std::vector<std::string> path, std::vector<TypeRef> args = {});
  static TypeRef optional(TypeRef wrapped);
  static TypeRef array(TypeRef element);
  static TypeRef dictionary(TypeRef key, TypeRef value);
  static TypeRef tuple(std::vector<TypeRef> elements);
  static TypeRef function(std::vector<TypeRef> params, TypeRef result);
  static TypeRef opaque(std::string text);
  static TypeRef existential(std::string text);
  static TypeRef unsupported(std::string text);

  // The written type covering `syntax` (its first to its last token). Always yields a value.
  static TypeRef fromSyntax(SwiftSource const& source, TokenSpan syntax);

  Case kind() const;
  // `named`: the path components; empty for every other case.
  std::vector<std::string> const& path() const;
  // `named`: the generic arguments; `tuple`: the elements; `function`: the parameters; else empty.
  std::vector<TypeRef> const& args() const;
  // `optional` and `array`: the inner type; `dictionary`: the key; `function`: the result.
  // Any other case gives the empty tuple.
  TypeRef const& wrapped() const;
  // `dictionary`: the value type; any other case gives the empty tuple.
  TypeRef const& value() const;
  // `opaque`, `existential`, `unsupported`: the payload text; empty for every other case.
  std::string const& text() const;

  // Convenience names for the shared accessors above.
  std::vector<TypeRef> const& elements() const { return args(); }
  std::vector<TypeRef> const& params() const { return args(); }
  TypeRef const& key() const { return wrapped(); }
  TypeRef const& result() const { return wrapped(); }

  // The compact text of the type: no spaces except after `some` and `any`.
  std::string rendered() const;
  // The names the type mentions.
  std::set<std::string> referencedNames() const;

  friend bool operator==(TypeRef const& a, TypeRef const& b);

  struct Node;

 private:
  explicit TypeRef(std::shared_ptr<Node const> node) : node_(std::move(node)) {}
  std::shared_ptr<Node const> node_;
};

}  // namespace quorbelui::discover
