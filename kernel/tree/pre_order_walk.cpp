#include "kernel/tree/pre_order_walk.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kernel/tree/semantic_node_json.hpp"
#include "kernel/tree/semantic_node_keys.hpp"
#include "kernel/tree/written_form_read.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui {
namespace {

namespace od = simdjson::ondemand;

// Thrown within the walk for a text it does not read exactly as the
// parsed-form reader does; it never leaves this file.
struct Declined {};

template <class T>
T take(simdjson::simdjson_result<T>&& result) {
  T value;
  if (std::move(result).get(value) != simdjson::SUCCESS) throw Declined{};
  return value;
}

// The value a result holds, in place: the walk reads each member where the
// object's iteration put it rather than from a copy.
template <class T>
T& held(simdjson::simdjson_result<T>& result) {
  if (result.error() != simdjson::SUCCESS) throw Declined{};
  return result.value_unsafe();
}

// A member name as written, from after its opening quote to its closing one;
// escaped names are declined so that the name read is the name meant.
std::string_view plainKey(const char* begin) {
  const char* end = begin;
  for (; *end != '"'; ++end)
    if (*end == '\\') throw Declined{};
  return {begin, static_cast<std::size_t>(end - begin)};
}

// The key's index in `Keys`, or the number of keys; `raw` is the key's text
// after its opening quote. Keys are written in byte order and most objects
// leave some out, so the key expected at `hint` and those after it are tried
// in place first: a name followed by the closing quote is the whole key,
// since names hold no quote or backslash (the document's padding covers the
// bytes read).
template <const auto& Keys>
std::size_t keyIndex(const char* raw, std::size_t hint) {
  for (std::size_t at = hint; at < Keys.names.size(); ++at) {
    std::string_view expected = Keys.names[at];
    if (raw[expected.size()] == '"' && Keys.same(expected, std::string_view(raw, expected.size()))) return at;
  }
  return Keys.find(plainKey(raw), hint);
}

// Calls `read(index, value)` for each member of the object under its key's
// index in `Keys`; the mask of the keys given. Declines any other key and a
// key given twice.
template <const auto& Keys, class Read>
std::uint32_t forEachKnownMember(od::value& json, Read read) {
  od::object object = take(json.get_object());
  std::uint32_t seen = 0;
  std::size_t hint = 0;
  for (auto member : object) {
    od::field& field = held(member);
    std::size_t index = keyIndex<Keys>(field.key().raw(), hint);
    if (index == Keys.names.size() || ((seen >> index) & 1) != 0) throw Declined{};
    seen |= std::uint32_t(1) << index;
    hint = index + 1 < Keys.names.size() ? index + 1 : 0;
    read(index, field.value());
  }
  return seen;
}

template <const auto& Keys>
consteval std::uint32_t keyBit(std::string_view name) {
  return std::uint32_t(1) << Keys.indexOf(name);
}

// Consumes a null; false, with the value left to read, for any other value.
bool isNullValue(od::value& value) {
  if (take(value.type()) != od::json_type::null) return false;
  if (!take(value.is_null())) throw Declined{};
  return true;
}

// Numbers of more significant digits than this take the parser's slow path,
// which gives the walk's reader of numbers 0 instead of the value (it writes
// into a copy of the reader): the walk leaves them to the parsed form.
constexpr std::size_t kFastNumberDigits = 19;

od::number parsedNumber(od::value& value) {
  // The token runs to the next one, so a short token holds few digits.
  std::string_view token = value.raw_json_token();
  if (token.size() > kFastNumberDigits) {
    std::size_t digits = 0;
    for (char c : token) {
      if (c >= '0' && c <= '9')
        ++digits;
      else if (c != '-' && c != '.')
        break;  // the exponent, or the end of the number
    }
    if (digits > kFastNumberDigits) throw Declined{};
  }
  return take(value.get_number());
}

bool isJsonWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A whole number of at most 18 digits with no sign and no leading zero,
// read from `at` on; `at` is moved past it. None for any other text.
[[gnu::always_inline]] inline std::optional<std::int64_t> plainDigits(const char*& at) {
  constexpr std::size_t kPlainDigits = 18;  // any such number is within the range of int64
  auto digitAt = [](const char* p) { return static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0'; };
  const char* begin = at;
  const char* limit = begin + kPlainDigits;
  std::int64_t number = 0;
  // One comparison a digit: bytes below '0' wrap around to large values.
  for (unsigned digit; at != limit && (digit = digitAt(at)) <= 9; ++at) number = 10 * number + digit;
  // A digit past the limit makes the number too long.
  if (at == limit && digitAt(at) <= 9) return std::nullopt;
  // Leading zeros are the parser's to refuse.
  if (at == begin || (*begin == '0' && at - begin > 1)) return std::nullopt;
  return number;
}

// A number written as a few digits with no sign, fraction or exponent, as
// most frames are, read in place from the token; none for any other, which
// the parser reads. The value is left unread: the object's iteration steps over it.
// Inlined: returned from a call, the optional's flag is stored as a byte and
// read back in a wider load, which waits for the store to retire.
[[gnu::always_inline]] inline std::optional<std::int64_t> plainInteger(od::value& value) {
  std::string_view token = value.raw_json_token();
  // The token runs to the next one: the digits stop within it.
  const char* at = token.data();
  std::optional<std::int64_t> number = plainDigits(at);
  if (!number) return std::nullopt;
  // After the number comes only whitespace.
  for (std::size_t i = static_cast<std::size_t>(at - token.data()); i < token.size(); ++i)
    if (!isJsonWhitespace(token[i])) return std::nullopt;
  return number;
}

// Numbers as the parsed form converts them: integers of either range cast to double.
double numberOf(od::value& value) {
  if (std::optional<std::int64_t> plain = plainInteger(value)) return static_cast<double>(*plain);
  return parsedNumber(value).as_double();
}

// A signed 64-bit integer, or a decimal with no fraction within that range.
std::int64_t integerOf(od::value& value) {
  if (std::optional<std::int64_t> plain = plainInteger(value)) return *plain;
  od::number parsed = parsedNumber(value);
  switch (parsed.get_number_type()) {
    case od::number_type::signed_integer: return parsed.get_int64();
    case od::number_type::floating_point_number: {
      double x = parsed.get_double();
      if (std::trunc(x) == x && x >= -9223372036854775808.0 && x < 9223372036854775808.0)
        return static_cast<std::int64_t>(x);
      throw Declined{};
    }
    default: throw Declined{};
  }
}

// The position in `token`, a string's token, of its first '"', '\\' or
// non-ASCII byte from `i` on; one is there, since a quote closes the string.
std::size_t plainAsciiEnd(std::string_view token, std::size_t i) {
#if defined(__SSE2__)
  // Sixteen bytes at a time, past the token's end too: the stop comes within
  // it, and the document's padding covers the bytes read beyond.
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  for (;; i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(token.data() + i));
    // The high bit of each byte that stops the run: a quote, a backslash, or a byte from 0x80 up.
    __m128i stops = _mm_or_si128(bytes, _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
    if (int mask = _mm_movemask_epi8(stops)) return i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#else
  for (;; ++i) {
    auto c = static_cast<unsigned char>(token[i]);
    if (c == '"' || c == '\\' || c >= 0x80) return i;
  }
#endif
}

// A string value that is ASCII with no escape, as most are, read in place
// from the document and already in NFC; none for any other value. The value
// is left unread: the object's iteration steps over it.
std::optional<std::string_view> plainAsciiString(od::value& value) {
  // The token runs to the next one, so it holds the closing quote.
  std::string_view token = value.raw_json_token();
  if (token.empty() || token[0] != '"') return std::nullopt;
  std::size_t end = plainAsciiEnd(token, 1);
  if (token[end] != '"') return std::nullopt;
  return token.substr(1, end - 1);
}

std::string stringOf(od::value& value) {
  if (std::optional<std::string_view> plain = plainAsciiString(value)) return std::string(*plain);
  return foundation::toNFC(take(value.get_string()));
}

// The string in NFC: as read when it is ASCII, which most are, else normalised into `scratch`.
std::string_view normalisedViewOf(od::value& value, std::string& scratch) {
  if (std::optional<std::string_view> plain = plainAsciiString(value)) return *plain;
  std::string_view text = take(value.get_string());
  if (foundation::isAscii(text)) return text;
  scratch = foundation::toNFC(text);
  return scratch;
}

Role roleOf(od::value& value) {
  // ASCII, as the fixed identifiers are, is already in NFC: it names the role as it is.
  if (std::optional<std::string_view> plain = plainAsciiString(value)) {
    if (plain->empty()) throw Declined{};
    return Role::fromIdentifier(*plain);
  }
  std::optional<Role> role = roleFromText(take(value.get_string()));
  if (!role) throw Declined{};
  return std::move(*role);
}

// Whether the text at `at` begins with `lead`; of a fixed size, the
// comparison is a few loads rather than a library call.
template <std::size_t N>
[[gnu::always_inline]] inline bool hasLead(const char* at, const char (&lead)[N]) {
  return std::memcmp(at, lead, N - 1) == 0;
}

// One side of a plain frame after its lead, the number then read; false for any other text.
template <std::size_t N>
[[gnu::always_inline]] inline bool plainSide(const char*& at, const char (&lead)[N], double& side) {
  if (!hasLead(at, lead)) return false;
  at += N - 1;
  std::optional<std::int64_t> number = plainDigits(at);
  if (!number) return false;
  side = static_cast<double>(*number);
  return true;
}

// The most bytes the reader of a plain frame looks at: its four leads, four
// numbers of the most digits each with the byte after it, and the closing brace.
constexpr std::size_t kPlainFrameLongest = 10 + 9 + 5 + 5 + 4 * (18 + 1) + 1;

// A frame written as the writer writes one of whole numbers,
// {"height":H,"width":W,"x":X,"y":Y} with no space, read in place from the
// text, which ends at `end`; none for any other form, which the object's
// iteration reads. The object is left unread: the node's iteration steps over it.
std::optional<Rect> plainFrame(od::value& value, const char* end) {
  // The value's token begins the object's text.
  const char* at = value.raw_json_token().data();
  if (static_cast<std::size_t>(end - at) < kPlainFrameLongest) return std::nullopt;
  Rect frame;
  if (plainSide(at, "{\"height\":", frame.height) && plainSide(at, ",\"width\":", frame.width) &&
      plainSide(at, ",\"x\":", frame.x) && plainSide(at, ",\"y\":", frame.y) && *at == '}')
    return frame;
  return std::nullopt;
}

Rect rectOf(od::value& json) {
  std::array<double, kRectKeys.names.size()> sides{};
  std::uint32_t seen = forEachKnownMember<kRectKeys>(json, [&](std::size_t at, od::value& value) { sides[at] = numberOf(value); });
  if (seen != (std::uint32_t(1) << sides.size()) - 1) throw Declined{};
  return Rect{sides[kRectKeys.indexOf("x")], sides[kRectKeys.indexOf("y")], sides[kRectKeys.indexOf("width")],
              sides[kRectKeys.indexOf("height")]};
}

TextMetrics metricsOf(od::value& json) {
  TextMetrics metrics;
  std::uint32_t seen = forEachKnownMember<kMetricsKeys>(json, [&](std::size_t at, od::value& value) {
    if (at == kMetricsKeys.indexOf("intrinsicWidth"))
      metrics.intrinsicWidth = numberOf(value);
    else if (at == kMetricsKeys.indexOf("renderedLineCount"))
      metrics.renderedLineCount = integerOf(value);
    else
      metrics.idealLineCount = integerOf(value);
  });
  if (seen != (std::uint32_t(1) << kMetricsKeys.names.size()) - 1) throw Declined{};
  return metrics;
}

AttributeValue attributeValueOf(od::value& value) {
  switch (take(value.type())) {
    case od::json_type::boolean: return AttributeValue(take(value.get_bool()));
    case od::json_type::number: return AttributeValue(numberOf(value));
    case od::json_type::string: return AttributeValue(stringOf(value));
    default: throw Declined{};
  }
}

class Walk {
 public:
  // `end` is where the document's text ends.
  Walk(PreOrderNodes& out, const char* end) : out_(out), end_(end) {}

  void readNode(od::value json, std::uint32_t parent, int depth) {
    if (depth > kMaxTreeDepth) throw Declined{};
    // Each field goes into the node's record as it is read; children follow it in pre-order.
    std::uint32_t at = out_.add(parent);
    std::uint32_t seen = forEachKnownMember<kNodeKeys>(json, [&](std::size_t key, od::value& value) {
      if (key == kNodeKeys.indexOf("id"))
        out_.setID(at, normalisedViewOf(value, scratch_));
      else if (key == kNodeKeys.indexOf("role"))
        out_.setRole(at, roleOf(value));
      else if (key == kNodeKeys.indexOf("frame"))
        out_.setFrame(at, frameOf(value));
      else if (!isNullValue(value))
        optionalMember(key, value, at, depth);
    });
    constexpr std::uint32_t required =
        keyBit<kNodeKeys>("id") | keyBit<kNodeKeys>("role") | keyBit<kNodeKeys>("frame");
    if ((seen & required) != required) throw Declined{};
  }

 private:
  void optionalMember(std::size_t key, od::value& value, std::uint32_t at, int depth) {
    if (key == kNodeKeys.indexOf("children")) {
      for (auto child : take(value.get_array())) readNode(take(std::move(child)), at, depth + 1);
    } else if (key == kNodeKeys.indexOf("attributes")) {
      attributes(value);
      out_.setAttributes(at, attributes_);
    } else if (key == kNodeKeys.indexOf("text")) {
      out_.setText(at, normalisedViewOf(value, scratch_));
    } else if (key == kNodeKeys.indexOf("isVisible")) {
      out_.setVisible(at, take(value.get_bool()));
    } else if (key == kNodeKeys.indexOf("zIndex")) {
      out_.setZIndex(at, numberOf(value));
    } else if (key == kNodeKeys.indexOf("textMetrics")) {
      out_.setTextMetrics(at, metricsOf(value));
    } else {
      out_.setStructuralPath(at, normalisedViewOf(value, scratch_));
    }
  }

  // Keys must come in increasing byte order, each once: then normalising
  // each in turn gives the map the parsed-form reader builds.
  void attributes(od::value& json) {
    entries_.clear();
    for (auto member : take(json.get_object())) {
      od::field& field = held(member);
      std::string_view key = take(field.unescaped_key());
      if (!entries_.empty() && !(entries_.back().first < key)) throw Declined{};
      entries_.emplace_back(key, attributeValueOf(field.value()));
    }
    attributes_.clear();
    attributes_.reserve(entries_.size());
    for (auto& [key, value] : entries_) attributes_.insert_or_assign(foundation::toNFC(key), std::move(value));
  }

  Rect frameOf(od::value& value) {
    if (std::optional<Rect> plain = plainFrame(value, end_)) return *plain;
    return rectOf(value);
  }

  PreOrderNodes& out_;
  const char* end_;
  // One node's attributes as read, before they are normalised; its keys point into the parser's strings.
  std::vector<std::pair<std::string_view, AttributeValue>> entries_;
  // The same normalised, handed to the node's record.
  Attributes attributes_;
  // A string being normalised on its way into a record.
  std::string scratch_;
};

}  // namespace

std::optional<PreOrderNodes> walkPreOrderNodes(const std::string& text) {
  if (text.capacity() - text.size() < foundation::kJsonPadding) return std::nullopt;
  return walkPaddedPreOrderNodes(text);
}

std::optional<PreOrderNodes> walkPaddedPreOrderNodes(std::string_view text) {
  // Most documents are as the writer wrote them: read straight from the text.
  if (std::optional<PreOrderNodes> written = readWrittenForm(text)) return written;
  od::parser parser;
  if (parser.allocate(std::max<std::size_t>(text.size(), 1), foundation::kMaxJsonNesting) != simdjson::SUCCESS)
    return std::nullopt;
  od::document document;
  if (parser.iterate(text.data(), text.size(), text.size() + foundation::kJsonPadding).get(document) !=
      simdjson::SUCCESS)
    return std::nullopt;
  PreOrderNodes out;
  try {
    Walk(out, text.data() + text.size()).readNode(take(document.get_value()), PreOrderNodes::noParent, 1);
  } catch (const Declined&) {
    return std::nullopt;
  }
  // Anything after the root value is the parsed-form reader's to report.
  if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) return std::nullopt;
  return out;
}

}  // namespace quorbelui
