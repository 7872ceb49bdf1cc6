#pragma once
// The tokens of Swift source text: a kind and a byte range. Whitespace and
// line breaks make no tokens; a token records whether a line break precedes it.

#include <cstddef>
#include <string_view>

namespace quorbelui::discover {

enum class TokenKind {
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

struct Token {
  TokenKind kind;
  std::size_t begin;
  std::size_t end;
  bool lineBreakBefore;

  std::string_view textIn(std::string_view source) const { return source.substr(begin, end - begin); }
};

}  // namespace quorbelui::discover
