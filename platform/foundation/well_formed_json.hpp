#pragma once
// Reading protocol lines whose strings must come back unaltered: text that is
// not well-formed UTF-8 is refused as malformed rather than repaired.

#include "platform/foundation/json_reader.hpp"

namespace quorbelui::foundation {

// As parseJson; also fails with a data-corrupted JsonError on text that is not UTF-8.
JsonDocument parseWellFormedJson(JsonText text);

}  // namespace quorbelui::foundation
