#include "platform/foundation/json_reader.hpp"

#include "platform/foundation/json_syntax_check.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui::foundation {
namespace {

using simdjson::dom::element_type;

// Refuses text nested deeper than the limit, counting brackets outside
// strings whether or not the text is well formed.
void checkNesting(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > kMaxJsonNesting)
          throw JsonError::dataCorrupted("JSON text is nested deeper than " + std::to_string(kMaxJsonNesting) +
                                         " levels");
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
}

// Each thread keeps the parser of its last document, buffers and all, for the
// next one, unless its buffers were sized for text larger than this.
constexpr std::size_t kLargestKeptCapacity = std::size_t(1) << 20;

// Plain pointers and flags, so they stay readable while other thread-local
// objects are destroyed at thread exit.
thread_local simdjson::dom::parser* idleParser = nullptr;
thread_local bool threadEnding = false;

struct IdleParserRelease {
  ~IdleParserRelease() {
    delete idleParser;
    idleParser = nullptr;
    threadEnding = true;
  }
};
thread_local IdleParserRelease idleParserRelease;

std::unique_ptr<simdjson::dom::parser> takeParser() {
  if (idleParser == nullptr) return std::make_unique<simdjson::dom::parser>();
  std::unique_ptr<simdjson::dom::parser> parser(idleParser);
  idleParser = nullptr;
  return parser;
}

void keepParser(std::unique_ptr<simdjson::dom::parser> parser) {
  if (threadEnding || idleParser != nullptr || parser->capacity() > kLargestKeptCapacity) return;
  (void)&idleParserRelease;  // constructs it, so that the kept parser is released at thread exit
  idleParser = parser.release();
}

simdjson::error_code parseInto(simdjson::dom::parser& parser, std::string_view text, bool inPlace, int maxDepth,
                               simdjson::dom::element& root) {
  std::size_t capacity = std::max<std::size_t>(text.size(), 1);
  if (parser.capacity() < capacity || parser.max_depth() != static_cast<std::size_t>(maxDepth))
    if (auto error = parser.allocate(capacity, static_cast<std::size_t>(maxDepth))) return error;
  return parser.parse(text.data(), text.size(), !inPlace).get(root);
}

// The text bounded in nesting and made valid UTF-8, in `repaired` when that changed it.
std::string_view checkedText(std::string_view text, std::string& repaired) {
  checkNesting(text);
  if (simdjson::validate_utf8(text)) return text;
  repaired = repairUtf8(text);
  return repaired;
}

}  // namespace

std::string_view JsonValue::typeName() const {
  switch (element_.type()) {
    case element_type::ARRAY: return "array";
    case element_type::OBJECT: return "object";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return "number";
    case element_type::STRING: return "string";
    case element_type::BOOL: return "boolean";
    case element_type::NULL_VALUE: return "null";
  }
  return "null";
}

JsonDocument::JsonDocument() : parser_(takeParser()) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
  if (parser_) keepParser(std::move(parser_));
  parser_ = std::move(other.parser_);
  root_ = other.root_;
  return *this;
}
JsonDocument::~JsonDocument() {
  if (parser_) keepParser(std::move(parser_));
}

JsonDocument parseJson(JsonText text) {
  JsonDocument document;
  simdjson::dom::element root;
  // The fast parser takes well-formed UTF-8 nested no deeper than the bound;
  // everything else takes the checks below, in the order that decides which
  // fault a text reports.
  if (parseInto(*document.parser_, text.text(), text.readableInPlace(), kMaxJsonNesting, root) != simdjson::SUCCESS) {
    std::string repaired;
    std::string accepted = acceptedJsonText(checkedText(text.text(), repaired));
    if (auto error = parseInto(*document.parser_, accepted, false, kMaxJsonNesting + 1, root))
      throw JsonError::malformed(simdjson::error_message(error));
  }
  document.root_ = JsonValue(root);
  return document;
}

void readJsonTokens(std::string_view text, const JsonTokenVisitor& visit) {
  std::string repaired;
  walkJsonTokens(checkedText(text, repaired), visit);
}

void throwTypeMismatch(std::string_view expected, JsonValue value, const JsonPath& path) {
  throw JsonError::typeMismatch(std::string(expected) + ", found " + std::string(value.typeName()), path);
}

std::int64_t readInt64(JsonValue value, const JsonPath& path) {
  simdjson::dom::element element = value.element();
  switch (element.type()) {
    case element_type::INT64: return element.get_int64().value_unsafe();
    case element_type::UINT64: throw JsonError::typeMismatch("an integer within the signed 64-bit range", path);
    case element_type::DOUBLE: {
      double x = element.get_double().value_unsafe();
      // -2^63 is exact; 2^63 is already out of range.
      if (std::trunc(x) == x && x >= -9223372036854775808.0 && x < 9223372036854775808.0)
        return static_cast<std::int64_t>(x);
      throw JsonError::typeMismatch("an integer, found " + formatNumber(x), path);
    }
    default: throwTypeMismatch("an integer", value, path);
  }
}

JsonArray readArray(JsonValue value, const JsonPath& path) {
  simdjson::dom::array array;
  if (value.element().get_array().get(array) != simdjson::SUCCESS) throwTypeMismatch("an array", value, path);
  return JsonArray(array);
}

simdjson::dom::object readObject(JsonValue value, const JsonPath& path) {
  simdjson::dom::object object;
  if (value.element().get_object().get(object) != simdjson::SUCCESS) throwTypeMismatch("an object", value, path);
  return object;
}

}  // namespace quorbelui::foundation
