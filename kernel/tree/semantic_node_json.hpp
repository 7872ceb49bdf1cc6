#pragma once
// JSON forms of the semantic tree types.

#include <string>
#include <string_view>

#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui {

using foundation::Json;
using foundation::JsonPath;

// The deepest tree the reader accepts, in node levels (the root is level 1).
inline constexpr int kMaxTreeDepth = 1000;

Json toJson(const Role& role);
Json toJson(const AttributeValue& value);
Json toJson(const TextMetrics& metrics);
Json toJson(const Size& size);
Json toJson(const Rect& rect);
Json toJson(const SemanticNode& node);

Role roleFromJson(const Json& json, const JsonPath& path = {});
AttributeValue attributeValueFromJson(const Json& json, const JsonPath& path = {});
TextMetrics textMetricsFromJson(const Json& json, const JsonPath& path = {});
Size sizeFromJson(const Json& json, const JsonPath& path = {});
Rect rectFromJson(const Json& json, const JsonPath& path = {});
SemanticNode semanticNodeFromJson(const Json& json, const JsonPath& path = {});

// Whole documents.
SemanticNode readSemanticNode(std::string_view text);
std::string writeSemanticNode(const SemanticNode& node, foundation::JsonStyle style = foundation::JsonStyle::compact);

}  // namespace quorbelui
