#pragma once
// JSON forms of node paths and tree deltas.

#include "kernel/tree/semantic_node_json.hpp"
#include "kernel/delta/tree_delta.hpp"

namespace quorbelui {

Json toJson(const NodePath& path);
Json toJson(const AttributeChange& change);
Json toJson(const NodeAddition& addition);
Json toJson(const NodeMove& move);
Json toJson(const NodeChange& change);
Json toJson(const TreeDelta& delta);

NodePath nodePathFromJson(const Json& json, const JsonPath& path = {});
AttributeChange attributeChangeFromJson(const Json& json, const JsonPath& path = {});
NodeAddition nodeAdditionFromJson(const Json& json, const JsonPath& path = {});
NodeMove nodeMoveFromJson(const Json& json, const JsonPath& path = {});
NodeChange nodeChangeFromJson(const Json& json, const JsonPath& path = {});
TreeDelta treeDeltaFromJson(const Json& json, const JsonPath& path = {});

}  // namespace quorbelui
