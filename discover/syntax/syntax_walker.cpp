#include "discover/syntax/syntax_walker.hpp"

#include <vector>

namespace quorbelui::discover {
namespace {

bool visit(SyntaxWalker& walker, Declaration const& declaration) {
  switch (declaration.kind) {
    case DeclarationKind::typeDeclaration: return walker.visitTypeDeclaration(declaration);
    case DeclarationKind::extension: return walker.visitExtension(declaration);
    case DeclarationKind::variable: return walker.visitVariable(declaration);
    case DeclarationKind::initializer: return walker.visitInitializer(declaration);
    case DeclarationKind::function: return walker.visitFunction(declaration);
    case DeclarationKind::enumCase: return walker.visitEnumCase(declaration);
    case DeclarationKind::typeAlias: return walker.visitTypeAlias(declaration);
  }
  return false;
}

void end(SyntaxWalker& walker, Declaration const& declaration) {
  if (declaration.kind == DeclarationKind::typeDeclaration) walker.endTypeDeclaration(declaration);
  if (declaration.kind == DeclarationKind::extension) walker.endExtension(declaration);
}

}  // namespace

void walk(DeclarationTree const& tree, SyntaxWalker& walker) {
  struct Open {
    Declaration const* declaration;  // null for the file itself
    std::size_t next;                // the member to visit next
  };
  std::vector<Open> stack{{nullptr, 0}};
  while (!stack.empty()) {
    Open& top = stack.back();
    std::vector<std::size_t> const& members = top.declaration ? top.declaration->members : tree.topLevel;
    if (top.next == members.size()) {
      if (top.declaration) end(walker, *top.declaration);
      stack.pop_back();
      continue;
    }
    Declaration const& declaration = tree.declarations[members[top.next++]];
    if (visit(walker, declaration))
      stack.push_back({&declaration, 0});
    else
      end(walker, declaration);
  }
}

}  // namespace quorbelui::discover
