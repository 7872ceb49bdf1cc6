// Whether generated code can name a declaration of the project, and which
// imports naming it takes.

#include <algorithm>

#include "discover/census/access_level.hpp"
#include "discover/synthesis/placeholder_synthesizer.hpp"
#include "discover/synthesis/target_phrase.hpp"

namespace quorbelui::discover {
namespace {

using TypedCensus::Access;

bool contains(std::vector<std::string> const& names, std::string const& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::optional<PlaceholderSynthesizer::VisibilityProblem> PlaceholderSynthesizer::visibilityProblem(
    Access access, std::optional<std::string> const& module, std::string const& name,
    std::optional<std::string> const& file) const {
  if (access <= Access::fileprivate)
    return VisibilityProblem{name + " is " + std::string(TypedCensus::accessName(access)) +
                             ", so the runner cannot name it"};
  if (file && context_.outputDirectory && deletingLastPathComponent(*file) == *context_.outputDirectory)
    return std::nullopt;
  bool const importsNothing = context_.imports.empty() && context_.testableImports.empty();
  if (importsNothing) return std::nullopt;
  if (!module) {
    if (access == Access::internal && context_.testableImports.empty())
      return VisibilityProblem{name + " is internal; pass --testable-import <module> (debug builds) or make it public"};
    return std::nullopt;
  }
  auto kind = index().kindByModule.find(*module);
  if (kind != index().kindByModule.end() && kind->second != PackageLayout::Kind::library)
    return VisibilityProblem{name + " is in module " + *module + ", " + std::string(targetPhrase(kind->second)) +
                                 " target, which a runner cannot import",
                             true};
  if (access == Access::internal && !contains(context_.testableImports, *module) &&
      (contains(context_.imports, *module) || context_.testableImports.empty()))
    return VisibilityProblem{name + " is internal to " + *module +
                             "; import it with --testable-import (debug builds) or make it public"};
  return std::nullopt;
}

ImportNeeds PlaceholderSynthesizer::requiredImports(Access access, std::optional<std::string> const& module,
                                                    std::optional<std::string> const& file) const {
  if (file && context_.outputDirectory && deletingLastPathComponent(*file) == *context_.outputDirectory) return {};
  if ((context_.imports.empty() && context_.testableImports.empty()) || !module) return {};
  if (contains(context_.imports, *module) || contains(context_.testableImports, *module)) return {};
  return ImportNeeds{{*module, access <= Access::internal}};
}

}  // namespace quorbelui::discover
