#include "front_ends/web/web_request_action.hpp"

#include "runtime/environment/live_runtime_failure.hpp"
#include "platform/foundation/text_pieces.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kWebRequestActionUnknownAction = "web action must be click, type, credential, key or submit";
constexpr std::string_view kNeedsNode = "web action requires node from web_render";
constexpr std::string_view kTypeNeedsText = "type requires text; use credential for secrets";
constexpr std::string_view kCredentialNeedsReference =
    "credential action requires a reference and forbids literal text";
constexpr std::string_view kKeyNeedsKey = "key action requires a key";

[[noreturn]] void refuseAction(std::string_view text) { throw LiveRuntimeFailure::invalidRequest(std::string(text)); }

bool hasText(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

std::vector<std::string> keyModifierList(const std::optional<std::string>& modifiers) {
  return foundation::nonEmptyPieces(modifiers.value_or(""), [](char c) { return c == ','; });
}

web::WebAction webAction(const WebRequest& request) {
  if (!request.action) refuseAction(kWebRequestActionUnknownAction);
  const std::string& action = *request.action;
  if (action == "key") {
    if (!hasText(request.key)) refuseAction(kKeyNeedsKey);
    return web::KeyAction{request.node, *request.key, keyModifierList(request.modifiers)};
  }
  if (action != "click" && action != "submit" && action != "type" && action != "credential")
    refuseAction(kWebRequestActionUnknownAction);
  if (!hasText(request.node)) refuseAction(kNeedsNode);
  const std::string& node = *request.node;
  if (action == "click") return web::ClickAction{node};
  if (action == "submit") return web::SubmitAction{node};
  if (action == "type") {
    if (!request.text || request.credential) refuseAction(kTypeNeedsText);
    return web::TypeAction{node, *request.text};
  }
  if (!hasText(request.credential) || request.text) refuseAction(kCredentialNeedsReference);
  return web::CredentialAction{node, *request.credential};
}

}  // namespace quorbelui::cli
