#include "plugin/install/manifest_json.hpp"

#include "plugin/install/plugin_settings.hpp"

namespace quorbelui::cli {

std::string prettyJsonDocument(const std::function<void(foundation::JsonWriter&)>& build) {
  foundation::JsonWriter out(foundation::JsonStyle::pretty);
  build(out);
  out.endDocument();
  return out.take();
}

void writeMember(foundation::JsonWriter& out, std::string_view key, std::string_view text) {
  out.key(key);
  out.string(text);
}

void writeMember(foundation::JsonWriter& out, std::string_view key, const std::vector<std::string_view>& texts) {
  out.key(key);
  foundation::writeJsonArray(out, texts, [](foundation::JsonWriter& o, std::string_view text) { o.string(text); });
}

void writeAuthor(foundation::JsonWriter& out, bool withURL) {
  out.key("author");
  out.beginObject();
  writeMember(out, "name", PluginSettings::makerName);
  if (withURL) writeMember(out, "url", PluginSettings::makerURL);
  out.endObject();
}

void writeMcpArguments(foundation::JsonWriter& out) { writeMember(out, "args", std::vector<std::string_view>{"mcp"}); }

}  // namespace quorbelui::cli
