#include "kernel/tree/semantic_node_json.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui {

using namespace foundation;

namespace {
constexpr std::string_view kEmptyRole = "role identifier is empty";
}

Json toJson(const Role& role) {
  if (role.identifier().empty()) throw JsonError(JsonErrorKind::invalidValue, std::string(kEmptyRole));
  return Json(std::string(role.identifier()));
}

Json toJson(const AttributeValue& value) {
  return std::visit([](const auto& payload) { return Json(payload); }, value.storage());
}

Json toJson(const TextMetrics& metrics) {
  return Json{{"intrinsicWidth", metrics.intrinsicWidth},
              {"renderedLineCount", metrics.renderedLineCount},
              {"idealLineCount", metrics.idealLineCount}};
}

Json toJson(const Size& size) { return Json{{"width", size.width}, {"height", size.height}}; }

Json toJson(const Rect& rect) {
  return Json{{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

Json toJson(const SemanticNode& node) {
  Json json = Json::object();
  json["id"] = node.id;
  json["role"] = toJson(node.role);
  json["frame"] = toJson(node.frame);
  if (node.text) json["text"] = *node.text;
  if (!node.attributes.empty()) {
    Json attributes = Json::object();
    for (const auto& [key, value] : node.attributes) attributes[key] = toJson(value);
    json["attributes"] = std::move(attributes);
  }
  if (node.isVisible) json["isVisible"] = *node.isVisible;
  if (node.zIndex) json["zIndex"] = *node.zIndex;
  if (node.textMetrics) json["textMetrics"] = toJson(*node.textMetrics);
  if (!node.structuralPath.empty()) json["structuralPath"] = node.structuralPath;
  if (!node.children.empty()) {
    Json children = Json::array();
    for (const SemanticNode& child : node.children) children.push_back(toJson(child));
    json["children"] = std::move(children);
  }
  return json;
}

Role roleFromJson(const Json& json, const JsonPath& path) {
  std::string identifier = readString(json, path);
  if (identifier.empty()) throwDataCorrupted(std::string(kEmptyRole), path);
  return Role::fromIdentifier(identifier);
}

AttributeValue attributeValueFromJson(const Json& json, const JsonPath& path) {
  if (json.is_boolean()) return AttributeValue(json.get<bool>());
  if (json.is_number()) return AttributeValue(json.get<double>());
  return AttributeValue(readString(json, path));
}

TextMetrics textMetricsFromJson(const Json& json, const JsonPath& path) {
  TextMetrics metrics;
  metrics.intrinsicWidth = readDouble(requireMember(json, "intrinsicWidth", path), path.key("intrinsicWidth"));
  metrics.renderedLineCount =
      readInt64(requireMember(json, "renderedLineCount", path), path.key("renderedLineCount"));
  metrics.idealLineCount = readInt64(requireMember(json, "idealLineCount", path), path.key("idealLineCount"));
  return metrics;
}

Size sizeFromJson(const Json& json, const JsonPath& path) {
  return Size{readDouble(requireMember(json, "width", path), path.key("width")),
              readDouble(requireMember(json, "height", path), path.key("height"))};
}

Rect rectFromJson(const Json& json, const JsonPath& path) {
  return Rect{readDouble(requireMember(json, "x", path), path.key("x")),
              readDouble(requireMember(json, "y", path), path.key("y")),
              readDouble(requireMember(json, "width", path), path.key("width")),
              readDouble(requireMember(json, "height", path), path.key("height"))};
}

namespace {

SemanticNode readNode(const Json& json, const JsonPath& path, int depth) {
  if (depth > kMaxTreeDepth)
    throwDataCorrupted("semantic tree is nested deeper than " + std::to_string(kMaxTreeDepth) + " levels", path);
  SemanticNode node;
  node.id = readString(requireMember(json, "id", path), path.key("id"));
  node.role = roleFromJson(requireMember(json, "role", path), path.key("role"));
  node.frame = rectFromJson(requireMember(json, "frame", path), path.key("frame"));
  if (const Json* text = optionalMember(json, "text")) node.text = readString(*text, path.key("text"));
  if (const Json* attributes = optionalMember(json, "attributes")) {
    JsonPath at = path.key("attributes");
    requireObject(*attributes, at);
    for (const auto& [key, value] : attributes->items())
      node.attributes.insert_or_assign(toNFC(key), attributeValueFromJson(value, at.key(key)));
  }
  if (const Json* visible = optionalMember(json, "isVisible")) node.isVisible = readBool(*visible, path.key("isVisible"));
  if (const Json* z = optionalMember(json, "zIndex")) node.zIndex = readDouble(*z, path.key("zIndex"));
  if (const Json* metrics = optionalMember(json, "textMetrics"))
    node.textMetrics = textMetricsFromJson(*metrics, path.key("textMetrics"));
  if (const Json* structural = optionalMember(json, "structuralPath"))
    node.structuralPath = readString(*structural, path.key("structuralPath"));
  if (const Json* children = optionalMember(json, "children")) {
    JsonPath at = path.key("children");
    const auto& list = readArray(*children, at);
    node.children.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) node.children.push_back(readNode(list[i], at.index(i), depth + 1));
  }
  return node;
}

}  // namespace

SemanticNode semanticNodeFromJson(const Json& json, const JsonPath& path) { return readNode(json, path, 1); }

SemanticNode readSemanticNode(std::string_view text) { return semanticNodeFromJson(parseJson(text)); }

std::string writeSemanticNode(const SemanticNode& node, JsonStyle style) { return writeJson(toJson(node), style); }

}  // namespace quorbelui
