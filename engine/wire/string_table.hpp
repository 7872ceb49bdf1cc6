#pragma once
// The interned strings of a compact wire form: each distinct string once, in
// the order of first use.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorbelui::cli {

class StringTable {
 public:
  // The index of the string, appending it when it is new.
  std::int64_t intern(std::string_view text);
  std::vector<std::string> take() { return std::move(strings_); }

 private:
  std::vector<std::string> strings_;
  std::unordered_map<std::string, std::int64_t> indices_;
};

}  // namespace quorbelui::cli
