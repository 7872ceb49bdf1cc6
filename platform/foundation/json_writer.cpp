#include "platform/foundation/json_writer.hpp"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/foundation/number_text.hpp"
#include "platform/foundation/short_copy.hpp"
#include "platform/foundation/unicode.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorbelui::foundation {
namespace {

constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
// Decimal exponents within which a double is written without an exponent.
constexpr int kPlainExponentLow = -4;
constexpr int kPlainExponentHigh = 15;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Whether any of the bytes of a word (eight or four) needs more than
// copying: a control character, '"', '\\' or a byte of a multi-byte sequence.
template <class Word>
bool needsCare(const char* bytes) {
  constexpr Word kOnes = static_cast<Word>(0x0101010101010101u);
  constexpr Word kHighs = static_cast<Word>(0x8080808080808080u);
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  auto hasZero = [&](Word v) { return static_cast<Word>((v - kOnes) & ~v & kHighs); };
  Word below0x20 = static_cast<Word>((word - 0x20 * kOnes) & ~word & kHighs);
  return (below0x20 | hasZero(word ^ static_cast<Word>('"' * kOnes)) | hasZero(word ^ static_cast<Word>('\\' * kOnes)) |
          (word & kHighs)) != 0;
}

// Bytes a string can hold unescaped in runs: printable ASCII but '"' and '\'.
constexpr std::array<bool, 256> plainBytes() {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}
constexpr std::array<bool, 256> kPlain = plainBytes();

// The position of the first byte from `i` on that needs more than copying, or
// the text's size: sixteen bytes at a time where the processor can, then
// eight, four and one.
[[gnu::always_inline]] inline std::size_t plainRunEnd(std::string_view text, std::size_t i) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i space = _mm_set1_epi8(0x20);
  for (; i + 16 <= text.size(); i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    // Compared as signed bytes, those from 0x80 up are below 0x20 too.
    __m128i care = _mm_or_si128(_mm_cmplt_epi8(bytes, space),
                                _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
    if (int mask = _mm_movemask_epi8(care)) return i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  while (i + 8 <= text.size() && !needsCare<std::uint64_t>(text.data() + i)) i += 8;
  if (i + 4 <= text.size() && !needsCare<std::uint32_t>(text.data() + i)) i += 4;
  while (i < text.size() && kPlain[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}

// Copies the text's first run of bytes that need no escape to `out`, which
// has room for the whole text and sixteen bytes more, and gives the run's
// end. Texts of sixteen bytes or more are copied sixteen at a time as they
// are scanned, the last block overlapping the one before it: one pass
// instead of a scan and a copy.
std::size_t copyPlainRun(std::string_view text, char* out) {
#if defined(__SSE2__)
  if (text.size() >= 16) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    auto block = [&](std::size_t i) -> int {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), bytes);
      // Compared as signed bytes, those from 0x80 up are below 0x20 too.
      return _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(bytes, space),
                                            _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash))));
    };
    std::size_t i = 0;
    for (; i + 16 <= text.size(); i += 16)
      if (int mask = block(i)) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    // The bytes before i are plain, so a stop in the last block lies at i or after.
    if (i < text.size())
      if (int mask = block(text.size() - 16)) return text.size() - 16 + static_cast<std::size_t>(__builtin_ctz(mask));
    return text.size();
  }
  // A shorter text is gathered into one block and scanned at once; the
  // block, which `out` has room for, is stored whole.
  char gathered[16] = {};
  copyShortText(gathered, text);
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(gathered));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
  const __m128i care = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                                    _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                 _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
  unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(care)) & ((1u << text.size()) - 1);
  return mask ? static_cast<std::size_t>(__builtin_ctz(mask)) : text.size();
#else
  std::size_t end = plainRunEnd(text, 0);
  copyShortText(out, text.substr(0, end));
  return end;
#endif
}

// The escape of an ASCII byte that a string cannot hold as it is.
std::string_view escapeOf(unsigned char c, char (&buffer)[6]) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: {
      constexpr char kHex[] = "0123456789abcdef";
      buffer[0] = '\\';
      buffer[1] = 'u';
      buffer[2] = '0';
      buffer[3] = '0';
      buffer[4] = kHex[c >> 4];
      buffer[5] = kHex[c & 0xF];
      return std::string_view(buffer, sizeof buffer);
    }
  }
}

// The longest number text: a sign, 17 digits, a point and an exponent, or a
// 64-bit integer.
constexpr std::size_t kLongestNumber = 32;

