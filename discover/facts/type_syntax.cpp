// Conversion of written type syntax into TypeRef values: a small recursive
// descent over the type's tokens, bounded at TypeRef::maxDepth levels.

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "discover/facts/type_ref.hpp"
#include "discover/facts/whitespace.hpp"

namespace quorbelui::discover {
namespace {

// Type specifiers: a type written with one of them is kept as its text.
constexpr std::array<std::string_view, 8> kSpecifiers{"inout",    "borrowing", "consuming", "__owned",
                                                      "__shared", "sending",   "isolated",  "_const"};

// The first path components dropped from a longer path (once).
constexpr std::array<std::string_view, 5> kModulePrefixes{"Swift", "Foundation", "SwiftUI", "CoreGraphics", "AppKit"};

bool isSpecifier(std::string_view word) {
  return std::find(kSpecifiers.begin(), kSpecifiers.end(), word) != kSpecifiers.end();
}

// One piece of type syntax: a token, or one character of an operator run made
// of `<`, `>`, `?`, `!` and `&`, so that `>>` closes two clauses and `?>` is `?` then `>`.
struct Piece {
  TokenKind kind;
  std::size_t begin;
  std::size_t end;
  std::string_view text;
};

bool splitsIntoCharacters(std::string_view op) { return op.find_first_not_of("<>?!&") == std::string_view::npos; }

std::vector<Piece> piecesOf(SwiftSource const& source, TokenSpan span) {
  std::vector<Piece> pieces;
  auto tokens = source.tokens();
  std::string_view text = source.text();
  for (std::size_t i = span.first; i <= span.last && i < tokens.size(); ++i) {
    Token const& token = tokens[i];
    if (token.kind == TokenKind::comment) continue;
    std::string_view word = token.textIn(text);
    if (token.kind == TokenKind::operatorSymbol && word.size() > 1 && splitsIntoCharacters(word)) {
      for (std::size_t k = 0; k < word.size(); ++k)
        pieces.push_back({token.kind, token.begin + k, token.begin + k + 1, word.substr(k, 1)});
    } else {
      pieces.push_back({token.kind, token.begin, token.end, word});
    }
  }
  return pieces;
}

TypeRef normalisedNamed(std::vector<std::string> path, std::vector<TypeRef> args) {
  if (path.size() >= 2 &&
      std::find(kModulePrefixes.begin(), kModulePrefixes.end(), path.front()) != kModulePrefixes.end())
    path.erase(path.begin());
  if (path.size() == 1) {
    std::string const& name = path.front();
    if (name == "Array" && args.size() == 1) return TypeRef::array(std::move(args[0]));
    if (name == "Optional" && args.size() == 1) return TypeRef::optional(std::move(args[0]));
    if (name == "Dictionary" && args.size() == 2) return TypeRef::dictionary(std::move(args[0]), std::move(args[1]));
    if (name == "Void" && args.empty()) return TypeRef::tuple({});
  }
  return TypeRef::named(std::move(path), std::move(args));
}

class TypeSyntax {
 public:
  TypeSyntax(std::string_view text, std::vector<Piece> pieces) : text_(text), pieces_(std::move(pieces)) {}

  TypeRef convert() {
    if (pieces_.empty()) return TypeRef::unsupported("");
    std::optional<TypeRef> type = parseComposition(0);
    if (!type || pos_ != pieces_.size()) return TypeRef::unsupported(withoutWhitespace(textOf(0, pieces_.size())));
    return std::move(*type);
  }

 private:
  bool at(std::size_t p, std::string_view what) const { return p < pieces_.size() && pieces_[p].text == what; }
  bool atPunctuation(std::string_view what) const {
    return at(pos_, what) && pieces_[pos_].kind == TokenKind::punctuation;
  }
  bool atOperator(std::string_view what) const {
    return at(pos_, what) && pieces_[pos_].kind == TokenKind::operatorSymbol;
  }
  bool isName(std::size_t p) const {
    if (p >= pieces_.size()) return false;
    Piece const& piece = pieces_[p];
    return piece.kind == TokenKind::identifier ||
           (piece.kind == TokenKind::keyword && (piece.text == "Any" || piece.text == "Self"));
  }
  bool isWord(std::size_t p) const {
    return p < pieces_.size() && (pieces_[p].kind == TokenKind::identifier || pieces_[p].kind == TokenKind::keyword);
  }
  // The source text from piece `from` to the piece before `to`, comments inside kept.
  std::string_view textOf(std::size_t from, std::size_t to) const {
    if (to <= from) return {};
    return text_.substr(pieces_[from].begin, pieces_[to - 1].end - pieces_[from].begin);
  }
  std::string textFrom(std::size_t from) const { return std::string(textOf(from, pos_)); }

