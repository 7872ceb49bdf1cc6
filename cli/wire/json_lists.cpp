#include "cli/wire/json_lists.hpp"

namespace quorbelui::cli {

using namespace foundation;

std::vector<std::int64_t> readIntegerList(const Json& json, const JsonPath& path) {
  return readJsonList<std::int64_t>(json, path, readInt64);
}

std::vector<double> readNumberList(const Json& json, const JsonPath& path) {
  return readJsonList<double>(json, path, readDouble);
}

std::vector<std::string> readStringList(const Json& json, const JsonPath& path) {
  return readJsonList<std::string>(json, path, readString);
}

}  // namespace quorbelui::cli
