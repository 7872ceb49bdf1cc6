#include "engine/wire/compact_tree_json.hpp"

#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {

using namespace foundation;

namespace {
constexpr JsonKeys kTreeKeys{"frames",          "ids",     "parents",     "roleIDs",  "strings",
                             "structuralPaths", "textIDs", "textMetrics", "truncated"};

std::optional<TextMetrics> metricsEntry(JsonValue entry, const JsonPath& path) {
  if (entry.isNull()) return std::nullopt;
  return textMetricsFromJson(entry, path);
}
}  // namespace

void writeJson(JsonWriter& out, const CompactTree& tree) {
  out.beginObject();
  out.key("frames");
  out.numbers(tree.frames);
  out.key("ids");
  out.strings(tree.ids);
  out.key("parents");
  out.integers(tree.parents);
  out.key("roleIDs");
  out.integers(tree.roleIDs);
  out.key("strings");
  out.strings(tree.strings);
  out.key("structuralPaths");
  out.strings(tree.structuralPaths);
  out.key("textIDs");
  out.integers(tree.textIDs);
  out.key("textMetrics");
  writeJsonArray(out, tree.textMetrics, [](JsonWriter& o, const std::optional<TextMetrics>& entry) {
    if (entry)
      writeJson(o, *entry);
    else
      o.null();
  });
  out.key("truncated");
  out.boolean(tree.truncated);
  out.endObject();
}

CompactTree compactTreeFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kTreeKeys> members(json, path);
  CompactTree tree;
  tree.ids = members.read("ids", listReader<std::string>(readString));
  tree.roleIDs = members.read("roleIDs", listReader<std::int64_t>(readInt64));
  tree.textIDs = members.read("textIDs", listReader<std::int64_t>(readInt64));
  tree.frames = members.read("frames", listReader<double>(readDouble));
  tree.parents = members.read("parents", listReader<std::int64_t>(readInt64));
  tree.strings = members.read("strings", listReader<std::string>(readString));
  tree.textMetrics = members.read("textMetrics", listReader<std::optional<TextMetrics>>(metricsEntry));
  tree.structuralPaths = members.read("structuralPaths", listReader<std::string>(readString));
  tree.truncated = members.read("truncated", readBool);
  return tree;
}

}  // namespace quorbelui::cli
