#pragma once
// The JSON form of the compact tree: an object with one key per list.

#include "engine/wire/compact_tree.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

void writeJson(foundation::JsonWriter& out, const CompactTree& tree);
// All nine keys are required; entries of "textMetrics" may be null.
CompactTree compactTreeFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
