#pragma once
// The messages about fixture members that cannot serve as samples.

#include <string>
#include <string_view>

namespace quorbelui::discover {

enum class FixtureProblem {
  noTypeAnnotation,
  someTypedProperty,
  takesParameters,
  noReturnType,
  returnsSome,
  asyncOrThrows
};

// The message for member `name` declared at `location` ("path:line").
std::string fixtureDiagnostic(FixtureProblem problem, std::string_view name, std::string_view location);

}  // namespace quorbelui::discover
