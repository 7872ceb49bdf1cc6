#include "web/session/web_location_refresh.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kLocationExpression = "location.href";

}  // namespace

void refreshCurrentURL(WebSession& session, std::stop_token stop) {
  session.operate(stop, [&] {
    const CDPValue::Object reply =
        session.transport().send("Runtime.evaluate", {{"expression", kLocationExpression}, {"returnByValue", true}},
                                 session.commandTimeout(), session.pageSessionID(), stop);
    const auto result = reply.find("result");
    const CDPValue* value = result != reply.end() ? result->second.member("value") : nullptr;
    const std::string* url = value != nullptr ? value->get<std::string>() : nullptr;
    if (url != nullptr) session.setCurrentURL(*url);
  });
}

}  // namespace quorbelui::web
