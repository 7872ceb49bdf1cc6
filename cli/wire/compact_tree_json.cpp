#include "cli/wire/compact_tree_json.hpp"

#include "cli/wire/json_lists.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui::cli {

using namespace foundation;

Json toJson(const CompactTree& tree) {
  Json metrics = jsonList(tree.textMetrics, [](const std::optional<TextMetrics>& entry) {
    return entry ? quorbelui::toJson(*entry) : Json(nullptr);
  });
  return Json{{"ids", tree.ids},
              {"roleIDs", tree.roleIDs},
              {"textIDs", tree.textIDs},
              {"frames", tree.frames},
              {"parents", tree.parents},
              {"strings", tree.strings},
              {"textMetrics", std::move(metrics)},
              {"structuralPaths", tree.structuralPaths},
              {"truncated", tree.truncated}};
}

CompactTree compactTreeFromJson(const Json& json, const JsonPath& path) {
  auto member = [&](std::string_view key) -> const Json& { return requireMember(json, key, path); };
  CompactTree tree;
  tree.ids = readStringList(member("ids"), path.key("ids"));
  tree.roleIDs = readIntegerList(member("roleIDs"), path.key("roleIDs"));
  tree.textIDs = readIntegerList(member("textIDs"), path.key("textIDs"));
  tree.frames = readNumberList(member("frames"), path.key("frames"));
  tree.parents = readIntegerList(member("parents"), path.key("parents"));
  tree.strings = readStringList(member("strings"), path.key("strings"));
  tree.textMetrics = readJsonList<std::optional<TextMetrics>>(
      member("textMetrics"), path.key("textMetrics"), [](const Json& entry, const JsonPath& at) {
        return entry.is_null() ? std::nullopt : std::optional<TextMetrics>(textMetricsFromJson(entry, at));
      });
  tree.structuralPaths = readStringList(member("structuralPaths"), path.key("structuralPaths"));
  tree.truncated = readBool(member("truncated"), path.key("truncated"));
  return tree;
}

}  // namespace quorbelui::cli
