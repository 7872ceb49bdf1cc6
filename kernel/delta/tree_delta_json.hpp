#pragma once
// JSON forms of node paths and tree deltas.

#include "kernel/delta/tree_delta.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui {

void writeJson(JsonWriter& out, const NodePath& path);
void writeJson(JsonWriter& out, const AttributeChange& change);
void writeJson(JsonWriter& out, const NodeAddition& addition);
void writeJson(JsonWriter& out, const NodeMove& move);
void writeJson(JsonWriter& out, const NodeChange& change);
void writeJson(JsonWriter& out, const TreeDelta& delta);

NodePath nodePathFromJson(JsonValue json, const JsonPath& path = {});
AttributeChange attributeChangeFromJson(JsonValue json, const JsonPath& path = {});
NodeAddition nodeAdditionFromJson(JsonValue json, const JsonPath& path = {});
NodeMove nodeMoveFromJson(JsonValue json, const JsonPath& path = {});
NodeChange nodeChangeFromJson(JsonValue json, const JsonPath& path = {});
TreeDelta treeDeltaFromJson(JsonValue json, const JsonPath& path = {});

}  // namespace quorbelui