char* writeInteger(char* out, std::int64_t value) { return std::to_chars(out, out + kLongestNumber, value).ptr; }

// The shortest digits that read back as the value, laid out as plain
// decimals for exponents from -4 to 15 ("0.0001", "123456789012345.6") and
// with a signed exponent of at least two digits beyond ("1e-05", "1e+21").
char* writeDecimal(char* out, double value) {
  char text[kLongestNumber];
  char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  const char* p = text;
  if (*p == '-') {
    *out++ = '-';
    ++p;
  }
  char digits[20];
  int count = 0;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  int point = exponent + 1;  // digits before the decimal point
  auto copy = [&](const char* from, int n) {
    std::memcpy(out, from, static_cast<std::size_t>(n));
    out += n;
  };
  if (count <= point && point <= kPlainExponentHigh) {
    copy(digits, count);
    std::memset(out, '0', static_cast<std::size_t>(point - count));
    out += point - count;
    copy(".0", 2);
  } else if (0 < point && point <= kPlainExponentHigh) {
    copy(digits, point);
    *out++ = '.';
    copy(digits + point, count - point);
  } else if (kPlainExponentLow < point && point <= 0) {
    copy("0.", 2);
    std::memset(out, '0', static_cast<std::size_t>(-point));
    out += -point;
    copy(digits, count);
  } else {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      copy(digits + 1, count - 1);
    }
    copy(exponent < 0 ? "e-" : "e+", 2);
    int magnitude = std::abs(exponent);
    if (magnitude < 10) *out++ = '0';
    out = writeInteger(out, magnitude);
  }
  return out;
}

}  // namespace

JsonWriter::JsonWriter(JsonStyle style) : style_(style) {}

JsonWriter::JsonWriter(JsonStyle style, JsonSink sink, std::size_t chunkBytes)
    : style_(style), sink_(std::move(sink)), chunkBytes_(chunkBytes) {
  // Capacity for a whole chunk at once; its pages are touched only as text
  // reaches them, so a short document costs no more than its length.
  out_.reserve(chunkBytes_ + chunkBytes_ / 4);
}

JsonWriter JsonWriter::checking() {
  JsonWriter writer(JsonStyle::compact);
  writer.checking_ = true;
  return writer;
}

std::string JsonWriter::take() {
  out_.resize(size_);
  size_ = 0;
  return std::move(out_);
}

// Capacity doubles, but room is opened a page at a time, so that memory is
// touched only as far as the text reaches.
void JsonWriter::grow(std::size_t n) {
  constexpr std::size_t kStep = 4096;
  std::size_t needed = size_ + n + kStep;
  if (out_.capacity() < needed) out_.reserve(std::max(2 * out_.capacity(), needed));
  out_.resize(needed);
}

void JsonWriter::newLine() {
  std::size_t indent = 2 * depth_;
  char* at = room(indent + 1);
  at[0] = '\n';
  std::memset(at + 1, ' ', indent);
  size_ += indent + 1;
}

void JsonWriter::flushIfFull() {
  if (sink_ && size_ >= chunkBytes_) {
    sink_(std::string_view(out_.data(), size_));
    size_ = 0;
  }
}

void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  flushIfFull();
  if (depth_ == 0) return;
  if (!first_) put(',');
  if (style_ == JsonStyle::pretty) newLine();
  first_ = false;
}

void JsonWriter::open(char bracket) {
  beforeValue();
  put(bracket);
  ++depth_;
  first_ = true;
}

void JsonWriter::close(char bracket) {
  --depth_;
  if (!first_ && style_ == JsonStyle::pretty) newLine();
  put(bracket);
  first_ = false;
}

void JsonWriter::beginObject() {
  if (checking_) return;
  open('{');
#ifndef NDEBUG
  lastKeys_.emplace_back();
#endif
}

void JsonWriter::endObject() {
  if (checking_) return;
  close('}');
#ifndef NDEBUG
  lastKeys_.pop_back();
#endif
}

void JsonWriter::beginArray() {
  if (checking_) return;
  open('[');
}

void JsonWriter::endArray() {
  if (checking_) return;
  close(']');
}

void JsonWriter::checkKeyOrder([[maybe_unused]] std::string_view name) {
#ifndef NDEBUG
  assert((first_ || lastKeys_.back() < name) && "keys are written in byte order");
  lastKeys_.back() = std::string(name);
#endif
}

