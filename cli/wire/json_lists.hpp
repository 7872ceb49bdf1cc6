#pragma once
// JSON arrays read into and written from typed lists, for the JSON forms of the
// compact wire forms.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

template <typename T, typename Read>
std::vector<T> readJsonList(const foundation::Json& json, const foundation::JsonPath& path, Read read) {
  const auto& list = foundation::readArray(json, path);
  std::vector<T> out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(read(list[i], path.index(i)));
  return out;
}

std::vector<std::int64_t> readIntegerList(const foundation::Json& json, const foundation::JsonPath& path);
std::vector<double> readNumberList(const foundation::Json& json, const foundation::JsonPath& path);
std::vector<std::string> readStringList(const foundation::Json& json, const foundation::JsonPath& path);

template <typename T, typename Write>
foundation::Json jsonList(const std::vector<T>& items, Write write) {
  foundation::Json list = foundation::Json::array();
  for (const T& item : items) list.push_back(write(item));
  return list;
}

}  // namespace quorbelui::cli
