#include "platform/accessibility/protocol/bus_messages.hpp"

#include "platform/accessibility/protocol/bus_protocol_error.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::platform::accessibility {

using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

namespace {

constexpr foundation::JsonKeys kRequestKeys{"element", "id",    "input", "name",  "names",
                                            "op",      "point", "value", "window"};
constexpr foundation::JsonKeys kInputKeys{"clicks", "code", "flags", "kind", "point", "text", "window"};
constexpr foundation::JsonKeys kReplyKeys{"characters", "code",  "element", "event",  "hello",
                                          "id",         "point", "value",   "values", "windows"};
constexpr foundation::JsonKeys kHelloKeys{"applicationId", "executable", "name", "pid", "policy", "protocol"};
constexpr foundation::JsonKeys kWindowKeys{"alpha", "bounds", "layer", "number", "onScreen", "stamp", "title"};
constexpr foundation::JsonKeys kAnswerKeys{"code", "value"};

void writeElementMember(JsonWriter& out, std::string_view key, const std::optional<AxElementRef>& element) {
  if (!element) return;
  out.key(key);
  out.integer(static_cast<std::int64_t>(element->id));
}

void writePointMember(JsonWriter& out, std::string_view key, const std::optional<ui::Point>& point) {
  if (!point) return;
  out.key(key);
  writePoint(out, *point);
}

void writeInput(JsonWriter& out, const PostedInput& input) {
  out.beginObject();
  foundation::writeOptionalMember(out, "clicks", input.clicks);
  foundation::writeOptionalMember(out, "code", input.code);
  foundation::writeOptionalMember(out, "flags", input.flags);
  out.key("kind");
  out.string(input.kind);
  writePointMember(out, "point", input.point);
  foundation::writeOptionalMember(out, "text", input.text);
  foundation::writeOptionalMember(out, "window", input.window);
  out.endObject();
}

std::string finish(JsonWriter& out) {
  out.endDocument();
  return out.take();
}

// The line parsed once; its values live while the document does.
foundation::JsonDocument parseLine(std::string_view line) { return foundation::parseJson(foundation::JsonText(line)); }

AxElementRef readElementId(JsonValue value, const JsonPath& path) {
  std::int64_t id = foundation::readInt64(value, path);
  if (id <= 0) throw BusProtocolError("an element id is not positive at '" + path.text() + "'");
  return {static_cast<std::uint64_t>(id)};
}

PostedInput readInput(JsonValue value, const JsonPath& path) {
  foundation::JsonMembers<kInputKeys> m(value, path);
  PostedInput input;
  input.kind = m.read("kind", readBoundedText);
  input.point = m.readOptional("point", readPoint);
  input.window = m.readOptional("window", foundation::readInt64);
  input.clicks = m.readOptional("clicks", foundation::readInt64);
  input.code = m.readOptional("code", foundation::readInt64);
  input.flags = m.readOptional("flags", foundation::readInt64);
  input.text = m.readOptional("text", readBoundedText);
  return input;
}

AxTexts readTexts(JsonValue value, const JsonPath& path) {
  AxTexts texts;
  std::size_t index = 0;
  for (JsonValue item : readBoundedArray(value, path)) texts.push_back(readBoundedText(item, path.index(index++)));
  return texts;
}

HelloInfo readHello(JsonValue value, const JsonPath& path) {
  foundation::JsonMembers<kHelloKeys> m(value, path);
  return {m.read("pid", foundation::readInt64),     m.read("name", readBoundedText),
          m.read("applicationId", readBoundedText), m.read("executable", readBoundedText),
          m.read("policy", readBoundedText),        m.read("protocol", foundation::readInt64)};
}

BusWindow readWindow(JsonValue value, const JsonPath& path) {
  foundation::JsonMembers<kWindowKeys> m(value, path);
  BusWindow window;
  window.number = m.read("number", foundation::readInt64);
  JsonPath boundsPath = path.key("bounds");
  foundation::JsonArray bounds = foundation::readArray(m.require("bounds"), boundsPath);
  if (bounds.size() != 4) throw BusProtocolError("window bounds do not hold four numbers");
  double b[4];
  std::size_t i = 0;
  for (JsonValue item : bounds) {
    b[i] = foundation::readDouble(item, boundsPath.index(i));
    ++i;
  }
  window.bounds = {b[0], b[1], b[2], b[3]};
  window.alpha = m.read("alpha", foundation::readDouble);
  window.layer = m.read("layer", foundation::readInt64);
  window.onScreen = m.read("onScreen", foundation::readBool);
  window.title = m.read("title", readBoundedText);
  window.stamp = m.read("stamp", foundation::readInt64);
  return window;
}

AxAnswer readAnswer(JsonValue value, const JsonPath& path) {
  foundation::JsonMembers<kAnswerKeys> m(value, path);
  return {static_cast<AxError>(m.read("code", foundation::readInt64)), m.readOptional("value", readAxValue)};
}

template <class T, class Read>
std::vector<T> readBoundedList(JsonValue value, const JsonPath& path, Read read) {
  std::vector<T> out;
  std::size_t index = 0;
  for (JsonValue item : readBoundedArray(value, path)) out.push_back(read(item, path.index(index++)));
  return out;
}

}  // namespace

