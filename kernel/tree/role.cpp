#include "kernel/tree/role.hpp"

#include <array>

namespace quorbelui {
namespace {

constexpr std::array<std::string_view, 13> kFixedIdentifiers = {"container", "text",  "button", "toggle",  "slider",
                                                                "textField", "image", "list",   "listRow", "navigation",
                                                                "tabBar",    "menu",  "spacer"};

}  // namespace

Role Role::fromIdentifier(std::string_view identifier) {
  if (std::optional<Kind> kind = fixedKind(identifier)) return Role(*kind);
  return custom(std::string(identifier));
}

std::optional<Role::Kind> Role::fixedKind(std::string_view identifier) {
  // The identifiers differ in length and first letter but for a few of one
  // length: those pick the one candidate, which is then compared whole.
  if (identifier.size() < 4 || identifier.size() > 10) return std::nullopt;
  Kind candidate;
  switch (identifier.size() * 128 + static_cast<unsigned char>(identifier[0]) % 128) {
    case 4 * 128 + 't': candidate = Kind::text; break;
    case 4 * 128 + 'l': candidate = Kind::list; break;
    case 4 * 128 + 'm': candidate = Kind::menu; break;
    case 5 * 128 + 'i': candidate = Kind::image; break;
    case 6 * 128 + 'b': candidate = Kind::button; break;
    case 6 * 128 + 's': candidate = identifier[1] == 'l' ? Kind::slider : Kind::spacer; break;
    case 6 * 128 + 't': candidate = identifier[1] == 'o' ? Kind::toggle : Kind::tabBar; break;
    case 7 * 128 + 'l': candidate = Kind::listRow; break;
    case 9 * 128 + 'c': candidate = Kind::container; break;
    case 9 * 128 + 't': candidate = Kind::textField; break;
    case 10 * 128 + 'n': candidate = Kind::navigation; break;
    default: return std::nullopt;
  }
  if (identifier != kFixedIdentifiers[static_cast<std::size_t>(candidate)]) return std::nullopt;
  return candidate;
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
