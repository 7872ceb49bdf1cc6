#pragma once
// Why a view cannot be built, as the emission summary lists it. JSON both ways.

#include <string>

#include "discover/synthesis/synthesis_values.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::discover {

struct Blocker {
  std::string type;
  // The failing initializer parameter, a wrapped property's name, or a marker
  // such as "(whole view)", "(init)" or "(generic parameter)".
  std::string parameter;
  std::string path;
  std::string reason;

  bool operator==(Blocker const&) const = default;

  // The blocker of a view whose initializer call failed on `value`: the
  // parameter is the first non-empty piece of the value path.
  static Blocker from(BlockedValue const& value);
};

// Every key is always written, empty strings included.
void writeJson(foundation::JsonWriter& out, Blocker const& blocker);
// Every key is required and must be a string; other keys are ignored.
Blocker readBlocker(foundation::JsonValue value, foundation::JsonPath const& path);

}  // namespace quorbelui::discover
