#pragma once
// The JSON frames of a DevTools connection: the command the client writes
// and the reply or event it reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "web/devtools/cdp_value.hpp"

namespace quorbelui::web {

// The error object of a failed reply.
struct CDPFailure {
  std::int64_t code = 0;
  std::string message;
};

// A received frame: a reply carries `id`, an event `method`. A JSON null in
// any member counts as absent.
struct CDPResponse {
  std::optional<std::int64_t> id;
  std::optional<std::string> method;
  std::optional<std::string> sessionId;
  std::optional<CDPValue::Object> params;
  std::optional<CDPValue::Object> result;
  std::optional<CDPFailure> error;
};

// The command's frame: `params` always, `sessionId` only when given. Fails
// with a JsonError on a non-finite number in the parameters.
std::string writeCDPRequest(std::int64_t id, const std::string& method, const CDPValue::Object& params,
                            const std::optional<std::string>& sessionID);

// Fails with a JsonError on text that is not JSON, a frame that is not an
// object, a member of the wrong type, or a frame nested deeper than
// kMaxCDPNesting arrays and objects.
CDPResponse readCDPResponse(std::string_view text);

}  // namespace quorbelui::web