  // Moves past a bracketed run opening at pos_ (`(` or `[`); false when it does not close.
  bool skipBracketed() {
    int depth = 0;
    do {
      std::string_view t = pieces_[pos_].text;
      if (pieces_[pos_].kind == TokenKind::punctuation) {
        if (t == "(" || t == "[") ++depth;
        if (t == ")" || t == "]") --depth;
      }
      ++pos_;
    } while (depth > 0 && pos_ < pieces_.size());
    return depth == 0;
  }

  bool skipAttribute() {
    ++pos_;  // `@`
    if (!isWord(pos_)) return false;
    ++pos_;
    while (atPunctuation(".") && isWord(pos_ + 1)) pos_ += 2;
    if (atPunctuation("(") && pieces_[pos_].begin == pieces_[pos_ - 1].end) return skipBracketed();
    return true;
  }

  bool deeperThanAllowed(int depth) {
    if (depth <= TypeRef::maxDepth) return false;
    tooDeep_ = true;
    return true;
  }

  // A type, or a composition `A & B` of types.
  std::optional<TypeRef> parseComposition(int depth) {
    std::size_t start = pos_;
    std::optional<TypeRef> type = parseType(depth);
    if (!type || !atOperator("&")) return type;
    while (atOperator("&")) {
      ++pos_;
      if (!parseType(depth + 1)) return std::nullopt;
    }
    return TypeRef::unsupported(withoutWhitespace(textOf(start, pos_)));
  }

  std::optional<TypeRef> parseType(int depth) {
    if (deeperThanAllowed(depth) || pos_ >= pieces_.size()) return std::nullopt;
    std::size_t start = pos_;
    while (atPunctuation("@"))
      if (!skipAttribute()) return std::nullopt;
    bool specified = false;
    while (isWord(pos_) && isSpecifier(pieces_[pos_].text) && pos_ + 1 < pieces_.size()) {
      specified = true;
      ++pos_;
    }
    if (specified) {
      if (!parseType(depth + 1)) return std::nullopt;
      return TypeRef::unsupported(textFrom(start));
    }
    if (isWord(pos_) && pos_ + 1 < pieces_.size() && isWord(pos_ + 1)) {
      std::string_view word = pieces_[pos_].text;
      if (word == "some" || word == "any") {
        std::size_t inner = ++pos_;
        if (!parseComposition(depth + 1)) return std::nullopt;
        std::string text = withoutWhitespace(textOf(inner, pos_));
        return word == "some" ? TypeRef::opaque(std::move(text)) : TypeRef::existential(std::move(text));
      }
      if (word == "repeat" || word == "each") {
        ++pos_;
        if (!parseType(depth + 1)) return std::nullopt;
        return TypeRef::unsupported(withoutWhitespace(textFrom(start)));
      }
    }
    return parsePostfix(depth);
  }

  // A primary type followed by `?`, `!`, `.Type`, `.Protocol` and member names.
  std::optional<TypeRef> parsePostfix(int depth) {
    std::size_t start = pos_;
    std::vector<std::string> path;  // the plain dotted name read so far, while the type is one
    std::optional<TypeRef> type;
    if (isName(pos_)) {
      path.emplace_back(pieces_[pos_++].text);
      std::vector<TypeRef> args;
      if (atOperator("<") && !parseGenericArguments(args, depth)) return std::nullopt;
      bool plain = args.empty();
      type = normalisedNamed(path, std::move(args));
      if (!plain) path.clear();
    } else {
      type = parsePrimary(depth);
      if (!type) return std::nullopt;
    }
    while (pos_ < pieces_.size()) {
      if (atOperator("?") || atOperator("!")) {
        ++pos_;
        type = TypeRef::optional(std::move(*type));
        path.clear();
      } else if (atPunctuation(".") && isWord(pos_ + 1)) {
        std::string_view member = pieces_[pos_ + 1].text;
        pos_ += 2;
        if (member == "Type" || member == "Protocol") {
          type = TypeRef::unsupported(withoutWhitespace(textFrom(start)));
          path.clear();
          continue;
        }
        std::vector<TypeRef> args;
        if (atOperator("<") && !parseGenericArguments(args, depth)) return std::nullopt;
        bool baseIsPlain = !path.empty() && type->kind() == TypeRef::Case::named;
        if (!baseIsPlain) {
          type = TypeRef::unsupported(textFrom(start));
          continue;
        }
        path.emplace_back(member);
        bool plain = args.empty();
        type = normalisedNamed(path, std::move(args));
        if (!plain) path.clear();
      } else {
        break;
      }
    }
    return type;
  }

