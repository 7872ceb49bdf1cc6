#pragma once
// Base64 in the standard alphabet with "=" padding, decoded strictly.

#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::foundation {

// The bytes of a text made only of whole four-character groups of the
// standard alphabet, padded with at most two "=" at its very end; nothing for
// any other text (line breaks, blanks and the URL-safe alphabet included).
std::optional<std::string> decodeBase64Strict(std::string_view text);
// The padded text of the bytes in the standard alphabet, on one line.
std::string encodeBase64(std::string_view bytes);

// Encodes bytes handed over in pieces into one growing text, as
// encodeBase64 would encode them joined.
class Base64Encoder {
 public:
  explicit Base64Encoder(std::string& out) : out_(out) {}
  void append(std::string_view bytes);
  // Encodes the last one or two bytes with padding; call once, at the end.
  void finish();

 private:
  std::string& out_;
  unsigned char held_[3] = {0, 0, 0};
  int heldCount_ = 0;
};

}  // namespace quorbelui::foundation
