#include "platform/foundation/json_syntax_check.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <locale.h>

#include "platform/foundation/json_error.hpp"

namespace quorbelui::foundation {
namespace {

constexpr int kEnd = -1;

enum class Token {
  none,
  literalTrue,
  literalFalse,
  literalNull,
  string,
  unsignedInteger,
  integer,
  decimal,
  beginArray,
  beginObject,
  endArray,
  endObject,
  nameSeparator,
  valueSeparator,
  fault,
  endOfInput,
  literalOrValue,
};

const char* tokenName(Token token) {
  switch (token) {
    case Token::none: return "<uninitialized>";
    case Token::literalTrue: return "true literal";
    case Token::literalFalse: return "false literal";
    case Token::literalNull: return "null literal";
    case Token::string: return "string literal";
    case Token::unsignedInteger:
    case Token::integer:
    case Token::decimal: return "number literal";
    case Token::beginArray: return "'['";
    case Token::beginObject: return "'{'";
    case Token::endArray: return "']'";
    case Token::endObject: return "'}'";
    case Token::nameSeparator: return "':'";
    case Token::valueSeparator: return "','";
    case Token::fault: return "<parse error>";
    case Token::endOfInput: return "end of input";
    case Token::literalOrValue: return "'[', '{', or a literal";
  }
  return "unknown token";
}

// What an unescaped control character in a string must become.
const char* controlCharacterFault(int c) {
  static const char* const kFaults[32] = {
      "invalid string: control character U+0000 (NUL) must be escaped to \\u0000",
      "invalid string: control character U+0001 (SOH) must be escaped to \\u0001",
      "invalid string: control character U+0002 (STX) must be escaped to \\u0002",
      "invalid string: control character U+0003 (ETX) must be escaped to \\u0003",
      "invalid string: control character U+0004 (EOT) must be escaped to \\u0004",
      "invalid string: control character U+0005 (ENQ) must be escaped to \\u0005",
      "invalid string: control character U+0006 (ACK) must be escaped to \\u0006",
      "invalid string: control character U+0007 (BEL) must be escaped to \\u0007",
      "invalid string: control character U+0008 (BS) must be escaped to \\u0008 or \\b",
      "invalid string: control character U+0009 (HT) must be escaped to \\u0009 or \\t",
      "invalid string: control character U+000A (LF) must be escaped to \\u000A or \\n",
      "invalid string: control character U+000B (VT) must be escaped to \\u000B",
      "invalid string: control character U+000C (FF) must be escaped to \\u000C or \\f",
      "invalid string: control character U+000D (CR) must be escaped to \\u000D or \\r",
      "invalid string: control character U+000E (SO) must be escaped to \\u000E",
      "invalid string: control character U+000F (SI) must be escaped to \\u000F",
      "invalid string: control character U+0010 (DLE) must be escaped to \\u0010",
      "invalid string: control character U+0011 (DC1) must be escaped to \\u0011",
      "invalid string: control character U+0012 (DC2) must be escaped to \\u0012",
      "invalid string: control character U+0013 (DC3) must be escaped to \\u0013",
      "invalid string: control character U+0014 (DC4) must be escaped to \\u0014",
      "invalid string: control character U+0015 (NAK) must be escaped to \\u0015",
      "invalid string: control character U+0016 (SYN) must be escaped to \\u0016",
      "invalid string: control character U+0017 (ETB) must be escaped to \\u0017",
      "invalid string: control character U+0018 (CAN) must be escaped to \\u0018",
      "invalid string: control character U+0019 (EM) must be escaped to \\u0019",
      "invalid string: control character U+001A (SUB) must be escaped to \\u001A",
      "invalid string: control character U+001B (ESC) must be escaped to \\u001B",
      "invalid string: control character U+001C (FS) must be escaped to \\u001C",
      "invalid string: control character U+001D (GS) must be escaped to \\u001D",
      "invalid string: control character U+001E (RS) must be escaped to \\u001E",
      "invalid string: control character U+001F (US) must be escaped to \\u001F",
  };
  return kFaults[c];
}

constexpr const char* kIllFormedByte = "invalid string: ill-formed UTF-8 byte";
constexpr const char* kFourHexDigits = "invalid string: '\\u' must be followed by 4 hex digits";
constexpr const char* kLowSurrogateMissing =
    "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF";
constexpr const char* kHighSurrogateMissing = "invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF";

// Decimal text to a double as the C locale reads it.
double decimalValue(const std::string& digits) {
  static const locale_t kC = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(digits.c_str(), nullptr, kC);
}

// Reads the text one byte at a time, keeping the line and column and the
// bytes read since the last string or number began, which errors quote.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  Token scan() {
    if (charsRead_ == 0 && !skipByteOrderMark()) {
      fault_ = "invalid BOM; must be 0xEF 0xBB 0xBF if given";
      return Token::fault;
    }
    do get();
    while (current_ == ' ' || current_ == '\t' || current_ == '\n' || current_ == '\r');
    tokenStart_ = offset();
    switch (current_) {
      case '[': return Token::beginArray;
      case ']': return Token::endArray;
      case '{': return Token::beginObject;
      case '}': return Token::endObject;
      case ':': return Token::nameSeparator;
      case ',': return Token::valueSeparator;
      case 't': return literal("true", Token::literalTrue);
      case 'f': return literal("false", Token::literalFalse);
      case 'n': return literal("null", Token::literalNull);
      case '"': return string();
      case '-':
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9': return number();
      case '\0': end_ = offset(); return Token::endOfInput;
      case kEnd: end_ = text_.size(); return Token::endOfInput;
      default: fault_ = "invalid literal"; return Token::fault;
    }
  }