  std::optional<TypeRef> parsePrimary(int depth) {
    if (atPunctuation("(")) return parseParenthesised(depth);
    if (atPunctuation("[")) {
      ++pos_;
      std::optional<TypeRef> key = parseComposition(depth + 1);
      if (!key) return std::nullopt;
      std::optional<TypeRef> value;
      if (atPunctuation(":")) {
        ++pos_;
        value = parseComposition(depth + 1);
        if (!value) return std::nullopt;
      }
      if (!atPunctuation("]")) return std::nullopt;
      ++pos_;
      if (value) return TypeRef::dictionary(std::move(*key), std::move(*value));
      return TypeRef::array(std::move(*key));
    }
    return std::nullopt;
  }

  // A tuple, a parenthesised type, or the parameter list of a function type.
  std::optional<TypeRef> parseParenthesised(int depth) {
    ++pos_;  // `(`
    std::vector<TypeRef> elements;
    while (!atPunctuation(")")) {
      if (isWord(pos_) && at(pos_ + 1, ":")) {
        pos_ += 2;
      } else if (isWord(pos_) && isWord(pos_ + 1) && at(pos_ + 2, ":")) {
        pos_ += 3;
      }
      std::optional<TypeRef> element = parseComposition(depth + 1);
      if (!element) return std::nullopt;
      if (atOperator("...")) ++pos_;
      elements.push_back(std::move(*element));
      if (atPunctuation(",")) {
        ++pos_;
      } else if (!atPunctuation(")")) {
        return std::nullopt;
      }
    }
    ++pos_;  // `)`
    bool effects = false;
    while (isWord(pos_) &&
           (pieces_[pos_].text == "async" || pieces_[pos_].text == "throws" || pieces_[pos_].text == "rethrows")) {
      effects = true;
      ++pos_;
      if (atPunctuation("(") && pieces_[pos_ - 1].text == "throws" && !skipBracketed()) return std::nullopt;
    }
    if (atOperator("->")) {
      ++pos_;
      std::optional<TypeRef> result = parseComposition(depth + 1);
      if (!result) return std::nullopt;
      return TypeRef::function(std::move(elements), std::move(*result));
    }
    if (effects) return std::nullopt;
    if (elements.size() == 1) return std::move(elements.front());
    return TypeRef::tuple(std::move(elements));
  }

  // `<A, B>` at pos_; a value argument (a number, a string, a negative value) keeps its text and trailing comma.
  bool parseGenericArguments(std::vector<TypeRef>& args, int depth) {
    ++pos_;  // `<`
    while (!atOperator(">")) {
      if (pos_ >= pieces_.size()) return false;
      TokenKind kind = pieces_[pos_].kind;
      if (kind == TokenKind::number || kind == TokenKind::stringLiteral || atOperator("-")) {
        std::size_t start = pos_;
        while (pos_ < pieces_.size() && !atPunctuation(",") && !atOperator(">")) {
          if (atPunctuation("(") || atPunctuation("[")) {
            if (!skipBracketed()) return false;
          } else {
            ++pos_;
          }
        }
        std::size_t end = atPunctuation(",") ? pos_ + 1 : pos_;
        args.push_back(TypeRef::unsupported(std::string(textOf(start, end))));
      } else {
        std::optional<TypeRef> arg = parseComposition(depth + 1);
        if (!arg) return false;
        args.push_back(std::move(*arg));
      }
      if (atPunctuation(",")) {
        ++pos_;
      } else if (!atOperator(">")) {
        return false;
      }
    }
    ++pos_;  // `>`
    return true;
  }

  std::string_view text_;
  std::vector<Piece> pieces_;
  std::size_t pos_ = 0;
  bool tooDeep_ = false;
};

}  // namespace

TypeRef TypeRef::fromSyntax(SwiftSource const& source, TokenSpan syntax) {
  if (syntax.first > syntax.last) return unsupported("");
  return TypeSyntax(source.text(), piecesOf(source, syntax)).convert();
}

}  // namespace quorbelui::discover
