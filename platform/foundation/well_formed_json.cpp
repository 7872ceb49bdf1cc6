#include "platform/foundation/well_formed_json.hpp"

#include <string>

namespace quorbelui::foundation {
namespace {


}  // namespace

JsonDocument parseWellFormedJson(JsonText text) {
  if (!simdjson::validate_utf8(text.text().data(), text.text().size()))
    throw JsonError::malformed(simdjson::error_message(simdjson::UTF8_ERROR));
  return parseJson(text);
}

}  // namespace quorbelui::foundation
