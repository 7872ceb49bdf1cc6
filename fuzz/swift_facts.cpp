// Any text read as Swift source: tokens lie in order inside the text, the
// facts visitor leaves no frame open, and every recorded line lies in the
// file. The path names the fixtures file, so the fixture rules run too.

#include <cstddef>
#include <cstdint>
#include <string>

#include "discover/facts/facts_visitor.hpp"
#include "discover/facts/file_facts.hpp"
#include "fuzz/fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorbelui::discover;
  std::string text(quorbelui::fuzz::inputText(data, size));
  std::string const path = "Sources/App/QuorbelFixtures.swift";

  auto source = parse(text);
  std::size_t previousEnd = 0;
  for (Token const& token : source->tokens()) {
    quorbelui::fuzz::require(token.begin >= previousEnd && token.begin < token.end && token.end <= text.size());
    previousEnd = token.end;
  }
  FactsVisitor visitor(path, *source);
  walk(source->declarations(), visitor);
  quorbelui::fuzz::require(visitor.frames().empty());

  FileFacts facts = FileFacts::collect(path, text);
  std::size_t lines = source->lineOf(text.size());
  auto inFile = [&](std::size_t line) { return line >= 1 && line <= lines; };
  for (TypeDecl const& type : facts.types) {
    quorbelui::fuzz::require(inFile(type.line) && type.file == path);
    quorbelui::fuzz::require(!type.parent || type.qualified == *type.parent + "." + type.name);
    for (InitDecl const& init : type.inits) quorbelui::fuzz::require(inFile(init.line));
    for (StoredProperty const& stored : type.stored)
      if (stored.type) stored.type->rendered();
  }
  for (ExtensionDecl const& extension : facts.extensions) {
    quorbelui::fuzz::require(!extension.extendedPath.empty());
    for (InitDecl const& init : extension.inits) quorbelui::fuzz::require(inFile(init.line) && init.fromExtension);
  }
  for (FixtureMember const& fixture : facts.fixtures)
    quorbelui::fuzz::require(inFile(fixture.line) && fixture.type.kind() != TypeRef::Case::opaque);
  for (AliasDecl const& alias : facts.aliases) alias.target.referencedNames();
  return 0;
}
