#include "platform/foundation/json_error.hpp"

namespace quorbelui::foundation {
namespace {

std::string located(const std::string& description, const std::string& where) {
  return where.empty() ? description : description + " at '" + where + "'";
}

}  // namespace

JsonError JsonError::dataCorrupted(const std::string& description, std::string codingPath) {
  return JsonError(Case::dataCorrupted, description, std::move(codingPath));
}

JsonError JsonError::malformed(std::string_view detail) {
  return dataCorrupted("JSON text is malformed: " + std::string(detail));
}

JsonError JsonError::keyNotFound(std::string_view key, const JsonPath& object) {
  return JsonError(Case::keyNotFound, located("missing required key '" + std::string(key) + "'", object.text()),
                   object.key(key).text());
}

JsonError JsonError::typeMismatch(std::string_view expected, const JsonPath& path) {
  std::string where = path.text();
  return JsonError(Case::typeMismatch, located("expected " + std::string(expected), where), where);
}

JsonError JsonError::invalidValue(const std::string& description) {
  return JsonError(Case::invalidValue, description, {});
}

}  // namespace quorbelui::foundation
