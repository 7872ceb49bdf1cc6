#include "discover/facts/file_facts.hpp"

#include <utility>

#include "discover/facts/facts_visitor.hpp"
#include "discover/syntax/swift_source.hpp"
#include "discover/syntax/syntax_walker.hpp"

namespace quorbelui::discover {

FileFacts FileFacts::collect(std::string path, std::string source) {
  std::unique_ptr<SwiftSource> tree = parse(std::move(source));
  FactsVisitor visitor(std::move(path), *tree);
  walk(tree->declarations(), visitor);
  FileFacts facts = visitor.takeFacts();
  facts.identifiers = visitor.identifiers().allNames();
  return facts;
}

}  // namespace quorbelui::discover
