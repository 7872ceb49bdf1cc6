#include "kernel/tree/role.hpp"

#include <array>

namespace quorbelui {
namespace {

constexpr std::array<std::string_view, 13> kFixedIdentifiers = {"container", "text",  "button", "toggle",  "slider",
                                                                "textField", "image", "list",   "listRow", "navigation",
                                                                "tabBar",    "menu",  "spacer"};

}  // namespace

Role Role::fromIdentifier(std::string_view identifier) {
  for (std::size_t i = 0; i < kFixedIdentifiers.size(); ++i)
    if (kFixedIdentifiers[i] == identifier) return Role(static_cast<Kind>(i));
  return custom(std::string(identifier));
}

std::string_view Role::identifier() const {
  if (kind_ == Kind::custom) return customText_;
  return kFixedIdentifiers[static_cast<std::size_t>(kind_)];
}

bool Role::isInteractive() const {
  switch (kind_) {
    case Kind::button:
    case Kind::toggle:
    case Kind::slider:
    case Kind::textField:
    case Kind::menu: return true;
    default: return false;
  }
}

bool Role::isTextBearing() const { return kind_ == Kind::text || kind_ == Kind::button || kind_ == Kind::textField; }

}  // namespace quorbelui
