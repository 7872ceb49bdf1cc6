#include "engine/wire/string_table.hpp"

namespace quorbelui::cli {

std::int64_t StringTable::intern(std::string_view text) {
  auto [it, inserted] = indices_.try_emplace(std::string(text), static_cast<std::int64_t>(strings_.size()));
  if (inserted) strings_.emplace_back(text);
  return it->second;
}

}  // namespace quorbelui::cli
