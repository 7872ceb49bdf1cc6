#include "discover/facts/declaration_facts.hpp"

#include <array>

namespace quorbelui::discover {

std::string_view declKindName(DeclKind kind) {
  static constexpr std::array<std::string_view, 5> names{"struct", "class", "enum", "actor", "protocol"};
  return names[static_cast<std::size_t>(kind)];
}

}  // namespace quorbelui::discover
