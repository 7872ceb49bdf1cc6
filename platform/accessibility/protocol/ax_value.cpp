#include "platform/accessibility/protocol/ax_value.hpp"

#include <cmath>

#include "platform/accessibility/protocol/bus_protocol_error.hpp"
#include "platform/accessibility/protocol/limits.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/overloaded.hpp"

namespace quorbelui::platform::accessibility {

using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

namespace {

constexpr foundation::JsonKeys kValueKeys{"t", "v"};

double readFinite(JsonValue value, const JsonPath& path) {
  double number = foundation::readDouble(value, path);
  if (!std::isfinite(number)) throw BusProtocolError("a number is not finite at '" + path.text() + "'");
  return number;
}

AxElementRef readElement(JsonValue value, const JsonPath& path) {
  std::int64_t id = foundation::readInt64(value, path);
  if (id <= 0) throw BusProtocolError("an element id is not positive at '" + path.text() + "'");
  return {static_cast<std::uint64_t>(id)};
}

ui::Size readSize(JsonValue value, const JsonPath& path) {
  ui::Point pair = readPoint(value, path);
  return {pair.x, pair.y};
}

}  // namespace

foundation::JsonArray readBoundedArray(JsonValue value, const JsonPath& path) {
  foundation::JsonArray array = foundation::readArray(value, path);
  if (array.size() > BusLimits::list)
    throw BusProtocolError("a list holds more than " + std::to_string(BusLimits::list) + " entries at '" + path.text() +
                           "'");
  return array;
}

std::string readBoundedText(JsonValue value, const JsonPath& path) {
  std::string text = foundation::readString(value, path);
  if (text.size() > BusLimits::text) throw BusProtocolError("a text is longer than 1 MiB at '" + path.text() + "'");
  return text;
}

ui::Point readPoint(JsonValue value, const JsonPath& path) {
  foundation::JsonArray pair = foundation::readArray(value, path);
  if (pair.size() != 2) throw BusProtocolError("a pair does not hold two numbers at '" + path.text() + "'");
  auto it = pair.begin();
  double x = readFinite(*it, path.index(0));
  ++it;
  return {x, readFinite(*it, path.index(1))};
}

void writePoint(JsonWriter& out, ui::Point point) {
  out.beginArray();
  out.number(point.x);
  out.number(point.y);
  out.endArray();
}

void writeAxValue(JsonWriter& out, const AxValue& value) {
  auto kind = [&](const char* k) {
    out.beginObject();
    out.key("t");
    out.string(k);
    out.key("v");
  };
  std::visit(Overloaded{
                 [&](const std::string& text) { kind("s"), out.string(text); },
                 [&](double number) { kind("n"), out.number(number); },
                 [&](bool flag) { kind("b"), out.boolean(flag); },
                 [&](AxElementRef element) { kind("e"), out.integer(static_cast<std::int64_t>(element.id)); },
                 [&](const AxElementList& elements) {
                   kind("a");
                   out.beginArray();
                   for (AxElementRef element : elements) out.integer(static_cast<std::int64_t>(element.id));
                   out.endArray();
                 },
                 [&](ui::Point point) { kind("p"), writePoint(out, point); },
                 [&](ui::Size size) {
                   kind("z"), writePoint(out, {size.width, size.height});
                 },
                 [&](const AxTexts& texts) { kind("l"), out.strings(texts); },
             },
             value);
  out.endObject();
}

AxValue readAxValue(JsonValue value, const JsonPath& path) {
  foundation::JsonMembers<kValueKeys> members(value, path);
  std::string kind = members.read("t", foundation::readString);
  JsonValue v = members.require("v");
  JsonPath at = path.key("v");
  if (kind == "s") return readBoundedText(v, at);
  if (kind == "n") return readFinite(v, at);
  if (kind == "b") return foundation::readBool(v, at);
  if (kind == "e") return readElement(v, at);
  if (kind == "p") return readPoint(v, at);
  if (kind == "z") return readSize(v, at);
  if (kind == "a" || kind == "l") {
    foundation::JsonArray list = readBoundedArray(v, at);
    std::size_t index = 0;
    if (kind == "a") {
      AxElementList elements;
      elements.reserve(list.size());
      for (JsonValue item : list) elements.push_back(readElement(item, at.index(index++)));
      return elements;
    }
    AxTexts texts;
    texts.reserve(list.size());
    for (JsonValue item : list) texts.push_back(readBoundedText(item, at.index(index++)));
    return texts;
  }
  throw BusProtocolError("unknown value kind '" + kind + "' at '" + path.text() + "'");
}

}  // namespace quorbelui::platform::accessibility
