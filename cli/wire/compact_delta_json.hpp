#pragma once
// The JSON form of the compact delta: an object with one key per list.

#include "cli/wire/compact_delta.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

foundation::Json toJson(const CompactDelta& delta);
// Every key is optional (a missing one is an empty list); indices and list
// lengths are checked by expand, not here.
CompactDelta compactDeltaFromJson(const foundation::Json& json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
