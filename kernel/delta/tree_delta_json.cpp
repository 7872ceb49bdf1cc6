#include "kernel/delta/tree_delta_json.hpp"

namespace quorbelui {

using namespace foundation;

namespace {

constexpr std::string_view kEmptyPath = "node path has no segments";

template <typename T, typename Read>
std::vector<T> readList(const Json& json, std::string_view key, const JsonPath& path, Read read) {
  JsonPath at = path.key(key);
  const auto& list = readArray(requireMember(json, key, path), at);
  std::vector<T> out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(read(list[i], at.index(i)));
  return out;
}

template <typename T>
Json listJson(const std::vector<T>& items) {
  Json list = Json::array();
  for (const T& item : items) list.push_back(toJson(item));
  return list;
}

}  // namespace

Json toJson(const NodePath& path) {
  if (path.segments.empty()) throw JsonError(JsonErrorKind::invalidValue, std::string(kEmptyPath));
  return Json(path.segments);
}

Json toJson(const AttributeChange& change) {
  Json json{{"key", change.key}};
  if (change.before) json["before"] = toJson(*change.before);
  if (change.after) json["after"] = toJson(*change.after);
  return json;
}

Json toJson(const NodeAddition& addition) {
  return Json{{"path", toJson(addition.path)}, {"index", addition.index}, {"node", toJson(addition.node)}};
}

Json toJson(const NodeMove& move) {
  return Json{{"path", toJson(move.path)}, {"from", toJson(move.from)}, {"to", toJson(move.to)}};
}

Json toJson(const NodeChange& change) {
  return Json{{"path", toJson(change.path)}, {"changes", listJson(change.changes)}};
}

Json toJson(const TreeDelta& delta) {
  return Json{{"added", listJson(delta.added)},
              {"removed", listJson(delta.removed)},
              {"moved", listJson(delta.moved)},
              {"changed", listJson(delta.changed)}};
}

NodePath nodePathFromJson(const Json& json, const JsonPath& path) {
  const auto& list = readArray(json, path);
  if (list.empty()) throwDataCorrupted(std::string(kEmptyPath), path);
  NodePath out;
  out.segments.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) out.segments.push_back(readString(list[i], path.index(i)));
  return out;
}

AttributeChange attributeChangeFromJson(const Json& json, const JsonPath& path) {
  AttributeChange change;
  change.key = readString(requireMember(json, "key", path), path.key("key"));
  if (const Json* before = optionalMember(json, "before")) change.before = attributeValueFromJson(*before, path.key("before"));
  if (const Json* after = optionalMember(json, "after")) change.after = attributeValueFromJson(*after, path.key("after"));
  return change;
}

NodeAddition nodeAdditionFromJson(const Json& json, const JsonPath& path) {
  NodeAddition addition;
  addition.path = nodePathFromJson(requireMember(json, "path", path), path.key("path"));
  addition.index = readInt64(requireMember(json, "index", path), path.key("index"));
  addition.node = semanticNodeFromJson(requireMember(json, "node", path), path.key("node"));
  return addition;
}

NodeMove nodeMoveFromJson(const Json& json, const JsonPath& path) {
  return NodeMove{nodePathFromJson(requireMember(json, "path", path), path.key("path")),
                  rectFromJson(requireMember(json, "from", path), path.key("from")),
                  rectFromJson(requireMember(json, "to", path), path.key("to"))};
}

NodeChange nodeChangeFromJson(const Json& json, const JsonPath& path) {
  NodeChange change;
  change.path = nodePathFromJson(requireMember(json, "path", path), path.key("path"));
  change.changes = readList<AttributeChange>(json, "changes", path, attributeChangeFromJson);
  return change;
}

TreeDelta treeDeltaFromJson(const Json& json, const JsonPath& path) {
  TreeDelta delta;
  delta.added = readList<NodeAddition>(json, "added", path, nodeAdditionFromJson);
  delta.removed = readList<NodePath>(json, "removed", path, nodePathFromJson);
  delta.moved = readList<NodeMove>(json, "moved", path, nodeMoveFromJson);
  delta.changed = readList<NodeChange>(json, "changed", path, nodeChangeFromJson);
  return delta;
}

}  // namespace quorbelui
