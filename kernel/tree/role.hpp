#pragma once
// What kind of element a semantic node is.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui {

class Role {
 public:
  enum class Kind {
    container,
    text,
    button,
    toggle,
    slider,
    textField,
    image,
    list,
    listRow,
    navigation,
    tabBar,
    menu,
    spacer,
    custom
  };

  Role(Kind kind) : kind_(kind) {}  // NOLINT: implicit by design, `Role r = Role::Kind::button`
  static Role custom(std::string text) { return Role(Kind::custom, std::move(text)); }
  // A fixed identifier gives its case; anything else (case differs, empty) a custom role.
  static Role fromIdentifier(std::string_view identifier);
  // The fixed kind an identifier names, compared case for case; none for any other text.
  static std::optional<Kind> fixedKind(std::string_view identifier);

  Kind kind() const { return kind_; }
  // The identifier; for a custom role its text unchanged.
  std::string_view identifier() const;
  bool isCustom() const { return kind_ == Kind::custom; }
  bool isInteractive() const;
  bool isTextBearing() const;

  friend bool operator==(const Role& a, const Role& b) { return a.kind_ == b.kind_ && a.customText_ == b.customText_; }

 private:
  Role(Kind kind, std::string text) : kind_(kind), customText_(std::move(text)) {}
  Kind kind_;
  std::string customText_;
};

}  // namespace quorbelui

template <>
struct std::hash<quorbelui::Role> {
  std::size_t operator()(const quorbelui::Role& role) const noexcept {
    std::size_t h = static_cast<std::size_t>(role.kind());
    if (role.isCustom()) h = h * 31 + std::hash<std::string_view>{}(role.identifier());
    return h;
  }
};
