#include "discover/synthesis/placeholder_synthesizer.hpp"

#include <algorithm>
#include <tuple>

namespace quorbelui::discover {
namespace {

bool inSampleOrder(FixtureMember const& a, FixtureMember const& b) {
  return std::tie(a.name, a.file, a.line) < std::tie(b.name, b.file, b.line);
}

// "2 fixtures for Model: QuorbelFixtures.busy, QuorbelFixtures.empty; using busy"
std::string severalSamplesLine(std::string const& key, std::vector<FixtureMember> const& samples) {
  std::string line = std::to_string(samples.size()) + " fixtures for " + key + ": ";
  for (std::size_t i = 0; i < samples.size(); ++i)
    line += (i > 0 ? ", QuorbelFixtures." : "QuorbelFixtures.") + samples[i].name;
  return line + "; using " + samples.front().name;
}

constexpr int kAliasSampleDepth = 4;

}  // namespace

PlaceholderSynthesizer::PlaceholderSynthesizer(SynthesisContext context) : context_(std::move(context)) {
  for (FixtureMember const& member : index().fixtures) fixturesByType_[member.type.rendered()].push_back(member);
  std::vector<std::string> keys;
  for (auto const& entry : fixturesByType_) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  for (std::string const& key : keys) {
    std::vector<FixtureMember>& samples = fixturesByType_[key];
    std::stable_sort(samples.begin(), samples.end(), inSampleOrder);
    if (samples.size() >= 2) diagnostics_.push_back(severalSamplesLine(key, samples));
  }
  FollowedByName followedByName;
  environmentByType_.reserve(index().types.size());
  typeKeys_.reserve(index().types.size());
  for (TypeDecl const& type : index().types) {
    environmentByType_.push_back(environmentFacts(type, followedByName));
    typeKeys_.push_back(typeKey(type));
  }
  std::unordered_map<std::string, std::size_t> typeKeyIds;
  for (std::string const& key : typeKeys_)
    typeKeyIds_.push_back(typeKeyIds.try_emplace(key, typeKeyIds.size()).first->second);
  typeKeyCount_ = typeKeyIds.size();
  for (EnvironmentFacts& facts : environmentByType_)
    for (auto const& requirement : facts.requirements)
      facts.requirementIds.push_back(
          requirementKeyIds_.try_emplace(requirement.first, requirementKeyIds_.size()).first->second);
}

std::optional<std::string> PlaceholderSynthesizer::moduleOf(std::string const& file) const {
  return index().moduleOfFile(file);
}

std::optional<FixtureMember> PlaceholderSynthesizer::fixture(TypeRef const& type, int depth) const {
  auto found = fixturesByType_.find(type.rendered());
  if (found != fixturesByType_.end() && !found->second.empty()) return found->second.front();
  if (depth < kAliasSampleDepth && type.kind() == TypeRef::Case::named && type.path().size() == 1 &&
      type.args().empty()) {
    auto alias = index().aliases.find(type.path().front());
    if (alias != index().aliases.end()) return fixture(alias->second, depth + 1);
  }
  return std::nullopt;
}

Outcome<PlaceholderSynthesizer::FixtureUse> PlaceholderSynthesizer::useFixture(FixtureMember const& member,
                                                                               std::string const& type,
                                                                               std::string const& path) const {
  TypedCensus::Access access = index().fixtureAccessOf(member);
  std::optional<std::string> module = moduleOf(member.file);
  if (auto problem = visibilityProblem(access, module, "`QuorbelFixtures." + member.name + "`", member.file))
    return BlockedValue{type, path, "the fixture for it cannot be used: " + problem->reason,
                        BlockedValue::Kind::fixture};
  return FixtureUse{"QuorbelFixtures." + member.name + (member.isFunction ? "()" : ""),
                    requiredImports(access, module, member.file)};
}

}  // namespace quorbelui::discover
