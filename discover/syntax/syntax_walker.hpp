#pragma once
// Visits the declarations of a file in source order. Each hook returns whether
// to descend into the declaration's members; type and extension declarations
// also get an end hook once their members have been visited (or skipped).

#include "discover/syntax/declaration_node.hpp"

namespace quorbelui::discover {

class SyntaxWalker {
 public:
  virtual ~SyntaxWalker() = default;

  virtual bool visitTypeDeclaration(Declaration const&) { return true; }
  virtual void endTypeDeclaration(Declaration const&) {}
  virtual bool visitExtension(Declaration const&) { return true; }
  virtual void endExtension(Declaration const&) {}
  virtual bool visitVariable(Declaration const&) { return true; }
  virtual bool visitInitializer(Declaration const&) { return true; }
  virtual bool visitFunction(Declaration const&) { return true; }
  virtual bool visitEnumCase(Declaration const&) { return true; }
  virtual bool visitTypeAlias(Declaration const&) { return true; }
};

// Walks with an explicit stack, so nesting depth costs no call depth.
void walk(DeclarationTree const& tree, SyntaxWalker& walker);

}  // namespace quorbelui::discover
