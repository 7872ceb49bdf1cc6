// The environment values a view, or a view it uses, reads from its ancestors,
// and their injection into the view's expression.

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "discover/synthesis/placeholder_synthesizer.hpp"

namespace quorbelui::discover {
namespace {

constexpr std::size_t kMaxVisitedTypes = 600;
constexpr std::string_view kEnvironmentObject = "EnvironmentObject";
constexpr std::string_view kEnvironment = "Environment";
constexpr std::string_view kTypeNotWrittenBefore = "the type of @";
constexpr std::string_view kTypeNotWrittenAfter = "` is not written";
constexpr std::string_view kNeedsBefore = "needs @";
constexpr std::string_view kReadByBefore = " (read by `";
constexpr std::string_view kInjectedAnd = " injected, and ";

bool isFollowed(TypeDecl const& type, ProjectIndex const& index) {
  if (type.kind != DeclKind::struct_ && type.kind != DeclKind::enum_) return false;
  if (index.viewKind(type) == TypedCensus::Kind::swiftUIView) return true;
  return std::find(type.inherited.begin(), type.inherited.end(), "ViewModifier") != type.inherited.end();
}

}  // namespace

PlaceholderSynthesizer::EnvironmentFacts PlaceholderSynthesizer::environmentFacts(
    TypeDecl const& type, FollowedByName& followedByName) const {
  EnvironmentFacts facts;
  for (StoredProperty const& property : type.stored) {
    if (property.wrapper == kEnvironmentObject) {
      std::string key = "environmentObject" + (property.type ? property.type->rendered() : "?" + property.name);
      facts.requirements.push_back(
          {std::move(key), EnvironmentRequirement{"environmentObject", std::string(kEnvironmentObject), property.type,
                                                  property.name, type.qualified}});
    } else if (property.wrapper == kEnvironment && property.environmentType) {
      facts.requirements.push_back({"environment" + property.environmentType->rendered(),
                                    EnvironmentRequirement{"environment", std::string(kEnvironment),
                                                           property.environmentType, property.name, type.qualified}});
    }
  }
  // `referenced` is an ordered set: its names come sorted.
  std::vector<TypeDecl> const& types = index().types;
  for (std::string const& name : type.referenced) {
    auto [entry, added] = followedByName.try_emplace(name);
    if (added)
      for (TypeDecl const* found : index().resolve({name}))
        if (isFollowed(*found, index())) entry->second.push_back(static_cast<std::size_t>(found - types.data()));
    facts.followed.insert(facts.followed.end(), entry->second.begin(), entry->second.end());
  }
  return facts;
}

std::optional<std::size_t> PlaceholderSynthesizer::positionOf(TypeDecl const& type) const {
  std::vector<TypeDecl> const& types = index().types;
  std::less<TypeDecl const*> before;
  if (types.empty() || before(&type, types.data()) || !before(&type, types.data() + types.size())) return std::nullopt;
  return static_cast<std::size_t>(&type - types.data());
}

std::vector<EnvironmentRequirement> PlaceholderSynthesizer::environmentRequirements(TypeDecl const& view) const {
  std::optional<std::size_t> position = positionOf(view);
  std::vector<EnvironmentRequirement> result;
  std::vector<char> visited(typeKeyCount_, 0);
  std::vector<char> met(requirementKeyIds_.size(), 0);
  std::size_t visitedCount = 0;
  std::vector<std::size_t> work;
  if (position) {
    work.push_back(*position);
  } else {
    // A copy held outside the index: its own facts first, then the walk over the index.
    FollowedByName followedByName;
    EnvironmentFacts own = environmentFacts(view, followedByName);
    std::unordered_set<std::string> ownKeys;
    std::string const key = typeKey(view);
    for (auto const& [requirementKey, requirement] : own.requirements) {
      if (!ownKeys.insert(requirementKey).second) continue;
      auto id = requirementKeyIds_.find(requirementKey);
      if (id != requirementKeyIds_.end()) met[id->second] = 1;
      result.push_back(requirement);
    }
    ++visitedCount;
    for (std::size_t i = 0; i < typeKeys_.size(); ++i)
      if (typeKeys_[i] == key) visited[typeKeyIds_[i]] = 1;
    work = own.followed;
    // Requirements met in the copy but unknown to the index cannot come again: the index's keys are all numbered.
  }
  // An entry is queued only while unvisited; one visited later is skipped when taken, as the walk's rules say.
  for (std::size_t next = 0; next < work.size(); ++next) {
    if (visitedCount >= kMaxVisitedTypes) break;
    std::size_t const entry = work[next];
    char& seen = visited[typeKeyIds_[entry]];
    if (seen) continue;
    seen = 1;
    ++visitedCount;
    EnvironmentFacts const& facts = environmentByType_[entry];
    for (std::size_t i = 0; i < facts.requirements.size(); ++i) {
      char& known = met[facts.requirementIds[i]];
      if (known) continue;
      known = 1;
      result.push_back(facts.requirements[i].second);
    }
    for (std::size_t followed : facts.followed)
      if (!visited[typeKeyIds_[followed]]) work.push_back(followed);
  }
  return result;
}

std::variant<BuiltView, Blocker> PlaceholderSynthesizer::applyEnvironment(TypeDecl const& view,
                                                                          BuiltParts const& call) const {
  BuiltView out{call.text, call.placeholderParameters, call.fixtureParameters, call.needs};
  std::vector<std::string> const stack{typeKey(view)};
  for (EnvironmentRequirement const& requirement : environmentRequirements(view)) {
    if (!requirement.type)
      return Blocker{"?", requirement.property, requirement.property,
                     std::string(kTypeNotWrittenBefore) + requirement.wrapper + " `" + requirement.property +
                         std::string(kTypeNotWrittenAfter)};
    Outcome<Built> value = build(*requirement.type, requirement.property, requirement.property, 1, stack);
    std::string rendered = requirement.type->rendered();
    if (auto* blocked = std::get_if<BlockedValue>(&value)) {
      std::string readBy =
          requirement.owner == view.qualified ? "" : std::string(kReadByBefore) + requirement.owner + "`)";
      return Blocker{blocked->type, requirement.property, blocked->path,
                     std::string(kNeedsBefore) + requirement.wrapper + " `" + requirement.property + "` (" + rendered +
                         ")" + readBy + std::string(kInjectedAnd) + blocked->reason};
    }
    Built const& built = std::get<Built>(value);
    out.expression += "." + requirement.modifier + "(" + built.text + ")";
    std::string entry = requirement.modifier + "(" + rendered + ")";
    if (built.placeholder) out.placeholders.push_back(entry);
    if (built.fixture) out.fixtureParameters.push_back(entry);
    mergeNeeds(out.needs, built.needs);
  }
  return out;
}

}  // namespace quorbelui::discover
