#include "web/devtools/cdp_envelope.hpp"

#include <utility>
#include <vector>

#include "platform/foundation/json_members.hpp"

namespace quorbelui::web {
namespace {

using foundation::JsonError;
using foundation::JsonPath;
using foundation::JsonValue;

constexpr foundation::JsonKeys kResponseKeys("id", "method", "sessionId", "params", "result", "error");
constexpr foundation::JsonKeys kFailureKeys("code", "message");

// Members of the frame other than the ones read are never turned into
// values, so the whole frame's nesting is checked here, without recursion.
void requireNestingWithinBound(std::string_view text, JsonValue root) {
  std::size_t brackets = 0;
  for (char c : text) brackets += c == '[' || c == '{';
  if (brackets <= static_cast<std::size_t>(kMaxCDPNesting)) return;
  std::vector<std::pair<simdjson::dom::element, int>> stack{{root.element(), 1}};
  while (!stack.empty()) {
    auto [element, level] = stack.back();
    stack.pop_back();
    simdjson::dom::array array;
    simdjson::dom::object object;
    bool isArray = element.get_array().get(array) == simdjson::SUCCESS;
    bool isObject = !isArray && element.get_object().get(object) == simdjson::SUCCESS;
    if (!isArray && !isObject) continue;
    if (level > kMaxCDPNesting)
      throw JsonError::dataCorrupted("frame is nested deeper than " + std::to_string(kMaxCDPNesting) + " levels");
    if (isArray)
      for (simdjson::dom::element item : array) stack.emplace_back(item, level + 1);
    else
      for (auto [key, member] : object) stack.emplace_back(member, level + 1);
  }
}

CDPValue::Object readMembers(JsonValue value, const JsonPath& path) {
  // The frame itself is the first level.
  return readCDPObject(value, path, kMaxCDPNesting - 1);
}

CDPFailure readFailure(JsonValue value, const JsonPath& path) {
  foundation::JsonMembers<kFailureKeys> members(value, path);
  return CDPFailure{members.read("code", foundation::readInt64), members.read("message", foundation::readString)};
}

}  // namespace

std::string writeCDPRequest(std::int64_t id, const std::string& method, const CDPValue::Object& params,
                            const std::optional<std::string>& sessionID) {
  foundation::JsonWriter out;
  out.beginObject();
  out.key("id");
  out.integer(id);
  out.key("method");
  out.string(method);
  out.key("params");
  writeJson(out, params);
  foundation::writeOptionalMember(out, "sessionId", sessionID);
  out.endObject();
  return out.take();
}

CDPResponse readCDPResponse(std::string_view text) {
  foundation::JsonDocument document = foundation::parseJson(text);
  requireNestingWithinBound(text, document.root());
  JsonPath path;
  foundation::JsonMembers<kResponseKeys> members(document.root(), path);
  return CDPResponse{members.readOptional("id", foundation::readInt64),
                     members.readOptional("method", foundation::readString),
                     members.readOptional("sessionId", foundation::readString),
                     members.readOptional("params", readMembers),
                     members.readOptional("result", readMembers),
                     members.readOptional("error", readFailure)};
}

}  // namespace quorbelui::web
