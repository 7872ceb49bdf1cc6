#include "discover/tests/synthesis/synthesis_project.hpp"

#include <gtest/gtest.h>

namespace quorbelui::discover {

SynthesisProject::SynthesisProject(SourceFiles const& files, SynthesisContext context, TargetTable targets) {
  std::vector<FileFacts> facts;
  for (auto const& [path, source] : files) facts.push_back(FileFacts::collect(path, source));
  index_ = std::make_unique<ProjectIndex>(std::move(facts), std::move(targets));
  context.index = index_.get();
  synthesizer_ = std::make_unique<PlaceholderSynthesizer>(std::move(context));
}

TypeDecl const& SynthesisProject::type(std::string const& qualified) const {
  auto found = index_->byQualifiedName.find(qualified);
  if (found == index_->byQualifiedName.end() || found->second.size() != 1) {
    ADD_FAILURE() << "no single declaration of " << qualified;
    return index_->types.front();
  }
  return index_->types[found->second.front()];
}

TypeRef writtenType(std::string const& text) {
  FileFacts facts = FileFacts::collect("holder.swift", "struct Holder { let value: " + text + " }");
  if (facts.types.size() != 1 || facts.types.front().stored.size() != 1 || !facts.types.front().stored.front().type) {
    ADD_FAILURE() << "cannot read the type " << text;
    return TypeRef();
  }
  return *facts.types.front().stored.front().type;
}

std::string describe(ImportNeeds const& needs) {
  std::string out;
  for (auto const& [module, testable] : needs)
    out += std::string(out.empty() ? "" : ",") + (testable ? "@" : "") + module;
  return out;
}

std::string describe(BlockedValue const& value) {
  static char const* const kKinds[] = {"plain", "cycle", "fixture"};
  return std::string("! ") + kKinds[static_cast<int>(value.kind)] + " " + value.type + " @" + value.path + ": " +
         value.reason;
}

std::string describe(Outcome<Built> const& outcome) {
  if (auto const* blocked = std::get_if<BlockedValue>(&outcome)) return describe(*blocked);
  Built const& built = std::get<Built>(outcome);
  std::string out = built.text;
  if (built.placeholder) out += " [placeholder]";
  if (built.fixture) out += " [fixture]";
  if (!built.needs.empty()) out += " needs " + describe(built.needs);
  return out;
}

}  // namespace quorbelui::discover
