#pragma once
// Fills the "{name}" placeholders of a fixed message text.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quorbelui {

using TemplateValue = std::pair<std::string_view, std::string_view>;

// A message text split once, where it is declared, into its literal runs and
// "{name}" placeholders, so that filling it only looks the names up and copies.
// A text with more pieces than fit here does not compile as a constant.
class MessageTemplate {
 public:
  static constexpr std::size_t kCapacity = 24;

  struct Piece {
    std::uint16_t offset = 0;  // into the text; a placeholder's includes its braces
    std::uint16_t length = 0;
    bool placeholder = false;
    // A placeholder's name among the template's names.
    std::uint8_t slot = 0;
  };

  constexpr explicit MessageTemplate(std::string_view text) : text_(text) {
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t open = text.find('{', at);
      std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
      if (close == std::string_view::npos) break;
      add(at, open - at, false);
      add(open, close - open + 1, true);
      at = close + 1;
    }
    add(at, text.size() - at, false);
  }

  constexpr std::string_view text() const { return text_; }

  // Every "{name}" whose name is given is replaced by the value given last
  // under it; anything else is kept as written. Values given under the
  // template's names, once each in the order they first appear, are placed
  // without a search.
  std::string fill(std::initializer_list<TemplateValue> values) const;

 private:
  bool givenInOrder(std::initializer_list<TemplateValue> values) const;
  std::string fillInOrder(std::initializer_list<TemplateValue> values) const;
  std::string fillMeasured(std::initializer_list<TemplateValue> values) const;
  constexpr void add(std::size_t offset, std::size_t length, bool placeholder) {
    if (length == 0) return;
    if (count_ == kCapacity || text_.size() > UINT16_MAX) throw std::length_error("message template too long");
    Piece piece{static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(length), placeholder};
    if (placeholder) {
      std::string_view name = text_.substr(offset + 1, length - 2);
      while (piece.slot < nameCount_ && names_[piece.slot] != name) ++piece.slot;
      if (piece.slot == nameCount_) names_[nameCount_++] = name;
    }
    pieces_[count_++] = piece;
  }

  std::string_view text_;
  std::array<Piece, kCapacity> pieces_{};
  std::size_t count_ = 0;
  // The placeholders' names, each once, in the order they first appear.
  std::array<std::string_view, kCapacity> names_{};
  std::size_t nameCount_ = 0;
};

// Every "{name}" whose name is given is replaced by its value; anything else is kept as written.
std::string fillTemplate(std::string_view pattern, std::initializer_list<TemplateValue> values);

inline std::string fillTemplate(const MessageTemplate& pattern, std::initializer_list<TemplateValue> values) {
  return pattern.fill(values);
}

}  // namespace quorbelui
