#pragma once
// The values that the synthesis steps hand each other: an expression for one
// value, the reason a value cannot be made, one initializer call with its
// arguments, a finished view, and an environment value a view must be given.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "discover/facts/type_ref.hpp"
#include "discover/synthesis/import_needs.hpp"

namespace quorbelui::discover {

// A Swift expression for one value.
struct Built {
  std::string text;
  // Made-up data somewhere in the expression.
  bool placeholder = false;
  // A project fixture sample somewhere in the expression.
  bool fixture = false;
  ImportNeeds needs;

  bool operator==(Built const&) const = default;
};

// Why one value cannot be built.
struct BlockedValue {
  // `cycle`: a project type needs itself; `fixture`: a sample exists but cannot be used.
  enum class Kind { plain, cycle, fixture };

  // The type as rendered, a qualified name, or "?" when none was written.
  std::string type;
  std::string path;
  // One sentence without a final full stop.
  std::string reason;
  Kind kind = Kind::plain;

  bool operator==(BlockedValue const&) const = default;
};

// Either the value or why it cannot be made.
template <class T>
using Outcome = std::variant<T, BlockedValue>;

template <class T>
bool succeeded(Outcome<T> const& outcome) {
  return outcome.index() == 0;
}

// One initializer call with its arguments.
struct BuiltParts {
  // Qualified name, "(", the arguments joined by ", ", ")".
  std::string text;
  std::vector<std::string> placeholderParameters;
  std::vector<std::string> fixtureParameters;
  bool placeholder = false;
  bool fixture = false;
  ImportNeeds needs;
};

// The finished construction of one view.
struct BuiltView {
  std::string expression;
  std::vector<std::string> placeholders;
  std::vector<std::string> fixtureParameters;
  ImportNeeds needs;

  bool operator==(BuiltView const&) const = default;
};

// One environment value a view must be given before it can render.
struct EnvironmentRequirement {
  // "environmentObject" or "environment".
  std::string modifier;
  // "EnvironmentObject" or "Environment".
  std::string wrapper;
  std::optional<TypeRef> type;
  std::string property;
  // The qualified name of the type that declares the property.
  std::string owner;

  bool operator==(EnvironmentRequirement const&) const = default;
};

}  // namespace quorbelui::discover
