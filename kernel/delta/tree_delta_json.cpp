#include "kernel/delta/tree_delta_json.hpp"

namespace quorbelui {

using namespace foundation;

namespace {

constexpr std::string_view kEmptyPath = "node path has no segments";

constexpr JsonKeys kChangeKeys{"after", "before", "key"};
constexpr JsonKeys kAdditionKeys{"index", "node", "path"};
constexpr JsonKeys kMoveKeys{"from", "path", "to"};
constexpr JsonKeys kNodeChangeKeys{"changes", "path"};
constexpr JsonKeys kDeltaKeys{"added", "changed", "moved", "removed"};

}  // namespace

void writeJson(JsonWriter& out, const NodePath& path) {
  if (path.segments.empty()) throw JsonError::invalidValue(std::string(kEmptyPath));
  out.strings(path.segments);
}

void writeJson(JsonWriter& out, const AttributeChange& change) {
  out.beginObject();
  writeOptionalMember(out, "after", change.after);
  writeOptionalMember(out, "before", change.before);
  out.key("key");
  out.string(change.key);
  out.endObject();
}

void writeJson(JsonWriter& out, const NodeAddition& addition) {
  out.beginObject();
  out.key("index");
  out.integer(addition.index);
  out.key("node");
  writeJson(out, addition.node);
  out.key("path");
  writeJson(out, addition.path);
  out.endObject();
}

void writeJson(JsonWriter& out, const NodeMove& move) {
  out.beginObject();
  out.key("from");
  writeJson(out, move.from);
  out.key("path");
  writeJson(out, move.path);
  out.key("to");
  writeJson(out, move.to);
  out.endObject();
}

void writeJson(JsonWriter& out, const NodeChange& change) {
  out.beginObject();
  out.key("changes");
  writeJsonList(out, change.changes);
  out.key("path");
  writeJson(out, change.path);
  out.endObject();
}

void writeJson(JsonWriter& out, const TreeDelta& delta) {
  out.beginObject();
  out.key("added");
  writeJsonList(out, delta.added);
  out.key("changed");
  writeJsonList(out, delta.changed);
  out.key("moved");
  writeJsonList(out, delta.moved);
  out.key("removed");
  writeJsonList(out, delta.removed);
  out.endObject();
}

NodePath nodePathFromJson(JsonValue json, const JsonPath& path) {
  NodePath out;
  out.segments = readJsonList<std::string>(json, path, readString);
  if (out.segments.empty()) throw JsonError::dataCorrupted(std::string(kEmptyPath), path.text());
  return out;
}

AttributeChange attributeChangeFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kChangeKeys> members(json, path);
  AttributeChange change;
  change.key = members.read("key", readString);
  change.before = members.readOptional("before", attributeValueFromJson);
  change.after = members.readOptional("after", attributeValueFromJson);
  return change;
}

NodeAddition nodeAdditionFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kAdditionKeys> members(json, path);
  NodeAddition addition;
  addition.path = members.read("path", nodePathFromJson);
  addition.index = members.read("index", readInt64);
  addition.node = members.read("node", semanticNodeFromJson);
  return addition;
}

NodeMove nodeMoveFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kMoveKeys> members(json, path);
  NodePath nodePath = members.read("path", nodePathFromJson);
  Rect from = members.read("from", rectFromJson);
  return NodeMove{std::move(nodePath), from, members.read("to", rectFromJson)};
}

NodeChange nodeChangeFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kNodeChangeKeys> members(json, path);
  NodeChange change;
  change.path = members.read("path", nodePathFromJson);
  change.changes = members.read("changes", listReader<AttributeChange>(attributeChangeFromJson));
  return change;
}

TreeDelta treeDeltaFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kDeltaKeys> members(json, path);
  TreeDelta delta;
  delta.added = members.read("added", listReader<NodeAddition>(nodeAdditionFromJson));
  delta.removed = members.read("removed", listReader<NodePath>(nodePathFromJson));
  delta.moved = members.read("moved", listReader<NodeMove>(nodeMoveFromJson));
  delta.changed = members.read("changed", listReader<NodeChange>(nodeChangeFromJson));
  return delta;
}

}  // namespace quorbelui
