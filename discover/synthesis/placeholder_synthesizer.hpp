#pragma once
// Builds Swift expressions that construct the project's views: from fixture
// samples, built-in placeholders, enum cases and project initializers, with
// the environment objects a view reads injected. One instance per emission;
// immutable after construction.

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "discover/facts/access.hpp"
#include "discover/facts/declaration_facts.hpp"
#include "discover/synthesis/blocker.hpp"
#include "discover/synthesis/init_candidates.hpp"
#include "discover/synthesis/synthesis_context.hpp"
#include "discover/synthesis/synthesis_values.hpp"

namespace quorbelui::discover {

class PlaceholderSynthesizer {
 public:
  using BuiltParts = discover::BuiltParts;
  using EnvironmentRequirement = discover::EnvironmentRequirement;

  // Why generated code cannot name a declaration; `moduleKind` is true only
  // when the declaration's module is a target that cannot be imported.
  struct VisibilityProblem {
    std::string reason;
    bool moduleKind = false;
    bool operator==(VisibilityProblem const&) const = default;
  };

  // The expression of a usable sample and the imports it needs.
  struct FixtureUse {
    std::string text;
    ImportNeeds needs;
  };

  // The callable initializers in order of preference, and why the others are not.
  struct UsableCandidates {
    std::vector<InitCandidate> candidates;
    std::string reason;
  };

  explicit PlaceholderSynthesizer(SynthesisContext context);

  SynthesisContext const& context() const { return context_; }
  ProjectIndex const& index() const { return *context_.index; }
  // The samples of each rendered type, in sample order.
  std::unordered_map<std::string, std::vector<FixtureMember>> const& fixturesByType() const { return fixturesByType_; }
  // One line per type with more than one sample.
  std::vector<std::string> const& diagnostics() const { return diagnostics_; }

  // Samples and visibility.
  std::optional<FixtureMember> fixture(TypeRef const& type, int depth) const;
  Outcome<FixtureUse> useFixture(FixtureMember const& member, std::string const& type, std::string const& path) const;
  std::optional<VisibilityProblem> visibilityProblem(TypedCensus::Access access,
                                                     std::optional<std::string> const& module, std::string const& name,
                                                     std::optional<std::string> const& file) const;
  ImportNeeds requiredImports(TypedCensus::Access access, std::optional<std::string> const& module,
                              std::optional<std::string> const& file) const;

  // One value by the shape of its type.
  Outcome<Built> build(TypeRef const& type, std::string const& name, std::string const& path, int depth,
                       std::vector<std::string> const& stack) const;
  BlockedValue missingPlaceholder(TypeRef const& type, std::string const& path) const;

  // Project types.
  Outcome<Built> buildProjectType(std::vector<TypeDecl const*> const& declarations,
                                  std::vector<TypeRef> const& arguments, TypeRef const& type, std::string const& path,
                                  int depth, std::vector<std::string> const& stack) const;
  Outcome<BuiltParts> buildCall(TypeDecl const& type, std::vector<ParamDecl> const& parameters,
                                TypedCensus::Access access, std::vector<std::string> const& stack, int depth,
                                std::string const& path) const;
  Outcome<Built> buildEnum(TypeDecl const& type, std::string const& path, int depth,
                           std::vector<std::string> const& stack) const;
  UsableCandidates usableCandidates(std::vector<InitCandidate> const& candidates, TypeDecl const& type) const;
  std::optional<std::string> classProblem(TypeDecl const& type) const;
  std::string typeKey(TypeDecl const& type) const;

  // Views.
  std::variant<BuiltView, Blocker> synthesizeView(TypeDecl const& view) const;
  std::vector<EnvironmentRequirement> environmentRequirements(TypeDecl const& view) const;
  std::variant<BuiltView, Blocker> applyEnvironment(TypeDecl const& view, BuiltParts const& call) const;

 private:
  // What one type contributes to the environment walk, worked out once.
  struct EnvironmentFacts {
    // With the requirement key of each.
    std::vector<std::pair<std::string, EnvironmentRequirement>> requirements;
    // The requirement keys as small numbers, one per requirement.
    std::vector<std::size_t> requirementIds;
    // Views and view modifiers its referenced names resolve to, in walk order, as indices of the index's types.
    std::vector<std::size_t> followed;
  };
  using FollowedByName = std::unordered_map<std::string, std::vector<std::size_t>>;

  EnvironmentFacts environmentFacts(TypeDecl const& type, FollowedByName& followedByName) const;
  // The position of the declaration in the index's types, or none for a copy held elsewhere.
  std::optional<std::size_t> positionOf(TypeDecl const& type) const;
  std::optional<std::string> moduleOf(std::string const& file) const;

  SynthesisContext context_;
  std::unordered_map<std::string, std::vector<FixtureMember>> fixturesByType_;
  std::vector<std::string> diagnostics_;
  // Per element of the index's types.
  std::vector<EnvironmentFacts> environmentByType_;
  std::vector<std::string> typeKeys_;
  // Type keys and requirement keys numbered from 0, so that a walk marks them in flat tables.
  std::vector<std::size_t> typeKeyIds_;
  std::size_t typeKeyCount_ = 0;
  std::unordered_map<std::string, std::size_t> requirementKeyIds_;
};

}  // namespace quorbelui::discover
