#pragma once
// What a hand-off reports: the profile, how its browser now serves it
// ("attached", "headed_kept" or "headed_completed"), that browser's process
// id (0 for an attached one), the session's safe URL and the condition that
// ended the hand-off ("cdp_attached", "headed_opened", "expect_url:" with
// the URL text, or "expect_text").

#include <cstdint>
#include <string>

#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::web {

struct WebHandoffReport {
  std::string profile;
  std::string mode;
  std::int32_t pid = 0;
  std::string url;
  std::string matchedCondition;

  friend bool operator==(const WebHandoffReport&, const WebHandoffReport&) = default;
};

// An object with exactly "matchedCondition", "mode", "pid", "profile" and "url".
void writeJson(foundation::JsonWriter& out, const WebHandoffReport& report);
// All five keys required, others ignored; fails with a JsonError.
WebHandoffReport readWebHandoffReport(foundation::JsonValue value, const foundation::JsonPath& path);

}  // namespace quorbelui::web
