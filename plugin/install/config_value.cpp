#include "plugin/install/config_value.hpp"

#include <optional>

#include "platform/foundation/json_reader.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonToken;

// A member's name from its source text: the bytes between the quotes, or,
// where it has escapes, the string the reader decodes from it.
std::string memberName(std::string_view json) {
  std::string_view inner = json.substr(1, json.size() - 2);
  if (inner.find('\\') == std::string_view::npos) return std::string(inner);
  foundation::JsonDocument name = foundation::parseJson(json);
  return std::string(name.root().element().get_string().value());
}

// Builds the value from its tokens, which come in document order.
class ValueBuilder {
 public:
  void add(JsonToken token, std::string_view text) {
    switch (token) {
      case JsonToken::beginObject: open_.push_back({ConfigValue::Object(), {}}); break;
      case JsonToken::beginArray: open_.push_back({ConfigValue::Array(), {}}); break;
      case JsonToken::key: open_.back().name = memberName(text); break;
      case JsonToken::scalar: place(ConfigValue::scalar(text)); break;
      case JsonToken::endObject:
      case JsonToken::endArray: {
        ConfigValue done = std::move(open_.back().value);
        open_.pop_back();
        place(std::move(done));
        break;
      }
    }
  }

  ConfigValue take() { return std::move(*root_); }

 private:
  struct Open {
    ConfigValue value;
    // The name of the member whose value comes next.
    std::string name;
  };

  void place(ConfigValue value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return;
    }
    Open& parent = open_.back();
    if (ConfigValue::Array* items = parent.value.items())
      items->push_back(std::move(value));
    else
      parent.value.members()->insert_or_assign(std::move(parent.name), std::move(value));
  }

  std::vector<Open> open_;
  std::optional<ConfigValue> root_;
};

}  // namespace

ConfigValue::ConfigValue(std::string_view text) {
  foundation::JsonWriter out;
  out.string(text);
  value_ = Scalar{out.take()};
}

ConfigValue ConfigValue::scalar(std::string_view json) { return ConfigValue(Scalar{std::string(json)}); }

ConfigValue readConfigValue(std::string_view text) {
  ValueBuilder builder;
  foundation::readJsonTokens(text, [&](JsonToken token, std::string_view json) { builder.add(token, json); });
  return builder.take();
}

void writeJson(foundation::JsonWriter& out, const ConfigValue::Object& members) {
  foundation::writeJsonMembers(out, members);
}

void writeJson(foundation::JsonWriter& out, const ConfigValue& value) {
  if (const auto* scalar = std::get_if<ConfigValue::Scalar>(&value.value_))
    out.verbatim(scalar->json);
  else if (const ConfigValue::Array* items = value.items())
    foundation::writeJsonList(out, *items);
  else
    writeJson(out, *value.members());
}

}  // namespace quorbelui::cli