std::string encodeRequest(const AxRequest& request) {
  JsonWriter out;
  out.beginObject();
  writeElementMember(out, "element", request.element);
  out.key("id");
  out.integer(request.id);
  if (request.input) {
    out.key("input");
    writeInput(out, *request.input);
  }
  foundation::writeOptionalMember(out, "name", request.name);
  if (!request.names.empty()) {
    out.key("names");
    out.strings(request.names);
  }
  out.key("op");
  out.string(request.op);
  writePointMember(out, "point", request.point);
  if (request.value) {
    out.key("value");
    writeAxValue(out, *request.value);
  }
  foundation::writeOptionalMember(out, "window", request.window);
  out.endObject();
  return finish(out);
}

std::string encodeReply(const AxReply& reply) {
  JsonWriter out;
  out.beginObject();
  out.key("code");
  out.integer(reply.code);
  if (reply.hello) {
    const HelloInfo& h = *reply.hello;
    out.key("hello");
    out.beginObject();
    out.key("applicationId");
    out.string(h.applicationId);
    out.key("executable");
    out.string(h.executable);
    out.key("name");
    out.string(h.name);
    out.key("pid");
    out.integer(h.pid);
    out.key("policy");
    out.string(h.policy);
    out.key("protocol");
    out.integer(h.protocol);
    out.endObject();
  }
  out.key("id");
  out.integer(reply.id);
  if (reply.value) {
    out.key("value");
    writeAxValue(out, *reply.value);
  }
  if (!reply.values.empty()) {
    out.key("values");
    out.beginArray();
    for (const AxAnswer& answer : reply.values) {
      out.beginObject();
      out.key("code");
      out.integer(answer.code);
      if (answer.value) {
        out.key("value");
        writeAxValue(out, *answer.value);
      }
      out.endObject();
    }
    out.endArray();
  }
  if (!reply.windows.empty()) {
    out.key("windows");
    out.beginArray();
    for (const BusWindow& w : reply.windows) {
      out.beginObject();
      out.key("alpha");
      out.number(w.alpha);
      out.key("bounds");
      out.numbers({w.bounds.x, w.bounds.y, w.bounds.width, w.bounds.height});
      out.key("layer");
      out.integer(w.layer);
      out.key("number");
      out.integer(w.number);
      out.key("onScreen");
      out.boolean(w.onScreen);
      out.key("stamp");
      out.integer(w.stamp);
      out.key("title");
      out.string(w.title);
      out.endObject();
    }
    out.endArray();
  }
  out.endObject();
  return finish(out);
}

std::string encodeEvent(const BusEvent& event) {
  JsonWriter out;
  out.beginObject();
  foundation::writeOptionalMember(out, "characters", event.characters);
  writeElementMember(out, "element", event.element);
  out.key("event");
  out.string(event.name);
  writePointMember(out, "point", event.point);
  out.endObject();
  return finish(out);
}

AxRequest decodeRequest(std::string_view line) {
  foundation::JsonDocument document = parseLine(line);
  JsonPath path;
  foundation::JsonMembers<kRequestKeys> m(document.root(), path);
  AxRequest request;
  request.id = m.read("id", foundation::readInt64);
  request.op = m.read("op", readBoundedText);
  request.element = m.readOptional("element", readElementId);
  request.name = m.readOptional("name", readBoundedText);
  if (auto names = m.readOptional("names", readTexts)) request.names = std::move(*names);
  request.value = m.readOptional("value", readAxValue);
  request.point = m.readOptional("point", readPoint);
  request.window = m.readOptional("window", foundation::readInt64);
  request.input = m.readOptional("input", readInput);
  return request;
}

AxReply decodeReply(std::string_view line) {
  foundation::JsonDocument document = parseLine(line);
  JsonPath path;
  foundation::JsonMembers<kReplyKeys> m(document.root(), path);
  AxReply reply;
  if (auto name = m.readOptional("event", readBoundedText)) {
    reply.event = BusEvent{*name, m.readOptional("element", readElementId), m.readOptional("point", readPoint),
                           m.readOptional("characters", readBoundedText)};
    return reply;
  }
  reply.id = m.read("id", foundation::readInt64);
  reply.code = static_cast<AxError>(m.read("code", foundation::readInt64));
  reply.value = m.readOptional("value", readAxValue);
  reply.hello = m.readOptional("hello", readHello);
  if (auto values = m.readOptional(
          "values", [](JsonValue v, const JsonPath& p) { return readBoundedList<AxAnswer>(v, p, readAnswer); }))
    reply.values = std::move(*values);
  if (auto windows = m.readOptional(
          "windows", [](JsonValue v, const JsonPath& p) { return readBoundedList<BusWindow>(v, p, readWindow); }))
    reply.windows = std::move(*windows);
  return reply;
}

}  // namespace quorbelui::platform::accessibility
