#include "discover/facts/file_facts.hpp"

#include <utility>

#include "discover/facts/declaration_reading.hpp"
#include "discover/facts/facts_visitor.hpp"
#include "discover/syntax/swift_source.hpp"
#include "discover/syntax/syntax_walker.hpp"

namespace quorbelui::discover {

FileFacts FileFacts::collect(std::string path, std::string source) {
  std::unique_ptr<SwiftSource> tree = parse(std::move(source));
  FactsVisitor visitor(std::move(path), *tree);
  walk(tree->declarations(), visitor);
  FileFacts facts = visitor.takeFacts();
  if (!tree->tokens().empty()) facts.identifiers = identifierNames(*tree, {0, tree->tokens().size() - 1});
  return facts;
}

}  // namespace quorbelui::discover
