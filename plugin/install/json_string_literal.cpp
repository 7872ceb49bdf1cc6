#include "plugin/install/json_string_literal.hpp"

#include "plugin/install/plugin_failure.hpp"
#include "platform/foundation/json_writer.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {

std::string jsonStringLiteral(std::string_view text) {
  if (!foundation::isValidUtf8(text)) throw PluginFailure::notUtf8();
  foundation::JsonWriter out;
  out.string(text);
  return out.take();
}

}  // namespace quorbelui::cli
