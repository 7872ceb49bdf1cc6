#include "web/session/web_node_object.hpp"

namespace quorbelui::web {

std::optional<std::string> resolveNodeObject(WebSession& session, const std::string& frameSession,
                                             std::int64_t identity, const std::stop_token& stop) {
  const CDPValue::Object resolved = session.transport().send("DOM.resolveNode", {{"backendNodeId", identity}},
                                                             session.commandTimeout(), frameSession, stop);
  const auto object = resolved.find("object");
  const CDPValue* objectID = object != resolved.end() ? object->second.member("objectId") : nullptr;
  const std::string* text = objectID != nullptr ? objectID->get<std::string>() : nullptr;
  return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace quorbelui::web
