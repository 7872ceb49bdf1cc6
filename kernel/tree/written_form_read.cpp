#include "kernel/tree/written_form_read.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui {
namespace {

// Thrown at the first byte out of the compact form; it never leaves this file.
struct NotWrittenForm {};

[[noreturn]] void notWrittenForm() { throw NotWrittenForm{}; }

bool isDecimalDigit(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0' <= 9; }

// A string's text with its escapes decoded, whether all of it is ASCII, and
// whether it was written with an escape.
struct WrittenText {
  std::string_view bytes;
  bool ascii;
  bool escaped = false;
};

// The value of four hexadecimal digits, or none.
std::optional<char32_t> hexQuad(const char* at) {
  char32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    char c = at[i];
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      return std::nullopt;
    value = value * 16 + digit;
  }
  return value;
}

class WrittenFormReader {
 public:
  WrittenFormReader(PreOrderNodes& out, const char* begin, const char* end) : out_(out), at_(begin), end_(end) {}

  void document() {
    node(PreOrderNodes::noParent, 1);
    // The writer ends the document with a newline; JSON allows any whitespace after the value.
    for (; at_ != end_; ++at_)
      if (*at_ != ' ' && *at_ != '\n' && *at_ != '\r' && *at_ != '\t') notWrittenForm();
  }

 private:
  // The keys come each once, in byte order, as the writer writes them, every
  // key with its quotes and colon: a key out of order, twice, unknown or
  // written otherwise is left before the closing brace, which it then is not.
  void node(std::uint32_t parent, int depth) {
    if (depth > kMaxTreeDepth) notWrittenForm();
    expect('{');
    std::uint32_t at = out_.add(parent);
    // The frame, the id and the role follow whatever comes before them.
    if (consumedLead("\"attributes\":")) {
      attributes(at);
      expect(',');
    }
    if (consumedLead("\"children\":")) {
      children(at, depth);
      expect(',');
    }
    if (!consumedLead("\"frame\":")) notWrittenForm();
    out_.setFrame(at, frame());
    if (!consumedLead(",\"id\":")) notWrittenForm();
    out_.setID(at, normalised(string()));
    if (consumedLead(",\"isVisible\":")) out_.setVisible(at, boolean());
    if (!consumedLead(",\"role\":")) notWrittenForm();
    role(at);
    if (consumedLead(",\"structuralPath\":")) out_.setStructuralPath(at, normalised(string()));
    if (consumedLead(",\"text\":")) out_.setText(at, normalised(string()));
    if (consumedLead(",\"textMetrics\":")) out_.setTextMetrics(at, metrics());
    if (consumedLead(",\"zIndex\":")) out_.setZIndex(at, number());
    expect('}');
  }

  void children(std::uint32_t at, int depth) {
    expect('[');
    if (consumed(']')) return;
    do node(at, depth + 1);
    while (consumed(','));
    expect(']');
  }

