#include "web/session/web_recorder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/foundation/json_reader.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/session/operation_steps.hpp"
#include "web/web_redaction.hpp"

namespace quorbelui::web {
namespace {

constexpr double kMinimumWait = 0.1;
constexpr double kMaximumWait = 60;
constexpr const char* kNoMainFrame = "page has no main frame";
constexpr const char* kNoWorldContext = "isolated world has no execution context";
constexpr const char* kReadEvents = "JSON.stringify(window.__quorbeluiRecordedEvents || [])";

// Runs in the recorder's isolated world: the page shares its DOM events but
// not its globals. Only trusted events count, so page scripts cannot add
// lines by dispatching their own. Ids and test ids are CSS-escaped.
constexpr const char* kRecorderScript = R"JS((() => {
  if (window.__quorbeluiRecorderInstalled) return true;
  window.__quorbeluiRecorderInstalled = true;
  window.__quorbeluiRecordedEvents = [];
  const describe = (element) => {
    if (!element || element.nodeType !== 1) return 'body';
    if (element.id) return '#' + CSS.escape(element.id);
    const testID = element.getAttribute('data-testid');
    if (testID) return '[data-testid="' + CSS.escape(testID) + '"]';
    return element.tagName ? element.tagName.toLowerCase() : 'div';
  };
  document.addEventListener('click', (event) => {
    if (!event.isTrusted) return;
    window.__quorbeluiRecordedEvents.push('click:' + describe(event.target));
  }, true);
  // Fields that hold secrets are never recorded: passwords, one-time codes
  // and payment-card details, by their type or their autocomplete tokens.
  const isSecret = (element) => {
    if (element.nodeType !== 1) return false;
    if (element.tagName === 'INPUT' && String(element.type).toLowerCase() === 'password') return true;
    const tokens = String(element.getAttribute('autocomplete') || '').toLowerCase().split(/\s+/);
    return tokens.some((token) => token === 'current-password' || token === 'new-password' ||
        token === 'one-time-code' || token.startsWith('cc-'));
  };
  document.addEventListener('change', (event) => {
    const element = event.target;
    if (!event.isTrusted || !element || typeof element.value !== 'string' || isSecret(element)) return;
    window.__quorbeluiRecordedEvents.push('type:' + describe(element) + '=' + element.value);
  }, true);
  return true;
})())JS";

// The execution context of the recorder's world in the page's current
// document; the browser keeps one world per name and document.
std::int64_t recorderContext(WebSession& session, const std::stop_token& stop) {
  const CDPValue::Object tree = sendSessionCommand(session, "Page.getFrameTree", {}, session.pageSessionID(), stop);
  const auto found = tree.find("frameTree");
  const CDPValue* frame = found != tree.end() ? found->second.member("frame") : nullptr;
  const CDPValue* id = frame != nullptr ? frame->member("id") : nullptr;
  const std::string* frameID = id != nullptr ? id->get<std::string>() : nullptr;
  if (frameID == nullptr) throw WebBrowserError::invalidCDPResponse(kNoMainFrame);
  const CDPValue::Object world =
      sendSessionCommand(session, "Page.createIsolatedWorld", {{"frameId", *frameID}, {"worldName", kRecorderWorld}},
                         session.pageSessionID(), stop);
  const auto context = world.find("executionContextId");
  const std::int64_t* contextID = context != world.end() ? context->second.get<std::int64_t>() : nullptr;
  if (contextID == nullptr) throw WebBrowserError::invalidCDPResponse(kNoWorldContext);
  return *contextID;
}

CDPValue::Object evaluateInRecorderWorld(WebSession& session, const char* expression, const std::stop_token& stop) {
  const std::int64_t context = recorderContext(session, stop);
  return sendSessionCommand(session, "Runtime.evaluate",
                            {{"expression", expression}, {"contextId", context}, {"returnByValue", true}},
                            session.pageSessionID(), stop);
}

}  // namespace

std::chrono::steady_clock::duration recorderWait(double durationSeconds) {
  const double clamped =
      std::isnan(durationSeconds) ? kMinimumWait : std::clamp(durationSeconds, kMinimumWait, kMaximumWait);
  return seconds(clamped);
}

std::vector<std::string> decodeRecordedEvents(const std::string& json) {
  std::vector<std::string> events;
  try {
    const foundation::JsonDocument document = foundation::parseJson(foundation::JsonText(std::string_view(json)));
    simdjson::dom::array list;
    if (document.root().element().get_array().get(list) != simdjson::SUCCESS) return {};
    for (simdjson::dom::element item : list) {
      std::string_view text;
      if (item.get_string().get(text) != simdjson::SUCCESS) return {};
      events.emplace_back(text);
    }
  } catch (...) {
    return {};
  }
  return events;
}

std::vector<std::string> observeRecordedActions(WebSession& session, double durationSeconds, std::stop_token stop) {
  return session.operate(stop, [&] {
    evaluateInRecorderWorld(session, kRecorderScript, stop);
    pauseOperation(recorderWait(durationSeconds), stop);
    const CDPValue::Object answer = evaluateInRecorderWorld(session, kReadEvents, stop);
    const auto result = answer.find("result");
    const CDPValue* value = result != answer.end() ? result->second.member("value") : nullptr;
    const std::string* text = value != nullptr ? value->get<std::string>() : nullptr;
    std::vector<std::string> events = text != nullptr ? decodeRecordedEvents(*text) : std::vector<std::string>{};
    const std::vector<std::string> secrets = session.secrets();
    for (std::string& event : events) event = WebRedaction::clean(event, secrets);
    return events;
  });
}

}  // namespace quorbelui::web
