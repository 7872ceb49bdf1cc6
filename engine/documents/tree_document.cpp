#include "engine/documents/tree_document.hpp"

#include <string_view>

#include "engine/wire/compact_tree_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

using namespace foundation;

namespace {

constexpr JsonKeys kShapeKeys{"ids", "tree"};
constexpr std::string_view kInconsistentCompactTree = "the compact tree's lists do not describe one tree";

SemanticNode expanded(JsonValue json, const JsonPath& path) {
  std::optional<SemanticNode> tree = compactTreeFromJson(json, path).expand();
  if (!tree) throw JsonError::dataCorrupted(std::string(kInconsistentCompactTree), path.text());
  return std::move(*tree);
}

}  // namespace

SemanticNode decodeTreeDocument(const std::string& bytes) {
  JsonDocument document = parseJson(bytes);
  const JsonValue root = document.root();
  const JsonPath path;
  // A compact shape that does not decode falls through: what is reported is
  // always the full tree's decoding error.
  if (root.element().is_object()) {
    JsonMembers<kShapeKeys> members(root, path);
    try {
      if (members.optional("ids")) return expanded(root, path);
    } catch (const JsonError&) {
    }
    try {
      if (std::optional<JsonValue> tree = members.optional("tree"); tree && tree->element().is_object())
        return expanded(*tree, path.key("tree"));
    } catch (const JsonError&) {
    }
  }
  return semanticNodeFromJson(root, path);
}

}  // namespace quorbelui::cli
