#pragma once
// The tokens of Swift source text: a kind and a byte range. Whitespace and
// line breaks make no tokens; a token records whether a line break precedes it.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorbelui::discover {

// The longest text read; what follows is left out.
constexpr std::size_t maxTextSize = 0xFFFF'FFFEu;

enum class TokenKind : std::uint8_t {
  identifier,         // `name`, `` `a b` `` (backticks kept), `$name`
  keyword,            // a reserved word
  anonymousArgument,  // `$0`
  number,
  stringLiteral,       // a whole string without interpolation
  stringHead,          // `"text\(` up to the interpolation's opening parenthesis
  stringMiddle,        // `)text\(` between two interpolations
  stringTail,          // `)text"` after the last interpolation
  regexLiteral,        // `#/…/#` or `/…/` where an expression starts
  punctuation,         // ( ) [ ] { } , : ; @ . and a lone backslash
  operatorSymbol,      // a run of operator characters, `->` and `=` included
  comment,             // `// …` or a (nested) `/* … */`
  shebang,             // `#!…` on the first line
  conditionDirective,  // #if #elseif #else #endif
  poundKeyword,        // any other `#word`
  unknown,             // an invalid byte, NUL, or a character that starts nothing
};

std::string_view tokenKindName(TokenKind kind);

// 12 bytes: texts are read up to maxTextSize bytes, so offsets fit in 32 bits.
struct Token {
  std::uint32_t begin;
  std::uint32_t end;
  TokenKind kind;
  bool lineBreakBefore;

  std::string_view textIn(std::string_view source) const { return source.substr(begin, end - begin); }
};

}  // namespace quorbelui::discover
