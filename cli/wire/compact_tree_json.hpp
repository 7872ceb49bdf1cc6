#pragma once
// The JSON form of the compact tree: an object with one key per list.

#include "cli/wire/compact_tree.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

foundation::Json toJson(const CompactTree& tree);
// All nine keys are required; entries of "textMetrics" may be null.
CompactTree compactTreeFromJson(const foundation::Json& json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
