#include "web/session/web_evaluation.hpp"

#include "platform/foundation/json_members.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/session/web_node_object.hpp"
#include "web/session/web_selector_target.hpp"
#include "web/session/web_targets.hpp"
#include "web/web_redaction.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kBadExpression = "JavaScript expression must be nonempty and at most 65536 bytes";
constexpr const char* kUnresolvedNode = "target node could not be resolved in JS";
constexpr const char* kThrew = "JavaScript evaluation threw an exception";
constexpr const char* kNoResult = "Runtime.evaluate returned no result object";
constexpr const char* kResultTooLarge = "JavaScript evaluation result exceeded 262144 bytes";
constexpr const char* kUndefinedType = "undefined";
// The line feed before the closing parenthesis ends a trailing // comment.
constexpr const char* kBoundOpening = "async function(el) { return await (";
constexpr const char* kBoundClosing = "\n); }";

CDPValue redactCDPValue(const CDPValue& value, const std::vector<std::string>& secrets) {
  if (const std::string* text = value.get<std::string>()) return WebRedaction::clean(*text, secrets);
  if (const CDPValue::Array* items = value.get<CDPValue::Array>()) {
    CDPValue::Array out;
    out.reserve(items->size());
    for (const CDPValue& item : *items) out.push_back(redactCDPValue(item, secrets));
    return out;
  }
  if (const CDPValue::Object* members = value.get<CDPValue::Object>()) {
    CDPValue::Object out;
    for (const auto& [key, member] : *members)
      out.insert_or_assign(WebRedaction::clean(key, secrets), redactCDPValue(member, secrets));
    return out;
  }
  return value;
}

CDPValue::Object evaluateBound(WebSession& session, const std::string& expression, const std::string& selector,
                               const std::stop_token& stop) {
  const SemanticNode node = resolveSelectorTarget(selector, session.hooks().captureTree(session, stop), true);
  const std::string frameSession = session.frameSessionID(node);
  const std::int64_t identity = backendNodeID(node);
  const std::optional<std::string> objectID = resolveNodeObject(session, frameSession, identity, stop);
  if (!objectID) throw WebBrowserError::invalidWebOperation(kUnresolvedNode);
  const CDPValue::Object params{
      {"objectId", *objectID},
      {"functionDeclaration", kBoundOpening + expression + kBoundClosing},
      {"arguments", CDPValue::Array{CDPValue::Object{{"objectId", *objectID}}}},
      {"returnByValue", true},
      {"awaitPromise", true},
  };
  return session.transport().send("Runtime.callFunctionOn", params, session.commandTimeout(), frameSession, stop);
}

}  // namespace

void writeJson(foundation::JsonWriter& out, const WebEvalReport& report) {
  out.beginObject();
  out.key("profile");
  out.string(report.profile);
  out.key("type");
  out.string(report.type);
  out.key("url");
  out.string(report.url);
  out.key("value");
  writeJson(out, report.value);
  out.endObject();
}

WebEvalReport readWebEvalReport(foundation::JsonValue value, const foundation::JsonPath& path) {
  static constexpr foundation::JsonKeys kKeys{"profile", "type", "url", "value"};
  const foundation::JsonMembers<kKeys> members(value, path);
  WebEvalReport report;
  report.profile = members.read("profile", foundation::readString);
  report.type = members.read("type", foundation::readString);
  report.url = members.read("url", foundation::readString);
  report.value = readCDPValue(members.require("value"), path.key("value"));
  return report;
}

WebEvalReport evaluate(WebSession& session, const std::string& expression, const std::optional<std::string>& nodeID,
                       std::stop_token stop) {
  if (foundation::trimWhitespace(expression).empty() || expression.size() > maximumEvalExpressionBytes)
    throw WebBrowserError::invalidWebOperation(kBadExpression);
  return session.operate(stop, [&] {
    const CDPValue::Object reply =
        nodeID && !nodeID->empty()
            ? evaluateBound(session, expression, *nodeID, stop)
            : session.transport().send("Runtime.evaluate",
                                       {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}},
                                       session.commandTimeout(), session.pageSessionID(), stop);
    if (reply.contains("exceptionDetails")) throw WebBrowserError::invalidWebOperation(kThrew);
    const auto result = reply.find("result");
    if (result == reply.end() || result->second.get<CDPValue::Object>() == nullptr)
      throw WebBrowserError::invalidCDPResponse(kNoResult);
    const CDPValue* type = result->second.member("type");
    const CDPValue* value = result->second.member("value");
    const std::vector<std::string> secrets = session.secrets();
    WebEvalReport report{
        session.profile(), session.hooks().safeURL(session.currentURL(), secrets),
        type != nullptr && type->get<std::string>() != nullptr ? *type->get<std::string>() : kUndefinedType,
        redactCDPValue(value != nullptr ? *value : CDPValue(), secrets)};
    if (foundation::jsonText(report.value).size() > maximumEvalResultBytes)
      throw WebBrowserError::invalidWebOperation(kResultTooLarge);
    return report;
  });
}

}  // namespace quorbelui::web
