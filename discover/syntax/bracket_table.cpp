#include "discover/syntax/bracket_table.hpp"

namespace quorbelui::discover {
namespace {

// The closer a bracket token expects, or '\0' when it opens nothing.
char closerOf(std::string_view text, Token const& token) {
  if (token.kind == TokenKind::stringHead || token.kind == TokenKind::stringMiddle) return '"';
  if (token.kind != TokenKind::punctuation) return '\0';
  switch (text[token.begin]) {
    case '(': return ')';
    case '[': return ']';
    case '{': return '}';
    default: return '\0';
  }
}

// The closer a token is, or '\0' when it closes nothing.
char closingOf(std::string_view text, Token const& token) {
  if (token.kind == TokenKind::stringMiddle || token.kind == TokenKind::stringTail) return '"';
  if (token.kind != TokenKind::punctuation) return '\0';
  char c = text[token.begin];
  return c == ')' || c == ']' || c == '}' ? c : '\0';
}

}  // namespace

PartnerTable matchBrackets(std::string_view text, std::vector<Token> const& tokens) {
  PartnerTable partner(tokens.size(), noPartnerEntry);
  struct Open {
    std::size_t index;
    char closer;
  };
  std::vector<Open> open;
  // How many openers on the stack expect each closer: a closer nobody expects
  // is passed over at once, and every other pops what it passes, so the whole
  // pass stays linear.
  std::size_t expecting[4] = {};
  auto slot = [](char closer) -> std::size_t {
    switch (closer) {
      case ')': return 0;
      case ']': return 1;
      case '}': return 2;
      default: return 3;  // '"'
    }
  };
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    char closing = closingOf(text, tokens[i]);
    if (closing && expecting[slot(closing)] > 0) {
      // Pair with the nearest opener expecting this closer; the openers above it stay unpaired.
      while (true) {
        Open top = open.back();
        open.pop_back();
        --expecting[slot(top.closer)];
        if (top.closer != closing) continue;
        partner[top.index] = static_cast<std::uint32_t>(i);
        if (tokens[i].kind != TokenKind::stringMiddle) partner[i] = static_cast<std::uint32_t>(top.index);
        break;
      }
    }
    if (char closer = closerOf(text, tokens[i])) {
      open.push_back({i, closer});
      ++expecting[slot(closer)];
    }
  }
  return partner;
}

}  // namespace quorbelui::discover
