#include "platform/foundation/json_tree.hpp"

namespace quorbelui::foundation {

JsonTree JsonTree::from(JsonValue value) {
  simdjson::dom::element element = value.element();
  switch (element.type()) {
    case simdjson::dom::element_type::NULL_VALUE: return JsonTree();
    case simdjson::dom::element_type::BOOL: return JsonTree(bool(element.get_bool().value()));
    case simdjson::dom::element_type::INT64: return JsonTree(double(element.get_int64().value()));
    case simdjson::dom::element_type::UINT64: return JsonTree(double(element.get_uint64().value()));
    case simdjson::dom::element_type::DOUBLE: return JsonTree(element.get_double().value());
    case simdjson::dom::element_type::STRING: return JsonTree(readString(value, JsonPath()));
    case simdjson::dom::element_type::ARRAY: {
      // Held by value: value() of a temporary result hands out a reference into it.
      const simdjson::dom::array list = element.get_array().value();
      Array items;
      for (simdjson::dom::element item : list) items.push_back(from(JsonValue(item)));
      return JsonTree(std::move(items));
    }
    case simdjson::dom::element_type::OBJECT: {
      const simdjson::dom::object fields = element.get_object().value();
      Object members;
      for (auto field : fields) members.insert_or_assign(toNFC(field.key), from(JsonValue(field.value)));
      return JsonTree(std::move(members));
    }
  }
  return JsonTree();
}

JsonTree JsonTree::parse(std::string_view text) {
  JsonDocument document = parseJson(text);
  return from(document.root());
}

const JsonTree* JsonTree::find(std::string_view key) const {
  if (!isObject()) return nullptr;
  auto found = object().find(key);
  return found == object().end() ? nullptr : &found->second;
}

void writeJson(JsonWriter& out, const JsonTree& tree) {
  if (tree.isNull()) return out.null();
  if (tree.isBool()) return out.boolean(tree.boolean());
  if (tree.isNumber()) return out.number(tree.number());
  if (tree.isString()) return out.string(tree.string());
  if (tree.isArray()) {
    out.beginArray();
    for (const JsonTree& item : tree.array()) writeJson(out, item);
    return out.endArray();
  }
  out.beginObject();
  for (const auto& [key, member] : tree.object()) {
    out.key(key);
    writeJson(out, member);
  }
  out.endObject();
}

std::string jsonText(const JsonTree& tree, JsonStyle style) {
  JsonWriter out(style);
  writeJson(out, tree);
  return out.take();
}

}  // namespace quorbelui::foundation