void JsonWriter::key(std::string_view name) {
  if (checking_) return;
  checkKeyOrder(name);
  beforeValue();
  quoted(name);
  put(style_ == JsonStyle::pretty ? std::string_view("\": ") : std::string_view("\":"));
  afterKey_ = true;
}

// The name needs no escape: the quotes, the name, the colon and in the
// pretty style its space are copied without a scan.
void JsonWriter::key(const JsonKey& key) {
  if (checking_) return;
  std::string_view name = key.name();
  checkKeyOrder(name);
  beforeValue();
  char* at = room(name.size() + 4);
  at[0] = '"';
  copyShortText(at + 1, name);
  at += 1 + name.size();
  at[0] = '"';
  at[1] = ':';
  at[2] = ' ';
  size_ += name.size() + (style_ == JsonStyle::pretty ? 4 : 3);
  afterKey_ = true;
}

void JsonWriter::string(std::string_view text) {
  if (checking_) return;
  beforeValue();
  quoted(text);
  put('"');
}

// In the compact style within an object, the comma, the key and its colon
// are written in one step.
void JsonWriter::stringMember(const JsonKey& name, std::string_view text) {
  if (checking_) return;
  if (style_ == JsonStyle::pretty || afterKey_ || depth_ == 0) {
    key(name);
    string(text);
    return;
  }
  std::string_view written = name.name();
  checkKeyOrder(written);
  flushIfFull();
  char* at = room(written.size() + 4);
  std::size_t n = 0;
  if (!first_) at[n++] = ',';
  first_ = false;
  at[n++] = '"';
  copyShortText(at + n, written);
  n += written.size();
  at[n++] = '"';
  at[n++] = ':';
  size_ += n;
  quoted(text);
  put('"');
}

// The opening quote and the escaped text, without the closing quote. Most
// texts need no escape: their first plain run is all of them, written with
// the quote in one step.
void JsonWriter::quoted(std::string_view text) {
  char* at = room(1 + text.size() + 16);
  at[0] = '"';
  std::size_t i = copyPlainRun(text, at + 1);
  size_ += i + 1;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      char buffer[6];
      put(escapeOf(c, buffer));
      ++i;
    } else {
      // An ill-formed sequence is replaced as far as it could be decoded;
      // the byte that ended it is read again.
      Utf8Sequence sequence = utf8SequenceAt(text, i);
      put(sequence.wellFormed ? text.substr(i, sequence.length) : kReplacement);
      i += sequence.length;
    }
    std::size_t run = i;
    i = plainRunEnd(text, i);
    put(text.substr(run, i - run));
  }
}

void JsonWriter::number(double value) {
  if (!std::isfinite(value))
    throw JsonError::invalidValue("cannot write the non-finite number " + formatNumber(value) + " as JSON");
  if (checking_) return;
  beforeValue();
  char* at = room(kLongestNumber);
  if (std::trunc(value) == value && std::fabs(value) <= kLargestExactWhole)
    size_ = static_cast<std::size_t>(writeInteger(at, static_cast<std::int64_t>(value)) - out_.data());
  else
    size_ = static_cast<std::size_t>(writeDecimal(at, value) - out_.data());
}

void JsonWriter::integer(std::int64_t value) {
  if (checking_) return;
  beforeValue();
  size_ = static_cast<std::size_t>(writeInteger(room(kLongestNumber), value) - out_.data());
}

void JsonWriter::boolean(bool value) {
  if (checking_) return;
  beforeValue();
  put(value ? std::string_view("true") : std::string_view("false"));
}

void JsonWriter::null() {
  if (checking_) return;
  beforeValue();
  put("null");
}

void JsonWriter::verbatim(std::string_view json) {
  if (checking_) return;
  beforeValue();
  put(json);
}

void JsonWriter::endDocument() {
  if (checking_) return;
  put('\n');
  if (sink_) {
    sink_(std::string_view(out_.data(), size_));
    size_ = 0;
  }
}

void JsonWriter::strings(const std::vector<std::string>& values) {
  writeJsonArray(*this, values, [](JsonWriter& out, const std::string& value) { out.string(value); });
}

void JsonWriter::numbers(const std::vector<double>& values) {
  writeJsonArray(*this, values, [](JsonWriter& out, double value) { out.number(value); });
}

void JsonWriter::integers(const std::vector<std::int64_t>& values) {
  writeJsonArray(*this, values, [](JsonWriter& out, std::int64_t value) { out.integer(value); });
}

}  // namespace quorbelui::foundation
