#include "kernel/tree/semantic_node_json.hpp"

#include "kernel/tree/pre_order_walk.hpp"
#include "kernel/tree/semantic_node_keys.hpp"
#include "platform/foundation/overloaded.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui {

using namespace foundation;

namespace {

constexpr std::string_view kEmptyRole = "role identifier is empty";

}  // namespace

void writeJson(JsonWriter& out, const Role& role) {
  if (role.identifier().empty()) throw JsonError::invalidValue(std::string(kEmptyRole));
  out.string(role.identifier());
}

void writeJson(JsonWriter& out, const AttributeValue& value) {
  std::visit(Overloaded{[&](const std::string& text) { out.string(text); }, [&](double number) { out.number(number); },
                        [&](bool flag) { out.boolean(flag); }},
             value.storage());
}

void writeJson(JsonWriter& out, const TextMetrics& metrics) {
  out.beginObject();
  out.key("idealLineCount");
  out.integer(metrics.idealLineCount);
  out.key("intrinsicWidth");
  out.number(metrics.intrinsicWidth);
  out.key("renderedLineCount");
  out.integer(metrics.renderedLineCount);
  out.endObject();
}

void writeJson(JsonWriter& out, const Size& size) {
  out.beginObject();
  out.key("height");
  out.number(size.height);
  out.key("width");
  out.number(size.width);
  out.endObject();
}

void writeJson(JsonWriter& out, const Rect& rect) {
  out.beginObject();
  out.key("height");
  out.number(rect.height);
  out.key("width");
  out.number(rect.width);
  out.key("x");
  out.number(rect.x);
  out.key("y");
  out.number(rect.y);
  out.endObject();
}

void writeJson(JsonWriter& out, const SemanticNode& node) {
  out.beginObject();
  if (!node.attributes.empty()) {
    out.key("attributes");
    out.beginObject();
    for (const auto& [key, value] : node.attributes) {
      out.key(key);
      writeJson(out, value);
    }
    out.endObject();
  }
  if (!node.children.empty()) {
    out.key("children");
    writeJsonList(out, node.children);
  }
  out.key("frame");
  writeJson(out, node.frame);
  out.key("id");
  out.string(node.id);
  writeOptionalMember(out, "isVisible", node.isVisible);
  out.key("role");
  writeJson(out, node.role);
  if (!node.structuralPath.empty()) {
    out.key("structuralPath");
    out.string(node.structuralPath);
  }
  writeOptionalMember(out, "text", node.text);
  writeOptionalMember(out, "textMetrics", node.textMetrics);
  writeOptionalMember(out, "zIndex", node.zIndex);
  out.endObject();
}

std::optional<Role> roleFromText(std::string_view raw) {
  // Fixed roles are ASCII, which NFC leaves as it is: only other text is normalised and copied.
  std::string normalised;
  std::string_view identifier = isAscii(raw) ? raw : std::string_view(normalised = toNFC(raw));
  if (identifier.empty()) return std::nullopt;
  return Role::fromIdentifier(identifier);
}

Role roleFromJson(JsonValue json, const JsonPath& path) {
  std::optional<Role> role = roleFromText(readStringView(json, path));
  if (!role) throw JsonError::dataCorrupted(std::string(kEmptyRole), path.text());
  return std::move(*role);
}

AttributeValue attributeValueFromJson(JsonValue json, const JsonPath& path) {
  if (json.isBool()) return AttributeValue(readBool(json, path));
  if (json.isNumber()) return AttributeValue(readDouble(json, path));
  return AttributeValue(readString(json, path));
}

TextMetrics textMetricsFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kMetricsKeys> members(json, path);
  TextMetrics metrics;
  metrics.intrinsicWidth = members.read("intrinsicWidth", readDouble);
  metrics.renderedLineCount = members.read("renderedLineCount", readInt64);
  metrics.idealLineCount = members.read("idealLineCount", readInt64);
  return metrics;
}

Size sizeFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kSizeKeys> members(json, path);
  double width = members.read("width", readDouble);
  return Size{width, members.read("height", readDouble)};
}

Rect rectFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kRectKeys> members(json, path);
  double x = members.read("x", readDouble);
  double y = members.read("y", readDouble);
  double width = members.read("width", readDouble);
  return Rect{x, y, width, members.read("height", readDouble)};
}