  // "line L, column C" of the last byte read.
  std::string position() const {
    return "line " + std::to_string(lines_ + 1) + ", column " + std::to_string(charsInLine_);
  }

  // The bytes read since the last string or number began, controls shown as <U+XXXX>.
  std::string lastRead() const {
    std::string out;
    for (char c : read_) {
      if (static_cast<unsigned char>(c) <= 0x1F) {
        char code[9];
        std::snprintf(code, sizeof code, "<U+%.4X>", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += code;
      } else {
        out += c;
      }
    }
    return out;
  }

  const char* fault() const { return fault_; }
  // The source text of the token just scanned.
  std::string_view tokenText() const { return text_.substr(tokenStart_, consumed() - tokenStart_); }
  double decimal() const { return decimal_; }
  // Where the last number token ends, when it is an integer read as a decimal.
  std::size_t wideIntegerEnd() const { return wideIntegerEnd_; }
  bool hadByteOrderMark() const { return byteOrderMark_; }
  // Where the input ended: at its end or at a NUL byte.
  std::size_t end() const { return end_; }

 private:
  // The offset of the current byte.
  std::size_t offset() const { return next_ - 1; }
  // The offset past the last byte read and not given back; the end of input
  // is never counted as read.
  std::size_t consumed() const { return ungot_ && current_ != kEnd ? next_ - 1 : next_; }

  int get() {
    ++charsRead_;
    ++charsInLine_;
    if (ungot_)
      ungot_ = false;
    else
      current_ = next_ < text_.size() ? static_cast<unsigned char>(text_[next_++]) : kEnd;
    if (current_ != kEnd) read_.push_back(static_cast<char>(current_));
    if (current_ == '\n') {
      ++lines_;
      charsInLine_ = 0;
    }
    return current_;
  }

  void unget() {
    ungot_ = true;
    --charsRead_;
    if (charsInLine_ == 0) {
      if (lines_ > 0) --lines_;
    } else {
      --charsInLine_;
    }
    if (current_ != kEnd) read_.pop_back();
  }

  // Starts a token at the current byte.
  void startToken() {
    read_.clear();
    read_.push_back(static_cast<char>(current_));
  }

  bool skipByteOrderMark() {
    if (get() == 0xEF) {
      byteOrderMark_ = get() == 0xBB && get() == 0xBF;
      return byteOrderMark_;
    }
    unget();
    return true;
  }

  Token literal(std::string_view word, Token token) {
    for (std::size_t i = 1; i < word.size(); ++i) {
      if (static_cast<char>(get()) != word[i]) {
        fault_ = "invalid literal";
        return Token::fault;
      }
    }
    return token;
  }

  // The four hex digits after "\u", or -1.
  int codePoint() {
    int value = 0;
    for (int shift : {12, 8, 4, 0}) {
      get();
      int digit;
      if (current_ >= '0' && current_ <= '9')
        digit = current_ - '0';
      else if (current_ >= 'A' && current_ <= 'F')
        digit = current_ - 'A' + 10;
      else if (current_ >= 'a' && current_ <= 'f')
        digit = current_ - 'a' + 10;
      else
        return -1;
      value += digit << shift;
    }
    return value;
  }

  // Reads continuation bytes within the given inclusive ranges, one range a byte.
  bool continuation(std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [low, high] : ranges) {
      get();
      if (current_ < low || current_ > high) {
        fault_ = kIllFormedByte;
        return false;
      }
    }
    return true;
  }

