#pragma once
// One Swift source file as the discovery reads it: its tokens, its lines and
// its bracket pairs. Callers hold the interface so that another parser can
// stand in for this one.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "discover/syntax/bracket_table.hpp"
#include "discover/syntax/declaration_node.hpp"
#include "discover/syntax/swift_source_span.hpp"
#include "discover/syntax/token.hpp"

namespace quorbelui::discover {

class SwiftSource {
 public:
  virtual ~SwiftSource() = default;

  virtual std::string_view text() const = 0;
  virtual std::span<Token const> tokens() const = 0;
  // 1-based; LF, CR and CRLF each end a line.
  virtual std::size_t lineOf(std::size_t offset) const = 0;
  // The index of the bracket paired with token `index`, or noPartner.
  virtual std::size_t partnerOf(std::size_t index) const = 0;
  // The text from the span's first token to its last, comments inside kept.
  virtual std::string_view trimmedText(TokenSpan span) const = 0;
  virtual DeclarationTree const& declarations() const = 0;
};

// Reads any text; malformed input gives unknown tokens and unpaired brackets, never an error.
std::unique_ptr<SwiftSource> parse(std::string text) noexcept;

}  // namespace quorbelui::discover