  // Whether the next byte is `c`, which is then consumed.
  bool consumed(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  void expect(char c) {
    if (!consumed(c)) notWrittenForm();
  }

  // Whether the text at `at_` begins with `lead`, which is then consumed; of
  // a fixed size, the comparison is a few loads rather than a library call.
  template <std::size_t N>
  [[gnu::always_inline]] bool consumedLead(const char (&lead)[N]) {
    if (static_cast<std::size_t>(end_ - at_) < N - 1 || std::memcmp(at_, lead, N - 1) != 0) return false;
    at_ += N - 1;
    return true;
  }

  // The string at `at_`; `at_` is moved past its closing quote.
  WrittenText string() {
    expect('"');
    const char* begin = at_;
    bool ascii = true;
    for (;;) {
      at_ = stop(at_);
      if (at_ >= end_) notWrittenForm();
      char c = *at_;
      if (c == '"') break;
      if (c == '\\') return escapedString(begin);
      // A control character is the full reader's.
      if (static_cast<unsigned char>(c) < 0x20) notWrittenForm();
      ascii = false;
      ++at_;
    }
    WrittenText text{std::string_view(begin, static_cast<std::size_t>(at_ - begin)), ascii};
    ++at_;
    if (!ascii && !simdjson::validate_utf8(text.bytes.data(), text.bytes.size())) notWrittenForm();
    return text;
  }

  // The rest of a string from its first escape at `at_` on, decoded into
  // `unescaped_` after the bytes from `begin`, as the parser decodes it; a
  // lone surrogate is the full reader's.
  [[gnu::noinline]] WrittenText escapedString(const char* begin) {
    unescaped_.assign(begin, at_);
    for (;;) {
      if (at_ >= end_) notWrittenForm();
      char c = *at_++;
      if (c == '"') break;
      if (static_cast<unsigned char>(c) < 0x20) notWrittenForm();
      if (c != '\\') {
        unescaped_ += c;
        continue;
      }
      if (at_ >= end_) notWrittenForm();
      switch (char e = *at_++) {
        case '"':
        case '\\':
        case '/': unescaped_ += e; break;
        case 'b': unescaped_ += '\b'; break;
        case 'f': unescaped_ += '\f'; break;
        case 'n': unescaped_ += '\n'; break;
        case 'r': unescaped_ += '\r'; break;
        case 't': unescaped_ += '\t'; break;
        case 'u': unescaped_ += codePoint(); break;
        default: notWrittenForm();
      }
    }
    if (!simdjson::validate_utf8(unescaped_.data(), unescaped_.size())) notWrittenForm();
    return WrittenText{unescaped_, foundation::isAscii(unescaped_), true};
  }

  // The UTF-8 of the code point of a \u escape whose digits begin at `at_`,
  // a surrogate pair taken whole.
  std::string codePoint() {
    if (end_ - at_ < 4) notWrittenForm();
    std::optional<char32_t> unit = hexQuad(at_);
    if (!unit) notWrittenForm();
    at_ += 4;
    char32_t point = *unit;
    if (point >= 0xDC00 && point <= 0xDFFF) notWrittenForm();
    if (point >= 0xD800 && point <= 0xDBFF) {
      if (end_ - at_ < 6 || at_[0] != '\\' || at_[1] != 'u') notWrittenForm();
      std::optional<char32_t> low = hexQuad(at_ + 2);
      if (!low || *low < 0xDC00 || *low > 0xDFFF) notWrittenForm();
      at_ += 6;
      point = 0x10000 + ((point - 0xD800) << 10) + (*low - 0xDC00);
    }
    std::string text;
    foundation::appendUtf8(text, point);
    return text;
  }

  // The first quote, backslash, control character or byte from 0x80 up at
  // `p` or after it, or a place at or past the text's end.
  const char* stop(const char* p) const {
#if defined(__SSE2__)
    // Sixteen bytes at a time while they start within the text: the padding covers the bytes read past its end.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    for (; p < end_; p += 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      // Signed, bytes from 0x80 up are below a space, as control characters are.
      __m128i stops = _mm_or_si128(_mm_cmplt_epi8(bytes, space),
                                   _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
      if (int mask = _mm_movemask_epi8(stops)) return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
    return p;
#else
    for (; p < end_; ++p) {
      auto c = static_cast<unsigned char>(*p);
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) return p;
    }
    return p;
#endif
  }

  // The string in NFC: as written when it is ASCII, else normalised into `scratch_`.
  std::string_view normalised(const WrittenText& text) {
    if (text.ascii) return text.bytes;
    scratch_ = foundation::toNFC(text.bytes);
    return scratch_;
  }

  // The node's role.
  void role(std::uint32_t at) {
    WrittenText text = string();
    // ASCII, as the fixed identifiers are, is already in NFC: it names the role as it is.
    if (text.ascii && !text.escaped) {
      if (text.bytes.empty()) notWrittenForm();
      if (std::optional<Role::Kind> kind = Role::fixedKind(text.bytes))
        out_.setFixedRole(at, *kind);
      else
        out_.setRole(at, Role::custom(std::string(text.bytes)));
      return;
    }
    std::optional<Role> role = roleFromText(text.bytes);
    if (!role) notWrittenForm();
    out_.setRole(at, *role);
  }

  bool boolean() {
    if (end_ - at_ >= 4 && std::memcmp(at_, "true", 4) == 0) {
      at_ += 4;
      return true;
    }
    if (end_ - at_ >= 5 && std::memcmp(at_, "false", 5) == 0) {
      at_ += 5;
      return false;
    }
    notWrittenForm();
  }

  // A whole number of at most 18 digits with no sign and no leading zero,
  // not followed by a fraction or an exponent; none for any other number.
  // Numbers of up to seven digits, as most are, are read eight bytes at once
  // (the padding covers those past the text's end, which count as no
  // digit); longer ones digit by digit.
  [[gnu::always_inline]] std::optional<std::int64_t> plainInteger() {
    if (at_ == end_) return std::nullopt;
    std::uint64_t word;
    std::memcpy(&word, at_, sizeof word);
    // Each byte's distance from '0'. A byte below it borrows from the bytes
    // after it, and one far above carries into them, but the bytes before the
    // first that is no digit keep their digits.
    std::uint64_t offsets = word - 0x3030303030303030u;
    std::uint64_t noDigit = (offsets | (offsets + 0x7676767676767676u)) & 0x8080808080808080u;
    auto digits = static_cast<std::ptrdiff_t>(noDigit ? __builtin_ctzll(noDigit) / 8 : 8);
    if (digits > end_ - at_) digits = end_ - at_;
    if (digits == 8) return longerInteger();
    if (digits == 0 || (digits > 1 && *at_ == '0')) return std::nullopt;
    const char* p = at_ + digits;
    if (p < end_ && (*p == '.' || *p == 'e' || *p == 'E')) return std::nullopt;
    // The digits moved to the top behind zeros, then combined in pairs, fours and eights.
    std::uint64_t value = offsets << (8 * (8 - digits));
    value = (value * 10) + (value >> 8);
    value = (((value & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
             (((value >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
            32;
    at_ = p;
    return static_cast<std::int64_t>(value);
  }

  // The same digit by digit, for a number of eight digits or more.
  [[gnu::noinline]] std::optional<std::int64_t> longerInteger() {
    constexpr int kPlainDigits = 18;  // any such number is within the range of int64
    const char* p = at_;
    std::int64_t value = 0;
    int digits = 0;
    for (; digits < kPlainDigits && p < end_ && isDecimalDigit(*p); ++p, ++digits) value = 10 * value + (*p - '0');
    // A digit past the limit makes the number too long for this path, before it could overflow.
    if (digits == 0 || (p < end_ && isDecimalDigit(*p)) || (digits > 1 && *at_ == '0')) return std::nullopt;
    if (p < end_ && (*p == '.' || *p == 'e' || *p == 'E')) return std::nullopt;
    at_ = p;
    return value;
  }

  // A JSON number as the parser converts it: correctly rounded to the nearest double.
  [[gnu::always_inline]] double number() {
    if (std::optional<std::int64_t> plain = plainInteger()) return static_cast<double>(*plain);
    return otherNumber();
  }

  // A number with a sign, a fraction or an exponent, or of many digits.
  [[gnu::noinline]] double otherNumber() {
    const char* begin = at_;
    const char* p = at_;
    bool negative = p < end_ && *p == '-';
    if (negative) ++p;
    // The digits before and after the point, as one whole number, and how many follow the point.
    std::uint64_t mantissa = 0;
    const char* whole = p;
    for (; p < end_ && isDecimalDigit(*p); ++p) mantissa = 10 * mantissa + static_cast<unsigned>(*p - '0');
    std::size_t digits = static_cast<std::size_t>(p - whole);
    if (digits == 0 || (digits > 1 && *whole == '0')) notWrittenForm();
    std::size_t decimals = 0;
    if (p < end_ && *p == '.') {
      const char* fraction = ++p;
      for (; p < end_ && isDecimalDigit(*p); ++p) mantissa = 10 * mantissa + static_cast<unsigned>(*p - '0');
      decimals = static_cast<std::size_t>(p - fraction);
      if (decimals == 0) notWrittenForm();
      digits += decimals;
    }
    // Of at most 19 digits, the mantissa has not overflowed.
    constexpr std::size_t kMantissaDigits = 19;
    bool exponent = p < end_ && (*p == 'e' || *p == 'E');
    if (exponent) {
      ++p;
      if (p < end_ && (*p == '+' || *p == '-')) ++p;
      const char* first = p;
      while (p < end_ && isDecimalDigit(*p)) ++p;
      if (p == first) notWrittenForm();
    }
    at_ = p;
    // A mantissa and a power of ten that are both exact as doubles give the
    // correctly rounded value in one division.
    constexpr std::uint64_t kExactMantissa = std::uint64_t(1) << 53;
    if (!exponent && digits <= kMantissaDigits && mantissa <= kExactMantissa && decimals < kExactPowersOfTen.size()) {
      double value = static_cast<double>(mantissa) / kExactPowersOfTen[decimals];
      return negative ? -value : value;
    }
    double value = 0;
    auto [last, error] = std::from_chars(begin, p, value);
    if (error != std::errc() || last != p || !std::isfinite(value)) notWrittenForm();
    return value;
  }

  // The powers of ten a double holds exactly.
  static constexpr std::array<double, 23> kExactPowersOfTen = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

  // A count of lines: a whole number of at most 18 digits.
  std::int64_t count() {
    std::optional<std::int64_t> plain = plainInteger();
    if (!plain) notWrittenForm();
    return *plain;
  }

  Rect frame() {
    Rect frame;
    if (!consumedLead("{\"height\":")) notWrittenForm();
    frame.height = number();
    if (!consumedLead(",\"width\":")) notWrittenForm();
    frame.width = number();
    if (!consumedLead(",\"x\":")) notWrittenForm();
    frame.x = number();
    if (!consumedLead(",\"y\":")) notWrittenForm();
    frame.y = number();
    expect('}');
    return frame;
  }

  TextMetrics metrics() {
    TextMetrics metrics;
    if (!consumedLead("{\"idealLineCount\":")) notWrittenForm();
    metrics.idealLineCount = count();
    if (!consumedLead(",\"intrinsicWidth\":")) notWrittenForm();
    metrics.intrinsicWidth = number();
    if (!consumedLead(",\"renderedLineCount\":")) notWrittenForm();
    metrics.renderedLineCount = count();
    expect('}');
    return metrics;
  }

  AttributeValue attributeValue() {
    char c = at_ < end_ ? *at_ : '\0';
    if (c == '"') {
      WrittenText text = string();
      return AttributeValue(text.ascii ? std::string(text.bytes) : foundation::toNFC(text.bytes));
    }
    if (c == 't' || c == 'f') return AttributeValue(boolean());
    return AttributeValue(number());
  }

  // Keys in increasing byte order, each once: then normalising each in turn
  // gives the map the parsed-form reader builds.
  void attributes(std::uint32_t at) {
    expect('{');
    entries_.clear();
    if (!consumed('}')) {
      do {
        WrittenText written = string();
        // A decoded key lives only until the next string: escaped keys are the full reader's.
        if (written.escaped) notWrittenForm();
        std::string_view key = written.bytes;
        expect(':');
        if (!entries_.empty() && !(entries_.back().first < key)) notWrittenForm();
        entries_.emplace_back(key, attributeValue());
      } while (consumed(','));
      expect('}');
    }
    attributes_.clear();
    attributes_.reserve(entries_.size());
    for (auto& [key, value] : entries_) attributes_.insert_or_assign(foundation::toNFC(key), std::move(value));
    out_.setAttributes(at, attributes_);
  }

  PreOrderNodes& out_;
  const char* at_;
  const char* end_;
  // One node's attributes as read, before they are normalised; the keys point into the text.
  std::vector<std::pair<std::string_view, AttributeValue>> entries_;
  // The same normalised, handed to the node's record.
  Attributes attributes_;
  // A string being normalised on its way into a record.
  std::string scratch_;
  // A string with escapes, decoded.
  std::string unescaped_;
};

}  // namespace

std::optional<PreOrderNodes> readWrittenForm(std::string_view text) {
  PreOrderNodes out;
  try {
    WrittenFormReader(out, text.data(), text.data() + text.size()).document();
  } catch (const NotWrittenForm&) {
    return std::nullopt;
  }
  return out;
}

}  // namespace quorbelui
