#include "kernel/lint/message_template.hpp"

#include <array>
#include <cstring>

#include "platform/foundation/short_copy.hpp"

namespace quorbelui {
namespace {

// Names are a few letters long: comparing them in place is cheaper than a
// library call. From four letters to eight, the first four and the last four
// (overlapping when fewer than eight) cover the name in two loads a side.
[[gnu::always_inline]] inline bool sameName(std::string_view a, std::string_view b) {
  std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n >= 4 && n <= 8) {
    auto word = [](const char* at) {
      std::uint32_t w;
      std::memcpy(&w, at, sizeof w);
      return w;
    };
    return ((word(a.data()) ^ word(b.data())) | (word(a.data() + n - 4) ^ word(b.data() + n - 4))) == 0;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The value given last under the name, or null.
[[gnu::always_inline]] inline const std::string_view* valueOf(std::string_view name,
                                                              std::initializer_list<TemplateValue> values) {
  for (const TemplateValue* value = values.end(); value != values.begin();)
    if (--value; sameName(value->first, name)) return &value->second;
  return nullptr;
}

// The pieces of a filled text, gathered first so that the text is allocated
// once at its final size; a pattern with more pieces than fit here is rare
// and appends the rest as it goes.
class Pieces {
 public:
  void add(std::string_view piece, std::string& out) {
    if (count_ < pieces_.size()) {
      pieces_[count_++] = piece;
      size_ += piece.size();
      return;
    }
    if (!written_) write(out);
    out.append(piece);
  }

  void finish(std::string& out) {
    if (!written_) write(out);
  }

 private:
  void write(std::string& out) {
    out.resize(size_);
    char* at = out.data();
    for (std::size_t i = 0; i < count_; ++i) {
      if (!pieces_[i].empty()) std::memcpy(at, pieces_[i].data(), pieces_[i].size());
      at += pieces_[i].size();
    }
    written_ = true;
  }

  std::array<std::string_view, 32> pieces_;
  std::size_t count_ = 0;
  std::size_t size_ = 0;
  bool written_ = false;
};

// The piece's text, or for a placeholder whose name is given its value.
[[gnu::always_inline]] inline std::string_view filledPiece(std::string_view pattern,
                                                           const MessageTemplate::Piece& piece,
                                                           std::initializer_list<TemplateValue> values) {
  std::string_view text(pattern.data() + piece.offset, piece.length);
  if (piece.placeholder)
    if (const std::string_view* value = valueOf(text.substr(1, text.size() - 2), values)) return *value;
  return text;
}

}  // namespace

bool MessageTemplate::givenInOrder(std::initializer_list<TemplateValue> values) const {
  if (values.size() != nameCount_) return false;
  for (std::size_t i = 0; i < nameCount_; ++i)
    if (!sameName(values.begin()[i].first, names_[i])) return false;
  return true;
}

// The names being the template's, each given once, every placeholder takes
// the value at its name's place.
std::string MessageTemplate::fillInOrder(std::initializer_list<TemplateValue> values) const {
  char buffer[512];
  std::size_t size = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    const Piece& piece = pieces_[i];
    std::string_view text = piece.placeholder ? values.begin()[piece.slot].second
                                              : std::string_view(text_.data() + piece.offset, piece.length);
    if (text.size() > sizeof buffer - size) return fillMeasured(values);
    foundation::copyShortText(buffer + size, text);
    size += text.size();
  }
  return std::string(buffer, size);
}

std::string MessageTemplate::fill(std::initializer_list<TemplateValue> values) const {
  if (givenInOrder(values)) return fillInOrder(values);
  // Messages are short: filled in one pass into a buffer on the stack, then
  // copied once. A longer one is measured first, then filled to its size.
  char buffer[512];
  std::size_t size = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    std::string_view piece = filledPiece(text_, pieces_[i], values);
    if (piece.size() > sizeof buffer - size) return fillMeasured(values);
    foundation::copyShortText(buffer + size, piece);
    size += piece.size();
  }
  return std::string(buffer, size);
}

std::string MessageTemplate::fillMeasured(std::initializer_list<TemplateValue> values) const {
  std::size_t size = 0;
  for (std::size_t i = 0; i < count_; ++i) size += filledPiece(text_, pieces_[i], values).size();
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < count_; ++i) out += filledPiece(text_, pieces_[i], values);
  return out;
}

std::string fillTemplate(std::string_view pattern, std::initializer_list<TemplateValue> values) {
  std::string out;
  Pieces pieces;
  std::size_t at = 0;
  while (at < pattern.size()) {
    std::size_t open = pattern.find('{', at);
    std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view* match = valueOf(pattern.substr(open + 1, close - open - 1), values);
    pieces.add(pattern.substr(at, open - at), out);
    pieces.add(match ? *match : pattern.substr(open, close - open + 1), out);
    at = close + 1;
  }
  pieces.add(pattern.substr(at), out);
  pieces.finish(out);
  return out;
}

}  // namespace quorbelui
