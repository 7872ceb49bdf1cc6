#include "cli/front_ends/web_action_check.hpp"

#include "cli/runtime/live_runtime_failure.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kUnknownAction = "web action must be click, type, credential, key or submit";
constexpr std::string_view kNeedsNode = "web action requires node from web_render";
constexpr std::string_view kTypeNeedsText = "type requires text; use credential for secrets";
constexpr std::string_view kCredentialNeedsReference =
    "credential action requires a reference and forbids literal text";
constexpr std::string_view kKeyNeedsKey = "key action requires a key";

[[noreturn]] void refuse(std::string_view text) { throw LiveRuntimeFailure::invalidRequest(std::string(text)); }

bool nonEmpty(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

void checkWebAction(const WebRequest& request) {
  if (!request.action) refuse(kUnknownAction);
  const std::string& action = *request.action;
  if (action == "key") {
    if (!nonEmpty(request.key)) refuse(kKeyNeedsKey);
    return;
  }
  if (action != "click" && action != "submit" && action != "type" && action != "credential") refuse(kUnknownAction);
  if (!nonEmpty(request.node)) refuse(kNeedsNode);
  if (action == "type" && (!request.text || request.credential)) refuse(kTypeNeedsText);
  if (action == "credential" && (!nonEmpty(request.credential) || request.text)) refuse(kCredentialNeedsReference);
}

}  // namespace quorbelui::cli
