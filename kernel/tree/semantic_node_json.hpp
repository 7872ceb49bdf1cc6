#pragma once
// JSON forms of the semantic tree types.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kernel/tree/pre_order_nodes.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui {

using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

// The deepest tree the reader accepts, in node levels (the root is level 1).
inline constexpr int kMaxTreeDepth = 1000;

void writeJson(JsonWriter& out, const Role& role);
void writeJson(JsonWriter& out, const AttributeValue& value);
void writeJson(JsonWriter& out, const TextMetrics& metrics);
void writeJson(JsonWriter& out, const Size& size);
void writeJson(JsonWriter& out, const Rect& rect);
void writeJson(JsonWriter& out, const SemanticNode& node);

// A role from its identifier as written, normalised to NFC; none for an empty one.
std::optional<Role> roleFromText(std::string_view raw);
Role roleFromJson(JsonValue json, const JsonPath& path = {});
AttributeValue attributeValueFromJson(JsonValue json, const JsonPath& path = {});
TextMetrics textMetricsFromJson(JsonValue json, const JsonPath& path = {});
Size sizeFromJson(JsonValue json, const JsonPath& path = {});
Rect rectFromJson(JsonValue json, const JsonPath& path = {});
SemanticNode semanticNodeFromJson(JsonValue json, const JsonPath& path = {});

// Whole documents.
SemanticNode readSemanticNode(foundation::JsonText text);
// Reads a text that it takes over and releases once parsed, before the nodes
// are built: the parsed form holds all that reading needs, so the text and
// the nodes are never held at once.
SemanticNode readSemanticNodeReleasingText(std::string text);
// A text handed over whole (a temporary or a moved string) is released once parsed.
template <typename Text>
  requires std::same_as<Text, std::string>
SemanticNode readSemanticNode(Text&& text) {
  return readSemanticNodeReleasingText(std::move(text));
}
// Reads a whole document as readSemanticNode does, with the same faults, and
// releases the text once read.
PreOrderNodes readPreOrderNodes(std::string text);
// The same for a text followed by at least foundation::kJsonPadding readable
// bytes (a mapped file's), read where it lies.
PreOrderNodes readPaddedPreOrderNodes(std::string_view text);
// The same from the parsed form of the whole text, which readPreOrderNodes
// uses for any text that its walk over the text declines.
PreOrderNodes readPreOrderNodesParsed(std::string text);

std::string writeSemanticNode(const SemanticNode& node, foundation::JsonStyle style = foundation::JsonStyle::compact);

}  // namespace quorbelui
