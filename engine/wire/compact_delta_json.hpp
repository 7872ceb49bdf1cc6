#pragma once
// The JSON form of the compact delta: an object with one key per list.

#include "engine/wire/compact_delta.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

void writeJson(foundation::JsonWriter& out, const CompactAddition& item);
void writeJson(foundation::JsonWriter& out, const CompactMove& item);
void writeJson(foundation::JsonWriter& out, const CompactAttributeChange& item);
void writeJson(foundation::JsonWriter& out, const CompactChange& item);
void writeJson(foundation::JsonWriter& out, const CompactDelta& delta);
// Every key is optional (a missing or null one is an empty list); indices and
// list lengths are checked by expand, not here.
CompactDelta compactDeltaFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
