#include "platform/foundation/json_writer.hpp"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/foundation/number_text.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::foundation {
namespace {

constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
// Decimal exponents within which a double is written without an exponent.
constexpr int kPlainExponentLow = -4;
constexpr int kPlainExponentHigh = 15;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Whether any of eight bytes needs more than copying: a control character,
// '"', '\\' or a byte of a multi-byte sequence.
bool needsCare(const char* bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  auto hasZero = [&](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  std::uint64_t below0x20 = (word - 0x20 * kOnes) & ~word & kHighs;
  return (below0x20 | hasZero(word ^ ('"' * kOnes)) | hasZero(word ^ ('\\' * kOnes)) | (word & kHighs)) != 0;
}

// Bytes a string can hold unescaped in runs: printable ASCII but '"' and '\'.
constexpr std::array<bool, 256> plainBytes() {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}
constexpr std::array<bool, 256> kPlain = plainBytes();

void appendEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    default: {
      constexpr char kHex[] = "0123456789abcdef";
      char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      out.append(escape, sizeof escape);
    }
  }
}

void appendInteger(std::string& out, std::int64_t value) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// The shortest digits that read back as the value, laid out as plain
// decimals for exponents from -4 to 15 ("0.0001", "123456789012345.6") and
// with a signed exponent of at least two digits beyond ("1e-05", "1e+21").
void appendDecimal(std::string& out, double value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  const char* p = text;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  char digits[20];
  int count = 0;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  int point = exponent + 1;  // digits before the decimal point
  if (count <= point && point <= kPlainExponentHigh) {
    out.append(digits, count);
    out.append(static_cast<std::size_t>(point - count), '0');
    out += ".0";
  } else if (0 < point && point <= kPlainExponentHigh) {
    out.append(digits, point);
    out += '.';
    out.append(digits + point, count - point);
  } else if (kPlainExponentLow < point && point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out.append(digits, count);
  } else {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits + 1, count - 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    appendInteger(out, magnitude);
  }
}

}  // namespace

JsonWriter::JsonWriter(JsonStyle style) : style_(style) {}

JsonWriter::JsonWriter(JsonStyle style, JsonSink sink, std::size_t chunkBytes)
    : style_(style), sink_(std::move(sink)), chunkBytes_(chunkBytes) {
  out_.reserve(chunkBytes_ + chunkBytes_ / 4);
}

JsonWriter JsonWriter::checking() {
  JsonWriter writer(JsonStyle::compact);
  writer.checking_ = true;
  return writer;
}

void JsonWriter::newLine() {
  out_ += '\n';
  out_.append(2 * depth_, ' ');
}

void JsonWriter::flushIfFull() {
  if (sink_ && out_.size() >= chunkBytes_) {
    sink_(out_);
    out_.clear();
  }
}

void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  flushIfFull();
  if (depth_ == 0) return;
  if (!first_) out_ += ',';
  if (style_ == JsonStyle::pretty) newLine();
  first_ = false;
}

void JsonWriter::open(char bracket) {
  beforeValue();
  out_ += bracket;
  ++depth_;
  first_ = true;
}

void JsonWriter::close(char bracket) {
  --depth_;
  if (!first_ && style_ == JsonStyle::pretty) newLine();
  out_ += bracket;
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

void JsonWriter::key(std::string_view name) {
  if (checking_) return;
#ifndef NDEBUG
  assert((first_ || lastKeys_.back() < name) && "keys are written in byte order");
  lastKeys_.back() = std::string(name);
#endif
  beforeValue();
  quoted(name);
  out_ += style_ == JsonStyle::pretty ? "\": " : "\":";
  afterKey_ = true;
}

void JsonWriter::string(std::string_view text) {
  if (checking_) return;
  beforeValue();
  quoted(text);
  out_ += '"';
}

// The opening quote and the escaped text, without the closing quote.
void JsonWriter::quoted(std::string_view text) {
  out_ += '"';
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size();) {
    while (i + 8 <= text.size() && !needsCare(text.data() + i)) i += 8;
    while (i < text.size() && kPlain[static_cast<unsigned char>(text[i])]) ++i;
    if (i == text.size()) break;
    auto c = static_cast<unsigned char>(text[i]);
    out_.append(text.data() + run, i - run);
    if (c < 0x80) {
      appendEscape(out_, c);
      ++i;
    } else {
      // An ill-formed sequence is replaced as far as it could be decoded;
      // the byte that ended it is read again.
      Utf8Sequence sequence = utf8SequenceAt(text, i);
      if (sequence.wellFormed) out_.append(text.data() + i, sequence.length);
      else out_ += kReplacement;
      i += sequence.length;
    }
    run = i;
  }
  out_.append(text.data() + run, text.size() - run);
}

void JsonWriter::number(double value) {
  if (!std::isfinite(value))
    throw JsonError::invalidValue("cannot write the non-finite number " + formatNumber(value) + " as JSON");
  if (checking_) return;
  beforeValue();
  if (std::trunc(value) == value && std::fabs(value) <= kLargestExactWhole)
    appendInteger(out_, static_cast<std::int64_t>(value));
  else
    appendDecimal(out_, value);
}

void JsonWriter::integer(std::int64_t value) {
  if (checking_) return;
  beforeValue();
  appendInteger(out_, value);
}

void JsonWriter::boolean(bool value) {
  if (checking_) return;
  beforeValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::null() {
  if (checking_) return;
  beforeValue();
  out_ += "null";
}

void JsonWriter::endDocument() {
  if (checking_) return;
  out_ += '\n';
  if (sink_) {
    sink_(out_);
    out_.clear();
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
