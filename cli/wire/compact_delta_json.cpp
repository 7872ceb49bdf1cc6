#include "cli/wire/compact_delta_json.hpp"

#include "cli/wire/json_lists.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {

using namespace foundation;

namespace {

Json toJson(const CompactAddition& item) { return Json{{"path", item.path}, {"index", item.index}, {"node", item.node}}; }

Json toJson(const CompactMove& item) { return Json{{"path", item.path}, {"from", item.from}, {"to", item.to}}; }

Json toJson(const CompactAttributeChange& item) {
  Json json{{"key", item.key}};
  if (item.before) json["before"] = quorbelui::toJson(*item.before);
  if (item.after) json["after"] = quorbelui::toJson(*item.after);
  return json;
}

Json toJson(const CompactChange& item) {
  return Json{{"path", item.path}, {"changes", jsonList(item.changes, [](const auto& c) { return toJson(c); })}};
}

CompactAddition additionFromJson(const Json& json, const JsonPath& path) {
  return CompactAddition{readIntegerList(requireMember(json, "path", path), path.key("path")),
                         readInt64(requireMember(json, "index", path), path.key("index")),
                         readInt64(requireMember(json, "node", path), path.key("node"))};
}

CompactMove moveFromJson(const Json& json, const JsonPath& path) {
  return CompactMove{readIntegerList(requireMember(json, "path", path), path.key("path")),
                     readNumberList(requireMember(json, "from", path), path.key("from")),
                     readNumberList(requireMember(json, "to", path), path.key("to"))};
}

std::optional<AttributeValue> optionalValue(const Json& json, std::string_view key, const JsonPath& path) {
  if (const Json* value = optionalMember(json, key)) return attributeValueFromJson(*value, path.key(key));
  return std::nullopt;
}

CompactAttributeChange attributeChangeFromJson(const Json& json, const JsonPath& path) {
  return CompactAttributeChange{readInt64(requireMember(json, "key", path), path.key("key")),
                                optionalValue(json, "before", path), optionalValue(json, "after", path)};
}

CompactChange changeFromJson(const Json& json, const JsonPath& path) {
  return CompactChange{readIntegerList(requireMember(json, "path", path), path.key("path")),
                       readJsonList<CompactAttributeChange>(requireMember(json, "changes", path), path.key("changes"),
                                                            attributeChangeFromJson)};
}

// A missing or null key reads as an empty list.
template <typename T, typename Read>
std::vector<T> optionalList(const Json& json, std::string_view key, const JsonPath& path, Read read) {
  const Json* value = optionalMember(json, key);
  return value ? read(*value, path.key(key)) : std::vector<T>{};
}

template <typename T, typename ReadItem>
auto itemsReader(ReadItem readItem) {
  return [readItem](const Json& json, const JsonPath& path) { return readJsonList<T>(json, path, readItem); };
}

}  // namespace

Json toJson(const CompactDelta& delta) {
  auto write = [](const auto& item) { return toJson(item); };
  return Json{{"added", jsonList(delta.added, write)},
              {"removed", delta.removed},
              {"moved", jsonList(delta.moved, write)},
              {"changed", jsonList(delta.changed, write)},
              {"nodeIDs", delta.nodeIDs},
              {"nodeRoles", delta.nodeRoles},
              {"nodeTexts", delta.nodeTexts},
              {"nodeFrames", delta.nodeFrames},
              {"nodeParents", delta.nodeParents},
              {"nodePaths", delta.nodePaths},
              {"nodeMetrics", delta.nodeMetrics},
              {"strings", delta.strings}};
}

CompactDelta compactDeltaFromJson(const Json& json, const JsonPath& path) {
  requireObject(json, path);
  CompactDelta delta;
  delta.added = optionalList<CompactAddition>(json, "added", path, itemsReader<CompactAddition>(additionFromJson));
  delta.removed = optionalList<CompactPath>(json, "removed", path, itemsReader<CompactPath>(readIntegerList));
  delta.moved = optionalList<CompactMove>(json, "moved", path, itemsReader<CompactMove>(moveFromJson));
  delta.changed = optionalList<CompactChange>(json, "changed", path, itemsReader<CompactChange>(changeFromJson));
  delta.nodeIDs = optionalList<std::int64_t>(json, "nodeIDs", path, readIntegerList);
  delta.nodeRoles = optionalList<std::int64_t>(json, "nodeRoles", path, readIntegerList);
  delta.nodeTexts = optionalList<std::int64_t>(json, "nodeTexts", path, readIntegerList);
  delta.nodeFrames = optionalList<double>(json, "nodeFrames", path, readNumberList);
  delta.nodeParents = optionalList<std::int64_t>(json, "nodeParents", path, readIntegerList);
  delta.nodePaths = optionalList<std::int64_t>(json, "nodePaths", path, readIntegerList);
  delta.nodeMetrics = optionalList<double>(json, "nodeMetrics", path, readNumberList);
  delta.strings = optionalList<std::string>(json, "strings", path, readStringList);
  return delta;
}

}  // namespace quorbelui::cli
