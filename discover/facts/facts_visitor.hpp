#pragma once
// Walks the declarations of one Swift file and records its facts: the types
// and extensions that enclose the current position are kept as a stack of
// frames, and each hook decides whether the walk descends.

#include <optional>
#include <string>
#include <vector>

#include "discover/facts/access.hpp"
#include "discover/facts/file_facts.hpp"
#include "discover/facts/identifier_table.hpp"
#include "discover/syntax/swift_source.hpp"
#include "discover/syntax/syntax_walker.hpp"

namespace quorbelui::discover {

class FactsVisitor final : public SyntaxWalker {
 public:
  // One enclosing type or extension declaration.
  struct Frame {
    std::string qualified;  // for an extension: extendedPath joined with "." (empty when not a named type)
    TypedCensus::Access accessDefaultForMembers = TypedCensus::Access::internal;
    bool isFixtures = false;
    bool isExtension = false;
    std::optional<std::size_t> typeIndex;  // into facts().types; absent for extensions
    std::vector<InitDecl> extensionInits;
    std::vector<std::string> extensionInherited;
    SortedNames extensionReferenced;
    std::vector<std::string> extendedPath;
  };

  FactsVisitor(std::string path, SwiftSource const& tree);

  FileFacts const& facts() const { return facts_; }
  FileFacts takeFacts() { return std::move(facts_); }
  std::vector<Frame> const& frames() const { return frames_; }
  bool isFixturesFile() const { return isFixturesFile_; }
  IdentifierTable const& identifiers() const { return identifiers_; }

  bool visitTypeDeclaration(Declaration const& declaration) override;
  void endTypeDeclaration(Declaration const& declaration) override;
  bool visitExtension(Declaration const& declaration) override;
  void endExtension(Declaration const& declaration) override;
  bool visitVariable(Declaration const& declaration) override;
  bool visitInitializer(Declaration const& declaration) override;
  bool visitFunction(Declaration const& declaration) override;
  bool visitEnumCase(Declaration const& declaration) override;
  bool visitTypeAlias(Declaration const& declaration) override;

 private:
  std::size_t lineOfToken(std::size_t index) const;
  TypedCensus::Access memberAccess(Declaration const& declaration) const;
  void recordStoredProperties(Declaration const& declaration, Frame const& frame);
  void recordFixtureProperties(Declaration const& declaration);
  void recordFixtureFunction(Declaration const& declaration);

  SwiftSource const& source_;
  IdentifierTable identifiers_;
  FileFacts facts_;
  std::vector<Frame> frames_;
  bool isFixturesFile_;
};

}  // namespace quorbelui::discover
