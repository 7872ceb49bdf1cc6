#include "appkit/runner/viewport_declarations.hpp"

#include <cmath>
#include <system_error>

#include "appkit/runner/decimal_text.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_reader.hpp"

namespace quorbelui::appkit {

namespace {

constexpr const char* kRelativePath = ".quorbelui/viewports.json";
constexpr const char* kNotReadable = ".quorbelui/viewports.json is not readable JSON: ";
constexpr const char* kNotAnObject = ".quorbelui/viewports.json must be an object of \"Subject\": \"WIDTHxHEIGHT\" pairs";
constexpr const char* kMemberStart = ".quorbelui/viewports.json: \"";
constexpr const char* kMemberEnd = "\" must be \"WIDTHxHEIGHT\" in positive points";
constexpr const char* kNotRegular = "it is not a regular file";
constexpr const char* kTooLarge = "it is larger than 1 MiB";

std::optional<double> positivePoints(std::string_view piece) {
  std::optional<double> value = wholeDecimal(piece);
  if (!value || !std::isfinite(*value) || !(*value > 0)) return std::nullopt;
  return value;
}

std::optional<ViewportSize> sizeOf(std::string_view text) {
  std::size_t x = text.find('x');
  if (x == std::string_view::npos || text.find('x', x + 1) != std::string_view::npos) return std::nullopt;
  std::optional<double> width = positivePoints(text.substr(0, x));
  std::optional<double> height = positivePoints(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return ViewportSize{*width, *height};
}

std::string readDeclarations(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw ViewportDeclarations::Invalid::notReadableJSON(kNotRegular);
  try {
    return foundation::readFile(path, ViewportDeclarations::maximumFileBytes);
  } catch (const Error& failure) {
    std::uintmax_t size = std::filesystem::file_size(path, error);
    throw ViewportDeclarations::Invalid::notReadableJSON(
        !error && size > ViewportDeclarations::maximumFileBytes ? kTooLarge : failure.what());
  }
}

}  // namespace

ViewportDeclarations::Invalid ViewportDeclarations::Invalid::notReadableJSON(const std::string& reason) {
  return {Case::notReadableJSON, kNotReadable + reason};
}

ViewportDeclarations::Invalid ViewportDeclarations::Invalid::notAnObject() { return {Case::notAnObject, kNotAnObject}; }

ViewportDeclarations::Invalid ViewportDeclarations::Invalid::invalidMember(const std::string& name) {
  return {Case::invalidMember, kMemberStart + name + kMemberEnd};
}

std::map<std::string, ViewportSize> ViewportDeclarations::load(const std::filesystem::path& projectFolder) {
  std::filesystem::path path = projectFolder / kRelativePath;
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return {};
  std::string bytes = readDeclarations(path);
  std::optional<foundation::JsonDocument> document;
  try {
    document.emplace(foundation::parseJson(bytes));
  } catch (const foundation::JsonError& failure) {
    throw Invalid::notReadableJSON(failure.description());
  }
  simdjson::dom::object object;
  simdjson::dom::array array;
  simdjson::dom::element root = document->root().element();
  if (root.get_array().get(array) == simdjson::SUCCESS) throw Invalid::notAnObject();
  if (root.get_object().get(object) != simdjson::SUCCESS)
    throw Invalid::notReadableJSON("the top level is neither an object nor an array");
  std::map<std::string, ViewportSize> out;
  for (auto member : object) {
    std::string name(member.key);
    std::string_view text;
    if (member.value.get_string().get(text) != simdjson::SUCCESS) throw Invalid::invalidMember(name);
    std::optional<ViewportSize> size = sizeOf(text);
    if (!size) throw Invalid::invalidMember(name);
    out.insert_or_assign(name, *size);
  }
  return out;
}

}  // namespace quorbelui::appkit
