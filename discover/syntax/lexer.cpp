#include "discover/syntax/lexer.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include <unicode/uchar.h>

#include "discover/syntax/word_set.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::discover {
namespace {

constexpr std::string_view reservedWords[]{"associatedtype",
                                           "class",
                                           "deinit",
                                           "enum",
                                           "extension",
                                           "fileprivate",
                                           "func",
                                           "import",
                                           "init",
                                           "inout",
                                           "internal",
                                           "let",
                                           "operator",
                                           "private",
                                           "precedencegroup",
                                           "protocol",
                                           "public",
                                           "rethrows",
                                           "static",
                                           "struct",
                                           "subscript",
                                           "typealias",
                                           "var",
                                           "break",
                                           "case",
                                           "catch",
                                           "continue",
                                           "default",
                                           "defer",
                                           "do",
                                           "else",
                                           "fallthrough",
                                           "for",
                                           "guard",
                                           "if",
                                           "in",
                                           "repeat",
                                           "return",
                                           "throw",
                                           "switch",
                                           "where",
                                           "while",
                                           "Any",
                                           "as",
                                           "await",
                                           "false",
                                           "is",
                                           "nil",
                                           "self",
                                           "Self",
                                           "super",
                                           "throws",
                                           "true",
                                           "try",
                                           "_"};

// Keywords after which an expression continues, so a `/` there opens a regex.
constexpr std::string_view valueKeywords[]{"self", "Self", "super", "true", "false", "nil"};

constexpr std::string_view conditionWords[]{"if", "elseif", "else", "endif"};

bool contains(auto const& words, std::string_view word) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

bool isReservedWord(std::string_view word) {
  static WordSet const words(reservedWords);
  return words.contains(word);
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isOperatorChar(char c) { return std::string_view("/=-+!*%<>&|^~?").find(c) != std::string_view::npos; }
bool isLineBreak(char c) { return c == '\n' || c == '\r'; }
bool isAsciiIdentifierChar(char c) { return isAsciiLetter(c) || isDigit(c) || c == '_'; }

// How a string literal opened: its `#` count and whether it spans lines.
struct StringForm {
  std::size_t hashes;
  bool multiLine;
};

// An interpolation `\( … )` being lexed as code inside a string.
struct Interpolation {
  StringForm form;
  std::size_t parenDepth;
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  std::vector<Token> run() {
    tokens_.reserve(text_.size() / 4 + 1);  // typical Swift runs 5-8 bytes a token
    skipByteOrderMark();
    if (text_.substr(pos_, 2) == "#!") emit(TokenKind::shebang, pos_, lineEnd(pos_));
    while (true) {
      skipWhitespace();
      if (pos_ >= text_.size()) break;
      lexToken();
    }
    return std::move(tokens_);
  }

 private:
  char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  void emit(TokenKind kind, std::size_t begin, std::size_t end) {
    tokens_.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end), kind, lineBreakPending_});
    lineBreakPending_ = false;
    pos_ = end;
  }

  void skipByteOrderMark() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }

  std::size_t lineEnd(std::size_t from) const {
    while (from < text_.size() && !isLineBreak(text_[from])) ++from;
    return from;
  }

  void skipWhitespace() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (isLineBreak(c)) {
        lineBreakPending_ = true;
        // A one-line string cannot continue past its line: its open interpolations end here.
        while (!interpolations_.empty() && !interpolations_.back().form.multiLine &&
               interpolations_.back().form.hashes == 0)
          interpolations_.pop_back();
      } else if (c != ' ' && c != '\t' && c != '\v' && c != '\f') {
        return;
      }
      ++pos_;
    }
  }

  // Length of the identifier character at i, or 0 when none starts there.
  std::size_t identifierCharAt(std::size_t i, bool first) const {
    char c = at(i);
    if (i >= text_.size()) return 0;
    if (isAsciiLetter(c) || c == '_') return 1;
    if (isDigit(c)) return first ? 0 : 1;
    if (static_cast<unsigned char>(c) < 0x80) return 0;
    foundation::Utf8Sequence sequence = foundation::utf8SequenceAt(text_, i);
    if (!sequence.wellFormed) return 0;
    char32_t codePoint = foundation::codePoints(text_.substr(i, sequence.length)).front();
    int category = foundation::generalCategory(codePoint);
    bool letter = (category >= U_UPPERCASE_LETTER && category <= U_OTHER_LETTER) || category == U_LETTER_NUMBER ||
                  category == U_OTHER_SYMBOL || category == U_CONNECTOR_PUNCTUATION;
    bool continuing = category == U_NON_SPACING_MARK || category == U_COMBINING_SPACING_MARK ||
                      category == U_DECIMAL_DIGIT_NUMBER || category == U_ENCLOSING_MARK;
    return letter || (!first && continuing) ? sequence.length : 0;
  }

  std::size_t identifierEnd(std::size_t from) const {
    while (true) {
      // ASCII letters, digits and underscores first, without the general test.
      while (from < text_.size() && isAsciiIdentifierChar(text_[from])) ++from;
      std::size_t length = identifierCharAt(from, false);
      if (length == 0) return from;
      from += length;
    }
  }

  void lexToken() {
    std::size_t begin = pos_;
    char c = text_[pos_];
    if (std::size_t length = identifierCharAt(pos_, true)) {
      std::size_t end = identifierEnd(pos_ + length);
      bool reserved = isReservedWord(text_.substr(begin, end - begin));
      return emit(reserved ? TokenKind::keyword : TokenKind::identifier, begin, end);
    }
    if (isDigit(c)) return emit(TokenKind::number, begin, numberEnd(begin));
    switch (c) {
      case '"': return lexString(begin, 0);
      case '#': return lexPound(begin);
      case '`': return lexBacktick(begin);
      case '$': return lexDollar(begin);
      case '/': return lexSlash(begin);
      case '.': return lexDot(begin);
      case '(':
        if (!interpolations_.empty()) ++interpolations_.back().parenDepth;
        return emit(TokenKind::punctuation, begin, begin + 1);
      case ')':
        if (!interpolations_.empty()) {
          if (interpolations_.back().parenDepth == 0) {
            StringForm form = interpolations_.back().form;
            interpolations_.pop_back();
            return lexStringBody(begin, begin + 1, form, true);
          }
          --interpolations_.back().parenDepth;
        }
        return emit(TokenKind::punctuation, begin, begin + 1);
      case '{':
      case '}':
      case '[':
      case ']':
      case ',':
      case ':':
      case ';':
      case '@':
      case '\\': return emit(TokenKind::punctuation, begin, begin + 1);
      default: break;
    }
    if (isOperatorChar(c)) return emit(TokenKind::operatorSymbol, begin, operatorEnd(begin, false));
    std::size_t length = static_cast<unsigned char>(c) < 0x80 ? 1 : foundation::utf8SequenceAt(text_, begin).length;
    emit(TokenKind::unknown, begin, std::min(begin + length, text_.size()));
  }

  std::size_t numberEnd(std::size_t i) const {
    bool hex = at(i) == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X');
    while (i < text_.size()) {
      char c = text_[i];
      bool exponent = hex ? (c == 'p' || c == 'P') : (c == 'e' || c == 'E');
      if (exponent && (at(i + 1) == '+' || at(i + 1) == '-'))
        i += 2;
      else if (isAsciiLetter(c) || isDigit(c) || c == '_')
        ++i;
      else if (c == '.' && (isDigit(at(i + 1)) || (hex && isAsciiLetter(at(i + 1)) && at(i + 1) <= 'f')))
        ++i;
      else
        break;
    }
    return i;
  }

  // An operator ends before a comment opens; one that starts with a dot may hold dots.
  std::size_t operatorEnd(std::size_t i, bool dots) const {
    while (i < text_.size() && (isOperatorChar(text_[i]) || (dots && text_[i] == '.'))) {
      if (text_[i] == '/' && (at(i + 1) == '/' || at(i + 1) == '*')) break;
      ++i;
    }
    return i;
  }

  void lexDot(std::size_t begin) {
    if (at(begin + 1) == '.') return emit(TokenKind::operatorSymbol, begin, operatorEnd(begin, true));
    emit(TokenKind::punctuation, begin, begin + 1);
  }

  void lexBacktick(std::size_t begin) {
    std::size_t close = begin + 1;
    while (close < text_.size() && text_[close] != '`' && !isLineBreak(text_[close])) ++close;
    if (at(close) == '`' && close > begin + 1 && close < text_.size())
      return emit(TokenKind::identifier, begin, close + 1);
    emit(TokenKind::unknown, begin, begin + 1);
  }

  void lexDollar(std::size_t begin) {
    if (isDigit(at(begin + 1))) {
      std::size_t end = begin + 1;
      while (isDigit(at(end))) ++end;
      return emit(TokenKind::anonymousArgument, begin, end);
    }
    if (identifierCharAt(begin + 1, false)) return emit(TokenKind::identifier, begin, identifierEnd(begin + 1));
    emit(TokenKind::unknown, begin, begin + 1);
  }

  void lexSlash(std::size_t begin) {
    if (at(begin + 1) == '/') return emit(TokenKind::comment, begin, lineEnd(begin));
    if (at(begin + 1) == '*') return lexBlockComment(begin);
    if (expressionStarts()) {
      if (std::size_t end = bareRegexEnd(begin)) return emit(TokenKind::regexLiteral, begin, end);
    }
    emit(TokenKind::operatorSymbol, begin, operatorEnd(begin, false));
  }

  void lexBlockComment(std::size_t begin) {
    std::size_t depth = 0;
    std::size_t i = begin;
    while (i < text_.size()) {
      if (text_[i] == '/' && at(i + 1) == '*') {
        ++depth;
        i += 2;
      } else if (text_[i] == '*' && at(i + 1) == '/') {
        i += 2;
        if (--depth == 0) break;
      } else {
        ++i;
      }
    }
    bool spansLines = std::any_of(text_.begin() + begin, text_.begin() + i, isLineBreak);
    emit(TokenKind::comment, begin, i);
    lineBreakPending_ = spansLines;
  }

  // Whether the previous token ends an operand, so that a `/` here divides.
  bool expressionStarts() const {
    auto last =
        std::find_if(tokens_.rbegin(), tokens_.rend(), [](Token const& t) { return t.kind != TokenKind::comment; });
    if (last == tokens_.rend()) return true;
    std::string_view lastText = last->textIn(text_);
    switch (last->kind) {
      case TokenKind::operatorSymbol: return true;
      case TokenKind::punctuation: return lastText != ")" && lastText != "]" && lastText != "}" && lastText != ".";
      case TokenKind::keyword: return !contains(valueKeywords, lastText);
      default: return false;
    }
  }

  // The end of a `/…/` regex closing on its own line, or 0 when there is none.
  std::size_t bareRegexEnd(std::size_t begin) const {
    char first = at(begin + 1);
    if (first == ' ' || first == '\t' || isLineBreak(first) || begin + 1 >= text_.size()) return 0;
    for (std::size_t i = begin + 1; i < text_.size() && !isLineBreak(text_[i]); ++i) {
      if (text_[i] == '\\')
        ++i;
      else if (text_[i] == '/')
        return i + 1;
    }
    return 0;
  }

  void lexPound(std::size_t begin) {
    std::size_t hashes = 0;
    while (at(begin + hashes) == '#') ++hashes;
    if (at(begin + hashes) == '"') return lexString(begin, hashes);
    if (at(begin + hashes) == '/') return lexExtendedRegex(begin, hashes);
    if (hashes == 1 && identifierCharAt(begin + 1, true)) {
      std::size_t end = identifierEnd(begin + 1);
      bool condition = contains(conditionWords, text_.substr(begin + 1, end - begin - 1));
      return emit(condition ? TokenKind::conditionDirective : TokenKind::poundKeyword, begin, end);
    }
    emit(TokenKind::unknown, begin, begin + 1);
  }

  bool closesWithHashes(std::size_t i, std::size_t hashes) const {
    for (std::size_t k = 0; k < hashes; ++k)
      if (at(i + k) != '#' || i + k >= text_.size()) return false;
    return true;
  }

  void lexExtendedRegex(std::size_t begin, std::size_t hashes) {
    std::size_t i = begin + hashes + 1;
    while (i < text_.size() && !(text_[i] == '/' && closesWithHashes(i + 1, hashes))) ++i;
    emit(TokenKind::regexLiteral, begin, std::min(i + 1 + hashes, text_.size()));
  }

  void lexString(std::size_t begin, std::size_t hashes) {
    std::size_t quote = begin + hashes;
    bool multiLine = text_.substr(quote, 3) == "\"\"\"";
    lexStringBody(begin, quote + (multiLine ? 3 : 1), {hashes, multiLine}, false);
  }

  // Lexes string content from `i` up to its close or its next interpolation.
  void lexStringBody(std::size_t begin, std::size_t i, StringForm form, bool continuation) {
    TokenKind whole = continuation ? TokenKind::stringTail : TokenKind::stringLiteral;
    TokenKind opening = continuation ? TokenKind::stringMiddle : TokenKind::stringHead;
    std::string_view closer = form.multiLine ? "\"\"\"" : "\"";
    while (i < text_.size()) {
      char c = text_[i];
      if (c == '\\' && closesWithHashes(i + 1, form.hashes)) {
        std::size_t escaped = i + 1 + form.hashes;
        if (at(escaped) == '(' && escaped < text_.size()) {
          interpolations_.push_back({form, 0});
          return emit(opening, begin, escaped + 1);
        }
        // An escaped line break still ends a one-line string.
        i = escaped < text_.size() && !isLineBreak(text_[escaped]) ? escaped + 1 : escaped;
      } else if (c == '"' && text_.substr(i, closer.size()) == closer &&
                 closesWithHashes(i + closer.size(), form.hashes)) {
        return emit(whole, begin, i + closer.size() + form.hashes);
      } else if (isLineBreak(c) && !form.multiLine && form.hashes == 0) {
        return emit(whole, begin, i);
      } else {
        ++i;
      }
    }
    emit(whole, begin, text_.size());
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool lineBreakPending_ = false;
  std::vector<Token> tokens_;
  std::vector<Interpolation> interpolations_;
};

}  // namespace

std::vector<Token> lexSwift(std::string_view text) { return Lexer(text).run(); }

}  // namespace quorbelui::discover