  bool escape() {
    switch (get()) {
      case '"':
      case '\\':
      case '/':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't': return true;
      case 'u': {
        int first = codePoint();
        if (first == -1) {
          fault_ = kFourHexDigits;
          return false;
        }
        if (first >= 0xD800 && first <= 0xDBFF) {
          if (!(get() == '\\' && get() == 'u')) {
            fault_ = kLowSurrogateMissing;
            return false;
          }
          int second = codePoint();
          if (second == -1) {
            fault_ = kFourHexDigits;
            return false;
          }
          if (second < 0xDC00 || second > 0xDFFF) {
            fault_ = kLowSurrogateMissing;
            return false;
          }
        } else if (first >= 0xDC00 && first <= 0xDFFF) {
          fault_ = kHighSurrogateMissing;
          return false;
        }
        return true;
      }
      default: fault_ = "invalid string: forbidden character after backslash"; return false;
    }
  }

  Token string() {
    startToken();
    for (;;) {
      int c = get();
      bool fine = true;
      if (c == kEnd) {
        fault_ = "invalid string: missing closing quote";
        return Token::fault;
      }
      if (c == '"') return Token::string;
      if (c == '\\')
        fine = escape();
      else if (c < 0x20) {
        fault_ = controlCharacterFault(c);
        fine = false;
      } else if (c < 0x80)
        continue;
      else if (c >= 0xC2 && c <= 0xDF)
        fine = continuation({{0x80, 0xBF}});
      else if (c == 0xE0)
        fine = continuation({{0xA0, 0xBF}, {0x80, 0xBF}});
      else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
        fine = continuation({{0x80, 0xBF}, {0x80, 0xBF}});
      else if (c == 0xED)
        fine = continuation({{0x80, 0x9F}, {0x80, 0xBF}});
      else if (c == 0xF0)
        fine = continuation({{0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}});
      else if (c >= 0xF1 && c <= 0xF3)
        fine = continuation({{0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}});
      else if (c == 0xF4)
        fine = continuation({{0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}});
      else {
        fault_ = kIllFormedByte;
        fine = false;
      }
      if (!fine) return Token::fault;
    }
  }

  static bool isDigit(int c) { return c >= '0' && c <= '9'; }

  // Digits, an optional fraction and an optional exponent, as JSON allows them.
  Token number() {
    startToken();
    std::size_t start = offset();
    Token kind = Token::unsignedInteger;
    if (current_ == '-') {
      kind = Token::integer;
      if (!isDigit(get())) {
        fault_ = "invalid number; expected digit after '-'";
        return Token::fault;
      }
    }
    if (current_ != '0')
      while (isDigit(get())) {
      }
    else
      get();
    if (current_ == '.') {
      kind = Token::decimal;
      if (!isDigit(get())) {
        fault_ = "invalid number; expected digit after '.'";
        return Token::fault;
      }
      while (isDigit(get())) {
      }
    }
    if (current_ == 'e' || current_ == 'E') {
      kind = Token::decimal;
      get();
      if (current_ == '+' || current_ == '-') {
        if (!isDigit(get())) {
          fault_ = "invalid number; expected digit after exponent sign";
          return Token::fault;
        }
      } else if (!isDigit(current_)) {
        fault_ = "invalid number; expected '+', '-', or digit after exponent";
        return Token::fault;
      }
      while (isDigit(get())) {
      }
    }
    unget();
    std::string_view token = text_.substr(start, read_.size());
    const char* first = token.data();
    const char* last = token.data() + token.size();
    if (kind == Token::unsignedInteger) {
      std::uint64_t value;
      if (std::from_chars(first, last, value).ec == std::errc()) return kind;
    } else if (kind == Token::integer) {
      std::int64_t value;
      if (std::from_chars(first, last, value).ec == std::errc()) return kind;
    }
    wideIntegerEnd_ = kind == Token::decimal ? 0 : start + token.size();
    decimal_ = decimalValue(std::string(token));
    return Token::decimal;
  }

  std::string_view text_;
  std::size_t next_ = 0;
  std::size_t tokenStart_ = 0;
  int current_ = kEnd;
  bool ungot_ = false;
  std::size_t charsRead_ = 0;
  std::size_t charsInLine_ = 0;
  std::size_t lines_ = 0;
  std::string read_;
  const char* fault_ = "";
  double decimal_ = 0;
  std::size_t wideIntegerEnd_ = 0;
  bool byteOrderMark_ = false;
  std::size_t end_ = 0;
};

