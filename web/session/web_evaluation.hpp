#pragma once
// A script expression evaluated in a session's page, globally or bound to
// one element, its value copied back, awaited, redacted and bounded.

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>

#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

struct WebEvalReport {
  std::string profile;
  // The page's URL in its safe form, cleaned of the session's secrets.
  std::string url;
  // The DevTools type of the result, or "undefined".
  std::string type;
  // Redacted; null when the reply carries no value.
  CDPValue value;

  friend bool operator==(const WebEvalReport&, const WebEvalReport&) = default;
};

void writeJson(foundation::JsonWriter& out, const WebEvalReport& report);
WebEvalReport readWebEvalReport(foundation::JsonValue value, const foundation::JsonPath& path);

// The largest expression, in UTF-8 bytes, and the largest result, in bytes of
// the redacted value's compact JSON.
inline constexpr std::size_t maximumEvalExpressionBytes = 65536;
inline constexpr std::size_t maximumEvalResultBytes = 262144;

// One operation of the session; an empty or oversized expression is refused
// before the session is looked at. A node selector (not empty) binds the
// expression to that element as both `this` and `el`.
WebEvalReport evaluate(WebSession& session, const std::string& expression, const std::optional<std::string>& nodeID,
                       std::stop_token stop);

}  // namespace quorbelui::web