namespace {

void checkTreeDepth(int depth, const JsonPath& path) {
  if (depth > kMaxTreeDepth)
    throw JsonError::dataCorrupted("semantic tree is nested deeper than " + std::to_string(kMaxTreeDepth) + " levels",
                                   path.text());
}

// Everything of the node but its children, read in the order that decides which fault a document reports.
void readOwnFields(const JsonMembers<kNodeKeys>& members, const JsonPath& path, SemanticNode& node) {
  node.id = members.read("id", readString);
  node.role = members.read("role", roleFromJson);
  node.frame = members.read("frame", rectFromJson);
  node.text = members.readOptional("text", readString);
  if (std::optional<JsonValue> attributes = members.optional("attributes")) {
    JsonPath at = path.key("attributes");
    node.attributes.reserve(readObject(*attributes, at).size());
    // In key order, so that of keys equal under NFC the same one wins as in a sorted map.
    forEachMemberInKeyOrder(*attributes, at, [&](std::string_view key, JsonValue value) {
      node.attributes.insert_or_assign(toNFC(key), attributeValueFromJson(value, at.key(key)));
    });
  }
  node.isVisible = members.readOptional("isVisible", readBool);
  node.zIndex = members.readOptional("zIndex", readDouble);
  node.textMetrics = members.readOptional("textMetrics", textMetricsFromJson);
  if (auto structuralPath = members.readOptional("structuralPath", readString))
    node.structuralPath = std::move(*structuralPath);
}

SemanticNode readNode(JsonValue json, const JsonPath& path, int depth) {
  checkTreeDepth(depth, path);
  JsonMembers<kNodeKeys> members(json, path);
  SemanticNode node;
  readOwnFields(members, path, node);
  if (std::optional<JsonValue> children = members.optional("children")) {
    JsonPath at = path.key("children");
    JsonArray list = readArray(*children, at);
    node.children.reserve(list.size());
    std::size_t index = 0;
    for (JsonValue child : list) node.children.push_back(readNode(child, at.index(index++), depth + 1));
  }
  return node;
}

void readPreOrder(JsonValue json, const JsonPath& path, int depth, std::uint32_t parent, PreOrderNodes& out) {
  checkTreeDepth(depth, path);
  JsonMembers<kNodeKeys> members(json, path);
  SemanticNode node;
  readOwnFields(members, path, node);
  std::uint32_t at = out.add(parent, std::move(node));
  if (std::optional<JsonValue> children = members.optional("children")) {
    JsonPath childrenPath = path.key("children");
    std::size_t index = 0;
    for (JsonValue child : readArray(*children, childrenPath))
      readPreOrder(child, childrenPath.index(index++), depth + 1, at, out);
  }
}

}  // namespace

SemanticNode semanticNodeFromJson(JsonValue json, const JsonPath& path) { return readNode(json, path, 1); }

SemanticNode readSemanticNode(JsonText text) { return semanticNodeFromJson(parseJson(text).root()); }

SemanticNode readSemanticNodeReleasingText(std::string text) {
  JsonDocument document = parseJson(text);
  std::string().swap(text);
  return semanticNodeFromJson(document.root());
}

PreOrderNodes readPreOrderNodes(std::string text) {
  if (text.capacity() - text.size() < kJsonPadding) text.reserve(text.size() + kJsonPadding);
  // The walk reads well-formed documents without the parsed form of the
  // whole text; whatever it declines, this reader reads and reports.
  if (std::optional<PreOrderNodes> walked = walkPreOrderNodes(text)) {
    std::string().swap(text);
    return std::move(*walked);
  }
  return readPreOrderNodesParsed(std::move(text));
}

PreOrderNodes readPaddedPreOrderNodes(std::string_view text) {
  if (std::optional<PreOrderNodes> walked = walkPaddedPreOrderNodes(text)) return std::move(*walked);
  return readPreOrderNodesParsed(std::string(text));
}

PreOrderNodes readPreOrderNodesParsed(std::string text) {
  JsonDocument document = parseJson(text);
  std::string().swap(text);
  PreOrderNodes out;
  readPreOrder(document.root(), {}, 1, PreOrderNodes::noParent, out);
  return out;
}

std::string writeSemanticNode(const SemanticNode& node, JsonStyle style) { return jsonDocument(node, style); }

}  // namespace quorbelui
