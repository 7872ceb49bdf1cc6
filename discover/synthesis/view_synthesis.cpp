// Whole views: a sample of the view, else the first initializer whose
// arguments can all be made, then every environment value it reads injected.

#include <string_view>

#include "discover/synthesis/placeholder_synthesizer.hpp"

namespace quorbelui::discover {
namespace {

constexpr std::string_view kWholeView = "(whole view)";
constexpr std::string_view kInit = "(init)";
constexpr std::string_view kGenericParameter = "(generic parameter)";
constexpr std::string_view kGenericReasonAfter = ", so it cannot be built without a concrete type";
constexpr std::string_view kGenericReasonBefore = "generic view: nothing infers ";
constexpr std::string_view kNoUsableInitializer = "no usable initializer: ";

std::vector<std::string> pathPieces(std::string const& qualified) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= qualified.size()) {
    std::size_t dot = qualified.find('.', start);
    if (dot == std::string::npos) dot = qualified.size();
    if (dot > start) pieces.push_back(qualified.substr(start, dot - start));
    start = dot + 1;
  }
  return pieces;
}

std::string joinedGenerics(std::vector<std::string> const& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) out += (i > 0 ? ", " : "") + names[i];
  return out;
}

// The first written parameter type that mentions one of the generic names.
std::optional<std::string> genericParameter(std::vector<InitCandidate> const& candidates,
                                            std::vector<std::string> const& generics) {
  for (InitCandidate const& candidate : candidates)
    for (ParamDecl const& param : candidate.params) {
      if (!param.type) continue;
      std::set<std::string> names = param.type->referencedNames();
      for (std::string const& generic : generics)
        if (names.count(generic)) return param.name;
    }
  return std::nullopt;
}

}  // namespace

std::variant<BuiltView, Blocker> PlaceholderSynthesizer::synthesizeView(TypeDecl const& view) const {
  std::string const& q = view.qualified;
  std::optional<FixtureMember> sample = fixture(TypeRef::named(pathPieces(q)), 0);
  if (!sample) sample = fixture(TypeRef::named({view.name}), 0);
  if (sample) {
    Outcome<FixtureUse> use = useFixture(*sample, q, "");
    if (auto* blocked = std::get_if<BlockedValue>(&use))
      return Blocker{q, std::string(kWholeView), "", blocked->reason};
    FixtureUse& used = std::get<FixtureUse>(use);
    return BuiltView{std::move(used.text), {}, {std::string(kWholeView)}, std::move(used.needs)};
  }

  std::vector<InitCandidate> candidates = initCandidates(view, index());
  std::vector<std::string> generics = index().genericParametersOf(view);
  if (!generics.empty()) {
    std::string g = joinedGenerics(generics);
    std::optional<std::string> parameter = genericParameter(candidates, generics);
    return Blocker{q + "<" + g + ">", parameter.value_or(std::string(kGenericParameter)), parameter.value_or(""),
                   std::string(kGenericReasonBefore) + g + std::string(kGenericReasonAfter)};
  }
  UsableCandidates usable = usableCandidates(candidates, view);
  if (usable.candidates.empty())
    return Blocker{q, std::string(kInit), "", std::string(kNoUsableInitializer) + usable.reason};

  std::vector<std::string> const stack{typeKey(view)};
  std::optional<Blocker> first;
  for (InitCandidate const& candidate : usable.candidates) {
    Outcome<BuiltParts> call = buildCall(view, candidate.params, candidate.access, stack, 0, "");
    if (auto* parts = std::get_if<BuiltParts>(&call)) return applyEnvironment(view, *parts);
    if (!first) first = Blocker::from(std::get<BlockedValue>(call));
  }
  return *first;
}

}  // namespace quorbelui::discover
