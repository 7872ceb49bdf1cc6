#include "engine/wire/compact_delta_json.hpp"

#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {

using namespace foundation;

namespace {

constexpr JsonKeys kAdditionKeys{"index", "node", "path"};
constexpr JsonKeys kMoveKeys{"from", "path", "to"};
constexpr JsonKeys kAttributeChangeKeys{"after", "before", "key"};
constexpr JsonKeys kChangeKeys{"changes", "path"};
constexpr JsonKeys kDeltaKeys{"added",       "changed",   "moved",     "nodeFrames", "nodeIDs", "nodeMetrics",
                              "nodeParents", "nodePaths", "nodeRoles", "nodeTexts",  "removed", "strings"};

std::vector<std::int64_t> readIntegers(JsonValue json, const JsonPath& path) {
  return readJsonList<std::int64_t>(json, path, readInt64);
}

std::vector<double> readNumbers(JsonValue json, const JsonPath& path) {
  return readJsonList<double>(json, path, readDouble);
}

}  // namespace

void writeJson(JsonWriter& out, const CompactAddition& item) {
  out.beginObject();
  out.key("index");
  out.integer(item.index);
  out.key("node");
  out.integer(item.node);
  out.key("path");
  out.integers(item.path);
  out.endObject();
}

void writeJson(JsonWriter& out, const CompactMove& item) {
  out.beginObject();
  out.key("from");
  out.numbers(item.from);
  out.key("path");
  out.integers(item.path);
  out.key("to");
  out.numbers(item.to);
  out.endObject();
}

void writeJson(JsonWriter& out, const CompactAttributeChange& item) {
  out.beginObject();
  writeOptionalMember(out, "after", item.after);
  writeOptionalMember(out, "before", item.before);
  out.key("key");
  out.integer(item.key);
  out.endObject();
}

void writeJson(JsonWriter& out, const CompactChange& item) {
  out.beginObject();
  out.key("changes");
  writeJsonList(out, item.changes);
  out.key("path");
  out.integers(item.path);
  out.endObject();
}

namespace {

CompactAddition additionFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kAdditionKeys> members(json, path);
  CompactPath nodePath = members.read("path", readIntegers);
  std::int64_t index = members.read("index", readInt64);
  return CompactAddition{std::move(nodePath), index, members.read("node", readInt64)};
}

CompactMove moveFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kMoveKeys> members(json, path);
  CompactPath nodePath = members.read("path", readIntegers);
  std::vector<double> from = members.read("from", readNumbers);
  return CompactMove{std::move(nodePath), std::move(from), members.read("to", readNumbers)};
}

CompactAttributeChange attributeChangeFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kAttributeChangeKeys> members(json, path);
  std::int64_t key = members.read("key", readInt64);
  auto before = members.readOptional("before", attributeValueFromJson);
  return CompactAttributeChange{key, std::move(before), members.readOptional("after", attributeValueFromJson)};
}

CompactChange changeFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kChangeKeys> members(json, path);
  CompactPath nodePath = members.read("path", readIntegers);
  return CompactChange{std::move(nodePath),
                       members.read("changes", listReader<CompactAttributeChange>(attributeChangeFromJson))};
}

using DeltaMembers = JsonMembers<kDeltaKeys>;

// A missing or null key reads as an empty list.
template <class T, class Read>
std::vector<T> optionalList(const DeltaMembers& members, DeltaMembers::Key key, Read read) {
  return members.readOptional(key, listReader<T>(read)).value_or(std::vector<T>{});
}

}  // namespace

void writeJson(JsonWriter& out, const CompactDelta& delta) {
  out.beginObject();
  out.key("added");
  writeJsonList(out, delta.added);
  out.key("changed");
  writeJsonList(out, delta.changed);
  out.key("moved");
  writeJsonList(out, delta.moved);
  out.key("nodeFrames");
  out.numbers(delta.nodeFrames);
  out.key("nodeIDs");
  out.integers(delta.nodeIDs);
  out.key("nodeMetrics");
  out.numbers(delta.nodeMetrics);
  out.key("nodeParents");
  out.integers(delta.nodeParents);
  out.key("nodePaths");
  out.integers(delta.nodePaths);
  out.key("nodeRoles");
  out.integers(delta.nodeRoles);
  out.key("nodeTexts");
  out.integers(delta.nodeTexts);
  out.key("removed");
  writeJsonArray(out, delta.removed, [](JsonWriter& o, const CompactPath& path) { o.integers(path); });
  out.key("strings");
  out.strings(delta.strings);
  out.endObject();
}

CompactDelta compactDeltaFromJson(JsonValue json, const JsonPath& path) {
  DeltaMembers members(json, path);
  CompactDelta delta;
  delta.added = optionalList<CompactAddition>(members, "added", additionFromJson);
  delta.removed = optionalList<CompactPath>(members, "removed", readIntegers);
  delta.moved = optionalList<CompactMove>(members, "moved", moveFromJson);
  delta.changed = optionalList<CompactChange>(members, "changed", changeFromJson);
  delta.nodeIDs = optionalList<std::int64_t>(members, "nodeIDs", readInt64);
  delta.nodeRoles = optionalList<std::int64_t>(members, "nodeRoles", readInt64);
  delta.nodeTexts = optionalList<std::int64_t>(members, "nodeTexts", readInt64);
  delta.nodeFrames = optionalList<double>(members, "nodeFrames", readDouble);
  delta.nodeParents = optionalList<std::int64_t>(members, "nodeParents", readInt64);
  delta.nodePaths = optionalList<std::int64_t>(members, "nodePaths", readInt64);
  delta.nodeMetrics = optionalList<double>(members, "nodeMetrics", readDouble);
  delta.strings = optionalList<std::string>(members, "strings", readString);
  return delta;
}

}  // namespace quorbelui::cli
