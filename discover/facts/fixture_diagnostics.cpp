#include "discover/facts/fixture_diagnostics.hpp"

#include <array>

namespace quorbelui::discover {
namespace {

// `{name}` and `{location}` are replaced; everything else is literal text.
constexpr std::array<std::string_view, 6> kMessages{
    "fixture QuorbelFixtures.{name} at {location} has no type annotation and is ignored; write `static let "
    "{name}: <Type>`",
    "fixture QuorbelFixtures.{name} at {location} is `some` typed and is ignored; name its type",
    "QuorbelFixtures.{name}(...) at {location} takes parameters and is not a sample",
    "QuorbelFixtures.{name}() at {location} has no usable return type and is ignored",
    "fixture QuorbelFixtures.{name}() at {location} returns `some`; name its type",
    "fixture QuorbelFixtures.{name}() at {location} is async or throws and is ignored",
};

}  // namespace

std::string fixtureDiagnostic(FixtureProblem problem, std::string_view name, std::string_view location) {
  constexpr std::string_view nameMarker = "{name}";
  constexpr std::string_view locationMarker = "{location}";
  std::string_view message = kMessages[static_cast<std::size_t>(problem)];
  std::string out;
  for (std::size_t i = 0; i < message.size();) {
    if (message.substr(i).starts_with(nameMarker)) {
      out += name;
      i += nameMarker.size();
    } else if (message.substr(i).starts_with(locationMarker)) {
      out += location;
      i += locationMarker.size();
    } else {
      out += message[i++];
    }
  }
  return out;
}

}  // namespace quorbelui::discover