class SyntaxCheck {
 public:
  explicit SyntaxCheck(std::string_view text) : scanner_(text) {}
  // Hands each token to `visit` and takes numbers beyond a double's range.
  SyntaxCheck(std::string_view text, const JsonTokenVisitor& visit) : scanner_(text), visit_(&visit) {}

  // Walks one value and the end of input; gives the offsets after which
  // ".0" turns a wide integer into a decimal.
  std::vector<std::size_t> run() {
    std::vector<bool> inArray;  // per open container: array (true) or object
    bool valueDone = false;
    next();
    for (;;) {
      if (!valueDone) {
        switch (last_) {
          case Token::beginObject:
            report(JsonToken::beginObject);
            if (next() == Token::endObject) {
              report(JsonToken::endObject);
              break;
            }
            memberStart();
            inArray.push_back(false);
            next();
            continue;
          case Token::beginArray:
            report(JsonToken::beginArray);
            if (next() == Token::endArray) {
              report(JsonToken::endArray);
              break;
            }
            inArray.push_back(true);
            continue;
          case Token::decimal:
            report(JsonToken::scalar);
            if (visit_ == nullptr && !std::isfinite(scanner_.decimal()))
              throw JsonError::malformed("number overflow parsing '" + scanner_.lastRead() + "'");
            if (scanner_.wideIntegerEnd() != 0) wideIntegers_.push_back(scanner_.wideIntegerEnd());
            break;
          case Token::literalFalse:
          case Token::literalNull:
          case Token::literalTrue:
          case Token::integer:
          case Token::string:
          case Token::unsignedInteger: report(JsonToken::scalar); break;
          case Token::fault: fail(Token::none, "value");
          default: fail(Token::literalOrValue, "value");
        }
      }
      valueDone = false;
      if (inArray.empty()) break;
      if (inArray.back()) {
        if (next() == Token::valueSeparator) {
          next();
          continue;
        }
        if (last_ != Token::endArray) fail(Token::endArray, "array");
        report(JsonToken::endArray);
      } else {
        if (next() == Token::valueSeparator) {
          next();
          memberStart();
          next();
          continue;
        }
        if (last_ != Token::endObject) fail(Token::endObject, "object");
        report(JsonToken::endObject);
      }
      inArray.pop_back();
      valueDone = true;
    }
    if (next() != Token::endOfInput) fail(Token::endOfInput, "value");
    return wideIntegers_;
  }

  const Scanner& scanner() const { return scanner_; }

 private:
  Token next() { return last_ = scanner_.scan(); }

  void report(JsonToken token) {
    if (visit_ != nullptr) (*visit_)(token, scanner_.tokenText());
  }

  // A key and its separator; the current token is the key.
  void memberStart() {
    if (last_ != Token::string) fail(Token::string, "object key");
    report(JsonToken::key);
    if (next() != Token::nameSeparator) fail(Token::nameSeparator, "object separator");
  }

  [[noreturn]] void fail(Token expected, std::string_view context) {
    std::string message =
        "parse error at " + scanner_.position() + ": syntax error while parsing " + std::string(context) + " - ";
    if (last_ == Token::fault)
      message += std::string(scanner_.fault()) + "; last read: '" + scanner_.lastRead() + "'";
    else
      message += std::string("unexpected ") + tokenName(last_);
    if (expected != Token::none) message += std::string("; expected ") + tokenName(expected);
    throw JsonError::malformed(message);
  }

  Scanner scanner_;
  Token last_ = Token::none;
  std::vector<std::size_t> wideIntegers_;
  const JsonTokenVisitor* visit_ = nullptr;
};

}  // namespace

std::string acceptedJsonText(std::string_view text) {
  SyntaxCheck check(text);
  std::vector<std::size_t> wideIntegers = check.run();
  std::size_t start = check.scanner().hadByteOrderMark() ? 3 : 0;
  std::size_t end = check.scanner().end();
  std::string out;
  out.reserve(end - start + 2 * wideIntegers.size());
  for (std::size_t wideEnd : wideIntegers) {
    out.append(text.substr(start, wideEnd - start));
    out += ".0";
    start = wideEnd;
  }
  out.append(text.substr(start, end - start));
  return out;
}

void walkJsonTokens(std::string_view text, const JsonTokenVisitor& visit) { SyntaxCheck(text, visit).run(); }

}  // namespace quorbelui::foundation
