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
  // The view itself may be a copy held outside the index; its facts are then worked out here.
  constexpr std::size_t kGivenView = static_cast<std::size_t>(-1);
  std::optional<std::size_t> position = positionOf(view);
  EnvironmentFacts given;
  std::string givenKey;
  if (!position) {
    FollowedByName followedByName;
    given = environmentFacts(view, followedByName);
    givenKey = typeKey(view);
  }
  std::vector<std::size_t> work{position.value_or(kGivenView)};
  std::unordered_set<std::string_view> visited;
  std::unordered_set<std::string_view> keys;
  std::vector<EnvironmentRequirement> result;
  for (std::size_t next = 0; next < work.size(); ++next) {
    if (visited.size() >= kMaxVisitedTypes) break;
    std::size_t const entry = work[next];
    if (!visited.insert(entry == kGivenView ? givenKey : typeKeys_[entry]).second) continue;
    EnvironmentFacts const& facts = entry == kGivenView ? given : environmentByType_[entry];
    for (auto const& [key, requirement] : facts.requirements)
      if (keys.insert(key).second) result.push_back(requirement);
    work.insert(work.end(), facts.followed.begin(), facts.followed.end());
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
